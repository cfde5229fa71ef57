// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Score conversion: a score text becomes an 80-bit extended value by a fixed
// sequence of rounded steps, computed with integers alone, so that every
// machine agrees on who advances.

#include "core/SentenceFrame.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The message of a rejected score, around the score's text.
inline constexpr SentenceFrame kConvertErrorMessage{"'", "' is not a valid floating point value"};

// A score text that is not a number, or whose value overflows.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string message)
        : std::runtime_error(message), m_message(std::make_shared<const std::string>(std::move(message)))
    {}

    // The whole message shown to the user, every byte of the text in it.
    // what() is the same as a C string, so it ends at a NUL of the text.
    const std::string &message() const noexcept { return *m_message; }

private:
    // Shared, so that copying the error cannot throw.
    std::shared_ptr<const std::string> m_message;
};
static_assert(std::is_nothrow_copy_constructible_v<EConvertError>);

// An extended value by its fields, the same on every machine: the sign in
// bit 15 of signExponent, the exponent biased by 16383 below it, and a 64-bit
// significand with an explicit integer bit (clear only in zero and the
// denormals, whose exponent field is 0). Ordered as the values are, with -0
// equal to +0: what the table compares.
struct ScoreValue {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;

    // -1, 0 or 1 as a is below, equal to or above b. (No operator<=>: Qt's
    // moc, which reads this header through the shell's, cannot parse
    // <compare>.)
    friend constexpr int compare(ScoreValue a, ScoreValue b) noexcept
    {
        // Zero has a zero significand whatever its sign; every other value
        // orders by its magnitude's fields, the exponent first.
        const bool aNegative = (a.signExponent >> 15) != 0 && a.significand != 0;
        const bool bNegative = (b.signExponent >> 15) != 0 && b.significand != 0;
        if (aNegative != bNegative)
            return aNegative ? -1 : 1;
        const unsigned aField = a.signExponent & 0x7FFFu, bField = b.signExponent & 0x7FFFu;
        int magnitude = 0;
        if (a.significand == 0 && b.significand == 0)
            magnitude = 0;
        else if (aField != bField)
            magnitude = aField < bField ? -1 : 1;
        else if (a.significand != b.significand)
            magnitude = a.significand < b.significand ? -1 : 1;
        return aNegative ? -magnitude : magnitude;
    }
    friend constexpr bool operator==(ScoreValue a, ScoreValue b) noexcept { return compare(a, b) == 0; }
    friend constexpr bool operator!=(ScoreValue a, ScoreValue b) noexcept { return compare(a, b) != 0; }
    friend constexpr bool operator<(ScoreValue a, ScoreValue b) noexcept { return compare(a, b) < 0; }
    friend constexpr bool operator>(ScoreValue a, ScoreValue b) noexcept { return compare(a, b) > 0; }
    friend constexpr bool operator<=(ScoreValue a, ScoreValue b) noexcept { return compare(a, b) <= 0; }
    friend constexpr bool operator>=(ScoreValue a, ScoreValue b) noexcept { return compare(a, b) >= 0; }
};

enum class ScoreStatus : std::uint8_t {
    Accepted,
    NotANumber,  // not of the accepted form
    Overflow,  // of the accepted form, but a step overflowed
};

struct ScoreResult {
    ScoreValue value;  // when accepted
    ScoreStatus status = ScoreStatus::NotANumber;
};

// The conversion itself, with the separator given: no exception, no
// allocation, no floating-point instruction.
ScoreResult convertScore(std::string_view text, char separator) noexcept;

namespace score_detail {

// One setting for the whole process, read by every conversion.
inline char g_separator = '.';

// The whole conversion out of line; throws EConvertError when rejected.
ScoreValue convertOrThrow(std::string_view text);

constexpr bool isDigit(char c) noexcept { return static_cast<unsigned char>(c - '0') < 10; }

// Powers of five up to 5^27 (the last below 2^64), their inverses modulo
// 2^64 and the largest multiples of them that fit: q is divisible by 5^m
// exactly when q * inverse <= limit, and the product is then the quotient.
// What makes q * 10^n exact in binary, for the short scores below and for
// the longer ones in Score.cpp.
struct FiveTables {
    std::uint64_t power[28];
    std::uint64_t inverse[28];
    std::uint64_t limit[28];
};

inline constexpr FiveTables kFive = [] {
    FiveTables t{};
    std::uint64_t p = 1;
    for (int m = 0; m < 28; ++m) {
        t.power[m] = p;
        std::uint64_t x = p;  // Newton's iteration doubles the correct low bits
        for (int i = 0; i < 6; ++i)
            x *= 2 - p * x;
        t.inverse[m] = x;
        t.limit[m] = UINT64_MAX / p;
        p *= 5;
    }
    return t;
}();

// kFive laid out for q * 10^n with |n| <= 9, indexed by n + 9: for n >= 0
// the factor 5^n, for n < 0 the inverse of 5^-n and its limit. For n >= 0
// the product is below 2^60 and the limit never stops it. One table, so no
// branch picks a side.
inline constexpr auto kShortFive = [] {
    struct {
        std::uint64_t factor[19], limit[19];
    } t{};
    for (int m = 0; m < 10; ++m) {
        t.factor[9 + m] = kFive.power[m];
        t.limit[9 + m] = UINT64_MAX;
        t.factor[9 - m] = kFive.inverse[m];
        t.limit[9 - m] = kFive.limit[m];
    }
    return t;
}();

// The most common scores, inline: spaces, a sign, up to nine digits, up to
// nine fraction digits, a one-digit exponent, spaces. Their value q * 10^n
// is exact in binary when n >= 0, or when 5^-n divides q, and is then
// (q * 5^n) * 2^n: the model's steps do not round it. Otherwise it is the
// one rounded division q / 10^-n (scaleShort): q is below 10^18 and
// -n at most 9, so nothing overflows or meets the denormals. Any other text
// is left to convertScore.
struct ShortScore {
    enum Kind : std::uint8_t { Exact, Rounded, Other };
    std::uint64_t q;  // Exact: the value is q * 2^n; Rounded: q * 10^n
    int n;
    std::uint16_t sign;  // 0x8000 for "-"
    Kind kind;
};

[[gnu::always_inline]] inline ShortScore convertShort(std::string_view text, char separator) noexcept
{
    constexpr ShortScore other = {0, 0, 0, ShortScore::Other};
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p != end && *p == ' ')
        ++p;
    if (p == end)
        return other;
    std::uint16_t sign = 0;
    if (*p == '-' || *p == '+') {
        sign = *p == '-' ? 0x8000 : 0;
        ++p;
    }
    if (p == end || !isDigit(*p))
        return other;
    std::uint64_t q = static_cast<unsigned>(*p - '0');
    const char *const first = p++;
    for (; p != end && isDigit(*p) && p - first < 9; ++p)
        q = q * 10 + static_cast<unsigned>(*p - '0');
    int n = 0;
    if (p != end && *p == separator) {
        const char *const fraction = ++p;
        for (; p != end && isDigit(*p) && p - fraction < 9; ++p)
            q = q * 10 + static_cast<unsigned>(*p - '0');
        n = -static_cast<int>(p - fraction);
    }
    if (p != end && (*p | 0x20) == 'e') {
        if (++p == end || !isDigit(*p))
            return other;
        n += *p++ - '0';
    }
    while (p != end && *p == ' ')
        ++p;
    if (p != end)  // a tenth digit on either side, anything else
        return other;
    // At most 10^(9 + k) * 5^(9 - k) for k fraction digits when n >= 0.
    const std::uint64_t scaled = q * kShortFive.factor[n + 9];
    if (scaled > kShortFive.limit[n + 9])
        return {q, n, sign, ShortScore::Rounded};
    return {scaled, n, sign, ShortScore::Exact};
}

