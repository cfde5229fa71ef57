// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Grammar-directed score texts: mostly near the accepted form, with long
// digit runs, exponents near the limits, both separators and stray bytes.

#include <cstdint>
#include <random>
#include <string>

class ScoreTextGenerator {
public:
    explicit ScoreTextGenerator(std::uint64_t seed) : m_rng(seed) {}
    std::string next();

private:
    std::uint64_t below(std::uint64_t n)
    {
        return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(m_rng);
    }
    bool chance(unsigned percent) { return below(100) < percent; }
    std::size_t runLength(bool fraction);
    void digits(std::string &out, std::size_t count);
    void exponent(std::string &out);
    void stray(std::string &out);

    std::mt19937_64 m_rng;
};
