// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// ScoreToNumber against glibc strtold, paired: in every round both convert
// the same texts, one right after the other and in turn first, so that the
// machine's slow and fast phases fall on both alike. Each class of text
// prints the time per text of both, the median of the rounds' ratios
// (strtold's time over ours) and the goal beside it.
//   score_bench [ROUNDS]

#include "core/Score.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The compiler must compute each result but not keep it.
template <class T>
void keep(const T &value)
{
    asm volatile("" : : "m"(value) : "memory");
}

struct TextClass {
    const char *name;
    std::vector<std::string> texts;
    double goal;  // ratio
    bool rejected = false;  // timed through the core that does not throw
};

std::string digits(std::size_t count, unsigned seed)
{
    std::string s;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245 + 12345;
        s += static_cast<char>('1' + (seed >> 16) % 9);
    }
    return s;
}

std::vector<TextClass> classes()
{
    std::vector<TextClass> all;
    all.push_back({"typical 16 scores",
                   {"7", "12", "-3", "12.5", "  7 ", "1e3", "0.25", "0", "10", "3.5", "-1", "100", "42",
                    "0.5", "2.75", "15 "},
                   5.0});
    all.push_back(
        {"\"0.1\"-like (inexact, short)", {"0.1", "0.3", "2.7", "0.01", "9.99", "1.1", "0.7", "3.3"}, 3.0});
    all.push_back({"6 digits with a fraction",
                   {"1234.56", "98.7654", "3.14159", "271.828", "-12.3456", "0.123456", "55555.1", "100.001"},
                   1.0});
    all.push_back(
        {"exponents",
         {"6.02214076e23", "1e-30", "2.5e-300", "1e4932", "7e-4000", "12345.678e1234", "1e33", "-4e-10"},
         1.0});
    TextClass mid{"21-40 digits", {}, 1.0};
    for (unsigned k = 0; k < 8; ++k) {
        const std::size_t n = 21 + (k * 19) / 7;
        std::string t = digits(n, k + 1);
        if (k % 2)
            t.insert(n / 3, ".");
        mid.texts.push_back(t);
    }
    all.push_back(mid);
    all.push_back(
        {"100 digits", {digits(100, 7), "0." + digits(99, 8), digits(50, 9) + "." + digits(50, 10)}, 0.8});
    all.push_back({"1000 digits",
                   {digits(1000, 11), "0." + digits(999, 12), digits(500, 13) + "." + digits(500, 14)},
                   0.8});
    // Midpoints between neighbouring extended values, and a step off them,
    // written out in full: strtold must read every digit to round them.
    all.push_back(
        {"near-halfway, long",
         {"1.0000000000000000000542101086242752217003726400434970855712890625",
          "1.0000000000000000000542101086242752217003726400434970855712890624",
          "1.0000000000000000000542101086242752217003726400434970855712890626", "18446744073709551617",
          "18446744073709551617.000000000000000000001", "36893488147419103235", "9223372036854775808.5"},
         1.0});
    all.push_back(
        {"rejected (\"abc\")", {"abc", "12x", "", "1.2.3", "--5", "e5", " x ", "1e5000"}, 1.0, true});
    all.push_back({"overflow (rejected)", {"1e4933", "1.2e4932", "1e4999", "-1e4933"}, 1.0, true});
    return all;
}

double ours(const TextClass &c, long reps)
{
    const auto start = Clock::now();
    for (long r = 0; r < reps; ++r)
        for (const std::string &t : c.texts) {
            if (c.rejected)
                keep(convertScore(t, '.'));
            else
                keep(ScoreToNumber(t));
        }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

double theirs(const TextClass &c, long reps)
{
    const auto start = Clock::now();
    for (long r = 0; r < reps; ++r)
        for (const std::string &t : c.texts) {
            char *end;
            keep(std::strtold(t.c_str(), &end));
            keep(end);
        }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    const long rounds = argc > 1 ? std::max(1L, std::atol(argv[1])) : 301;
    SetDecimalSeparator('.');
    std::printf("score_bench: ScoreToNumber (rejected texts: convertScore) against strtold, paired,\n"
                "%ld rounds; ratio = median over the rounds of strtold's time / ours\n\n",
                rounds);
    std::printf("%-30s %5s %10s %12s %8s %8s\n", "texts", "count", "ns ours", "ns strtold", "ratio", "goal");
    int missed = 0;
    for (const TextClass &c : classes()) {
        // Windows of about 20 microseconds each, long against the clock's
        // cost, short against the machine's phases.
        const double once = std::max(ours(c, 1), 1.0);
        const long reps = std::max(1L, static_cast<long>(20000 / once));
        ours(c, reps);
        theirs(c, reps);  // warm both
        std::vector<double> ratios, oursNs, theirsNs;
        for (long r = 0; r < rounds; ++r) {
            double a, b;
            if (r % 2 == 0) {
                a = ours(c, reps);
                b = theirs(c, reps);
            } else {
                b = theirs(c, reps);
                a = ours(c, reps);
            }
            const double perText = static_cast<double>(reps * static_cast<long>(c.texts.size()));
            oursNs.push_back(a / perText);
            theirsNs.push_back(b / perText);
            ratios.push_back(b / a);
        }
        const double ratio = median(ratios);
        const bool met = ratio >= c.goal;
        missed += !met;
        std::printf("%-30s %5zu %10.1f %12.1f %7.2fx %s%4.1fx %s\n", c.name, c.texts.size(), median(oursNs),
                    median(theirsNs), ratio, ">=", c.goal, met ? "met" : "MISSED");
    }
    // The tournament table calls the throwing wrapper; a rejection there pays
    // for the exception and its message, which no goal covers.
    const std::string bad = "abc";
    std::vector<double> throwNs;
    for (long r = 0; r < std::min(rounds, 101L); ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < 100; ++i) {
            try {
                keep(ScoreToNumber(bad));
            } catch (const EConvertError &e) {
                keep(e);
            }
        }
        throwNs.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / 100);
    }
    std::printf("\nScoreToNumber(\"abc\") with its throw: %.0f ns\n", median(throwNs));
    std::printf("goals missed: %d\n", missed);
    return 0;
}
