#pragma once
// An independent model of the score conversion in MPFR: the same accepted
// form and the same rounded steps, written without sharing code with
// core/Score.cpp, so that the two can be compared on any text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct OracleOutcome {
    bool accepted = false;
    long double value = 0.0L;  // when accepted
    std::string message;  // when rejected
};

// separator must be '.' or ','.
OracleOutcome OracleScoreToNumber(std::string_view text, char separator);

// The 10 bytes of an x87 extended value that carry its meaning.
std::array<std::uint8_t, 10> ExtendedBytes(long double value);
// "SEXP SIGNIFICAND" in hex, e.g. "406C C5371912364CE306".
std::string ExtendedHex(long double value);