// The Rounded short scores, out of line.
ScoreValue scaleShort(std::uint64_t q, int n, std::uint16_t sign) noexcept;

inline ScoreValue fieldsOf(ShortScore s) noexcept
{
    // On x86-64 ScoreToNumber writes every value below 2^53, zero among
    // them, through a double, so this line is reached only elsewhere.
    if (s.q == 0)
        return {0, s.sign};
    const int shift = __builtin_clzll(s.q);
    return {s.q << shift, static_cast<std::uint16_t>(s.sign | (16383 + 63 - shift + s.n))};
}

}  // namespace score_detail

#if defined(__x86_64__)
// Here long double is the extended format itself.
using ScoreNumber = long double;

// One exact load of the bits. Stored as the two integers they are: on the
// processors measured the 10-byte load reads them back at once, where a
// single 16-byte vector store in front of it stalls the load.
inline long double scoreNumberOf(ScoreValue v) noexcept
{
    struct Bits {
        std::uint64_t significand;
        std::uint16_t signExponent;
        char padding[6];
    };
    const Bits bits = {v.significand, v.signExponent, {}};
    long double x;
    static_assert(sizeof x == sizeof bits);
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

inline ScoreValue scoreValueOf(long double x) noexcept
{
    ScoreValue v;
    std::memcpy(&v.significand, &x, 8);
    std::memcpy(&v.signExponent, reinterpret_cast<const char *>(&x) + 8, 2);
    return v;
}
#else
// Elsewhere the value is its fields.
using ScoreNumber = ScoreValue;
inline ScoreValue scoreNumberOf(ScoreValue v) noexcept { return v; }
#endif
inline ScoreValue scoreValueOf(ScoreValue v) noexcept { return v; }

// The decimal separator that ScoreToNumber accepts (one byte, "." at start).
// It is process-wide rather than an argument: ScoreToNumber takes the text
// alone, and the separator is the user's locale's, one for the whole
// program, which the shell sets at start and again when the locale changes
// (shell/DecimalSeparator.h). Only the one user-interface thread touches it.
inline void SetDecimalSeparator(char separator) noexcept { score_detail::g_separator = separator; }
inline char DecimalSeparator() noexcept { return score_detail::g_separator; }

// Converts one score text with the current separator; throws EConvertError
// with "'<text>' is not a valid floating point value" when it is rejected.
[[gnu::always_inline]] inline ScoreNumber ScoreToNumber(std::string_view text)
{
    const score_detail::ShortScore s = score_detail::convertShort(text, score_detail::g_separator);
    if (s.kind != score_detail::ShortScore::Exact) [[unlikely]] {
        if (s.kind == score_detail::ShortScore::Rounded)
            return scoreNumberOf(score_detail::scaleShort(s.q, s.n, s.sign));
        return scoreNumberOf(score_detail::convertOrThrow(text));
    }
#if defined(__x86_64__)
    // A value of at most 53 bits is written as a double and loaded from it,
    // exactly: a store and a load of the same 8 bytes, where the 10-byte
    // load of the fields would wait for their two stores to finish.
    if (s.q < std::uint64_t{1} << 53) {
        const int shift = __builtin_clzll(s.q | 1);
        const std::uint64_t magnitude = static_cast<std::uint64_t>(1023 + 63 - shift + s.n) << 52
            | ((s.q << shift) >> 11 & ((std::uint64_t{1} << 52) - 1));
        const std::uint64_t bits = std::uint64_t{s.sign} << 48 | (s.q != 0 ? magnitude : 0);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
#endif
    return scoreNumberOf(score_detail::fieldsOf(s));
}
