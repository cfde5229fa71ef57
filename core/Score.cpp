// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Score conversion: one left-to-right pass that checks the form and performs
// the rounded steps in their fixed order, so that every run of the program
// ranks the same two texts the same way.
//
// The model. A score's value is the outcome of these steps, each one extended
// (80-bit) operation rounded to nearest at 64-bit precision, not the value
// nearest to the decimal number written:
//
// 1. Accumulate. v = 0, and for every mantissa digit d, before and after the
//    separator alike: v = v * 10, then v = v + d. While v * 10 + 9 fits 64
//    bits every step is exact and a 64-bit integer accumulator holds the
//    same value. From then on both steps of every digit may round;
//    convertLong takes them one by one, in order.
//
// 2. Decimal scale. n = exponent - (digits after the separator). The exponent
//    is at most 4999 in magnitude, so n <= 4999; n has no lower bound, since
//    the fraction may have any number of digits.
//
// 3. Scale by 10^n in at most three rounded steps (scaleSteps), with factors
//    from ScoreTables.h, each the extended value nearest to its power:
//        v = v * kUnit[n % 32]                  10^0 .. 10^31, exact to 10^27
//        v = v * kStep32[(n / 32) % 16]         skipped when the index is 0
//        v = v * kStep512[n / 512]              skipped when the index is 0
//    n / 512 <= 9 is the last entry of kStep512. For n < 0 the same three
//    steps divide, with m = -n; but m >= kZeroScale (5120 = 10 * 512, one
//    past that last entry) gives 0 whatever the digits, even where 10^-m
//    times them would still be a denormal.
//
// 4. Sign and range. A "-" negates the result, exactly (rounding to nearest
//    is symmetric, so this is the same as scaling a negative value); a
//    negative zero stays -0. An overflow to infinity in step 1 or 3 rejects
//    the text, and the cut-off to zero does not hide one from step 1.
//    Underflow is no failure: the value becomes a denormal or zero.
//
// The steps in integers. A positive value is s * 2^e with a 64-bit s whose
// top bit is set. A product of two such values is the 128-bit s1 * s2; a
// quotient is the 64-bit (s1 * 2^64) / s2 (or s1 * 2^63 when s1 >= s2) with
// its remainder. Either is then rounded to 64 bits (roundPack): up when the
// part below is more than half a unit, or exactly half with s odd; a carry
// out of the top bit shifts s and raises e. A result below the normal range
// is shifted right before that rounding, to the denormal's unit 2^-16445, so
// that it is rounded once, where it lands; one that rounds up to 2^63 of that
// unit is the smallest normal. Past the largest exponent it is an overflow.
// That is what every extended multiplication and division does, so each step
// gives the model's bits; no floating-point instruction runs, and so no
// floating-point setting of the caller can reach the result or be changed.
//
// The shortcuts, each giving the bits of the steps above:
// - A zero mantissa is +-0 for any n.
// - q * 10^n = (q * 5^n) * 2^n. With |n| <= 27 the scale is the one step by
//   the exact kUnit[|n|], and when q * 5^n (n > 0) fits in 64 bits, or 5^-n
//   divides q (n < 0), the exact product is representable, so the rounded
//   step cannot change it (exactScale): its fields are written directly.
//   Score.h does the same inline for the shortest texts.
// - Past 2^68 the unit of v is at least 32, so adding a digit (at most 9,
//   below half a unit) cannot change it: from there each further digit is
//   one rounded v * 10, whatever the digit, and the rest of the mantissa is
//   only counted, by a scan of 16 bytes at a time (skipDigits).

#include "core/Score.h"

#include "core/ScoreTables.h"
#include "core/ScoreWide.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

using score_tables::Factor;
using score_wide::U128;

constexpr int kBias = 16383;
constexpr unsigned kLargestField = 0x7FFE;  // 0x7FFF holds the infinities
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

using score_detail::isDigit;
using score_detail::kFive;

// While the accumulator is at most this, v * 10 + 9 fits 64 bits.
constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10;

// A positive extended value by its fields (the sign comes last).
struct Magnitude {
    std::uint64_t significand;
    unsigned field;
};

// s * 2^e with the top bit of s set.
struct Unpacked {
    std::uint64_t s;
    int e;
};

[[gnu::always_inline]] inline Unpacked unpack(Magnitude v) noexcept
{
    if (v.field != 0)
        return {v.significand, static_cast<int>(v.field) - kBias - 63};
    // A denormal, in units of 2^-16445. No text brings one here: only the
    // last division of a scale makes denormals, and nothing is done with
    // its result but the sign. Kept so that every value unpacks.
    const int shift = __builtin_clzll(v.significand);
    return {v.significand << shift, 1 - kBias - 63 - shift};
}

// The exact value q * 2^e, q nonzero, when it is a normal extended value.
Magnitude exactValue(std::uint64_t q, int e) noexcept
{
    const int shift = __builtin_clzll(q);
    return {q << shift, static_cast<unsigned>(63 - shift + e + kBias)};
}

// Rounds hi + lo / 2^64 to nearest with ties to even; hi has its top bit
// set and field is its exponent field. lo is the part below the unit, exact
// in its top bit (a half) and nonzero whenever anything below is. False when
// the result overflows.
[[gnu::always_inline]] inline bool roundNormal(std::uint64_t hi, std::uint64_t lo, int field,
                                               Magnitude &out) noexcept
{
    const bool up = lo > kTopBit || (lo == kTopBit && (hi & 1) != 0);
    hi += up;
    if (hi == 0) {  // carried out of the top bit
        hi = kTopBit;
        ++field;
    }
    if (field > static_cast<int>(kLargestField))
        return false;
    out = {hi, static_cast<unsigned>(field)};
    return true;
}

// The same below the normal range (field < 1): shifted to the denormal's
// unit first, the bits shifted out of lo kept as a sticky bit, and rounded
// once there.
[[gnu::noinline]] void roundBelowNormal(std::uint64_t hi, std::uint64_t lo, int field,
                                        Magnitude &out) noexcept
{
    const int shift = 1 - field;
    std::uint64_t sticky;
    if (shift < 64) {
        sticky = (lo << (64 - shift)) != 0;
        lo = hi << (64 - shift) | lo >> shift;
        hi >>= shift;
    } else if (shift == 64) {
        sticky = lo != 0;
        lo = hi;
        hi = 0;
    } else if (shift < 128) {
        sticky = (hi << (128 - shift)) != 0 || lo != 0;
        lo = hi >> (shift - 64);
        hi = 0;
    } else {
        sticky = 1;
        lo = 0;
        hi = 0;
    }
    lo |= sticky;
    hi += lo > kTopBit || (lo == kTopBit && (hi & 1) != 0);
    // Rounded up to 2^63 units of the denormal: the smallest normal.
    out = {hi, hi >> 63 ? 1u : 0u};
}

// (hi + lo / 2^64) * 2^e, rounded as above.
[[gnu::always_inline]] inline bool roundPack(std::uint64_t hi, std::uint64_t lo, int e,
                                             Magnitude &out) noexcept
{
    const int field = e + 63 + kBias;
    // No text reaches this branch: the rounded products and sums start from
    // at least 1 and only grow, so only divide() meets the denormals. Kept
    // so that roundPack rounds any value as the format does.
    if (field < 1) [[unlikely]] {
        roundBelowNormal(hi, lo, field, out);
        return true;
    }
    return roundNormal(hi, lo, field, out);
}

// Rounds the nonzero integer (h * 2^64 + l) * 2^e.
[[gnu::always_inline]] inline bool roundInteger(std::uint64_t h, std::uint64_t l, int e,
                                                Magnitude &out) noexcept
{
    if (h == 0) {
        const int shift = __builtin_clzll(l);
        return roundPack(l << shift, 0, e - shift, out);
    }
    const int shift = __builtin_clzll(h);
    if (shift == 0)
        return roundPack(h, l, e + 64, out);
    return roundPack(h << shift | l >> (64 - shift), l << shift, e + 64 - shift, out);
}

// One rounded multiplication.
[[gnu::always_inline]] inline bool multiply(Magnitude &v, Factor f) noexcept
{
    const Unpacked a = unpack(v);
    const U128 p = score_wide::multiply(a.s, f.significand);
    return roundInteger(p.hi, p.lo, a.e + f.exponent, v);
}

// The reciprocals of the factors' significands, for divideByReciprocal.
template <std::size_t N>
constexpr auto reciprocals(const Factor (&factors)[N])
{
    std::array<std::uint64_t, N> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = score_wide::reciprocal(factors[i].significand);
    return r;
}
constexpr auto kUnitReciprocal = reciprocals(score_tables::kUnit);
constexpr auto kStep32Reciprocal = reciprocals(score_tables::kStep32);
constexpr auto kStep512Reciprocal = reciprocals(score_tables::kStep512);

// One rounded division; reciprocal is that of f's significand.
[[gnu::always_inline]] inline void divide(Magnitude &v, Factor f, std::uint64_t reciprocal) noexcept
{
    const Unpacked a = unpack(v);
    const std::uint64_t d = f.significand;
    std::uint64_t remainder;
    std::uint64_t q;
    int e;
    // Either way the quotient has its top bit set.
    if (a.s < d) {
        q = score_wide::divideByReciprocal(a.s, 0, d, reciprocal, remainder);
        e = a.e - f.exponent - 64;
    } else {
        q = score_wide::divideByReciprocal(a.s >> 1, a.s << 63, d, reciprocal, remainder);
        e = a.e - f.exponent - 63;
    }
    const int field = e + 63 + kBias;
    if (field < 1) [[unlikely]] {
        // A denormal is rounded at a bit of q itself: the remainder is only
        // a sticky bit then.
        roundBelowNormal(q, remainder != 0, field, v);
        return;
    }
    // Whether remainder / d is below, at or above a half decides.
    const std::uint64_t rest = d - remainder;
    const std::uint64_t below = remainder == 0 ? 0
        : remainder < rest                     ? 1
        : remainder == rest                    ? kTopBit
                                               : kTopBit | 1;
    roundNormal(q, below, field, v);  // a quotient never overflows
}

constexpr Factor kTen = {0xA000000000000000, -60};

// v = v + d for a digit d, rounded; v at least 2^63.
bool addDigit(Magnitude &v, unsigned d) noexcept
{
    const Unpacked a = unpack(v);
    if (a.e >= 5)  // d is below half the unit
        return true;
    // The exact sum as an integer below 2^69 (v itself is one, at least 2^63).
    std::uint64_t h = a.e == 0 ? 0 : a.s >> (64 - a.e);
    std::uint64_t l = a.s << a.e;
    l += d;
    h += l < d;
    return roundInteger(h, l, 0, v);
}

// v = v * 10, count times, for v of at least 2^68; false on overflow.
// s * 10 has 67 bits below kSixtyEightBits and 68 from there, so 3 or 4
// bits are rounded off, and both results come from shifts and adds alone,
// while the choice is made from s itself; so a step waits for no multiply:
//   3 bits: s * 10 / 8 = s + s / 4, with s mod 4 quarters below the unit;
//   4 bits: s * 10 / 16 = 5a + 5b / 8 for s = 8a + b, with 5b mod 8
//           eighths below it.
// Whether each rounds up (above a half, or a half with the result odd)
// depends only on the low bits of s, so it is read from a mask. Neither sum
// carries out of 64 bits, and both keep the top bit set.
constexpr std::uint64_t kSixtyEightBits = 0xCCCCCCCCCCCCCCCD;  // ceil(2^67 / 10)

constexpr unsigned kUpThree = [] {
    unsigned mask = 0;
    for (unsigned low = 0; low < 8; ++low) {  // s mod 8
        const unsigned quarters = low & 3, odd = (low ^ (low >> 2)) & 1;
        mask |= unsigned{quarters > 2 || (quarters == 2 && odd)} << low;
    }
    return mask;
}();

constexpr unsigned kUpFour = [] {
    unsigned mask = 0;
    for (unsigned low = 0; low < 16; ++low) {  // s mod 16
        const unsigned b5 = (low & 7) * 5, eighths = b5 & 7;
        const unsigned odd = ((low >> 3) ^ (b5 >> 3)) & 1;  // of 5a + 5b / 8
        mask |= unsigned{eighths > 4 || (eighths == 4 && odd)} << low;
    }
    return mask;
}();

bool timesTen(Magnitude &v, std::size_t count) noexcept
{
    std::uint64_t s = v.significand;
    unsigned field = v.field;
    for (; count != 0; --count) {
        const bool four = s >= kSixtyEightBits;
        const std::uint64_t three = s + (s >> 2) + ((kUpThree >> (s & 7)) & 1);
        const std::uint64_t a = s >> 3;
        const auto b5 = static_cast<unsigned>(s & 7) * 5;
        const std::uint64_t fourBits = a * 5 + (b5 >> 3) + ((kUpFour >> (s & 15)) & 1);
        s = four ? fourBits : three;
        field += 3 + four;
        if (field > kLargestField) [[unlikely]]
            return false;
    }
    v = {s, field};
    return true;
}

// Reads the optional exponent and the trailing spaces; false unless the text
// ends there. The exponent is read while it is below 500, so it is at most
// 4999, and a digit left over is an invalid character.
[[gnu::always_inline]] inline bool readExponentAndEnd(const char *p, const char *end,
                                                      std::int64_t &exponent) noexcept
{
    exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        for (; p != end && isDigit(*p) && exponent < 500; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
    }
    while (p != end && *p == ' ')
        ++p;
    return p == end;
}

// A scale of 10^-m with m at least this gives zero: 10 * 512, one step-512
// factor past the last one in the table.
constexpr std::int64_t kZeroScale = 512 * static_cast<std::int64_t>(std::size(score_tables::kStep512));
static_assert(kZeroScale == 5120);

// The decimal scale by 10^n, each factor one rounded step; false on overflow.
// v is nonzero and may become zero.
bool scaleSteps(Magnitude &v, std::int64_t n) noexcept
{
    using score_tables::kStep32;
    using score_tables::kStep512;
    using score_tables::kUnit;
    // A step by kUnit[0], exactly 1, changes nothing and is left out.
    if (n > 0) {
        if (n % 32 != 0 && !multiply(v, kUnit[n % 32]))
            return false;
        if ((n / 32) % 16 != 0 && !multiply(v, kStep32[(n / 32) % 16]))
            return false;
        if (n / 512 != 0 && !multiply(v, kStep512[n / 512]))
            return false;
    } else if (n < 0) {
        const std::int64_t m = -n;
        if (m >= kZeroScale) {
            v = {0, 0};
            return true;
        }
        // Divisions never overflow. Before the last one the value is at
        // least 10^-511, far from the denormals, so only that one can meet
        // them (and a denormal is never divided again).
        if (m % 32 != 0)
            divide(v, kUnit[m % 32], kUnitReciprocal[m % 32]);
        if ((m / 32) % 16 != 0)
            divide(v, kStep32[(m / 32) % 16], kStep32Reciprocal[(m / 32) % 16]);
        if (m / 512 != 0)
            divide(v, kStep512[m / 512], kStep512Reciprocal[m / 512]);
    }
    return true;
}

// The first byte from p on that is not a digit: 16 bytes compared at once.
const char *skipDigits(const char *p, const char *end) noexcept
{
    typedef unsigned char Bytes __attribute__((vector_size(16)));
    typedef std::uint64_t Words __attribute__((vector_size(16)));
    while (end - p >= 16) {
        Bytes bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        const auto notDigit = (bytes - static_cast<unsigned char>('0')) > static_cast<unsigned char>(9);
        Words words;
        static_assert(sizeof words == sizeof notDigit);
        std::memcpy(&words, &notDigit, sizeof words);
        // Each byte of words is 0xFF where a non-digit stands, memory order
        // being little-endian order on every target we build for.
        if (words[0] != 0)
            return p + __builtin_ctzll(words[0]) / 8;
        if (words[1] != 0)
            return p + 8 + __builtin_ctzll(words[1]) / 8;
        p += 16;
    }
    while (p != end && isDigit(*p))
        ++p;
    return p;
}
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "skipDigits reads bytes as little-endian words");

ScoreResult finish(Magnitude v, bool negative) noexcept
{
    return {{v.significand, static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | v.field)},
            ScoreStatus::Accepted};
}

// What the integer pass has read of the mantissa so far.
struct Mantissa {
    std::uint64_t exact = 0;  // while at most kExactLimit
    std::size_t fractionDigits = 0;
    bool inFraction = false;  // the separator has been read
};

// The rest of the pass from the first digit that may round on; p is at it.
[[gnu::noinline]] ScoreResult convertLong(const char *p, const char *end, char separator, Mantissa m,
                                          bool negative) noexcept
{
    Magnitude v = exactValue(m.exact, 0);
    // Digits that may still change v. Below 2^68 nothing overflows.
    for (;;) {
        if (p != end && isDigit(*p)) {
            if (v.field >= 5 + 63 + kBias)
                break;
            multiply(v, kTen);
            addDigit(v, static_cast<unsigned>(*p - '0'));
            m.fractionDigits += m.inFraction;
            ++p;
        } else if (p != end && *p == separator && !m.inFraction) {
            m.inFraction = true;
            ++p;
        } else {
            break;
        }
    }
    // The rest of the mantissa only counts.
    std::size_t more = 0;
    for (;;) {
        const char *const stop = skipDigits(p, end);
        const auto count = static_cast<std::size_t>(stop - p);
        more += count;
        if (m.inFraction)
            m.fractionDigits += count;
        p = stop;
        if (p == end || *p != separator || m.inFraction)
            break;
        m.inFraction = true;
        ++p;
    }
    const bool overflow = !timesTen(v, more);

    std::int64_t exponent;
    if (!readExponentAndEnd(p, end, exponent))
        return {{}, ScoreStatus::NotANumber};
    // The cut-off to zero must not hide an overflow of the digits.
    // 64 bits count the fraction digits of any text that fits in memory.
    if (overflow || !scaleSteps(v, exponent - static_cast<std::int64_t>(m.fractionDigits)))
        return {{}, ScoreStatus::Overflow};
    return finish(v, negative);
}

// When q * 10^n is exactly q' * 2^e with q' < 2^64, the rounded step (one
// multiplication or division by an exact unit factor) gives it unchanged.
bool exactScale(std::uint64_t q, std::int64_t n, std::uint64_t &scaled) noexcept
{
    if (n >= 0) {
        if (n > 27 || __builtin_mul_overflow(q, kFive.power[n], &scaled))
            return false;
    } else {
        if (n < -27)
            return false;
        const std::uint64_t quotient = q * kFive.inverse[-n];
        if (quotient > kFive.limit[-n])
            return false;
        scaled = quotient;
    }
    return true;
}

// The whole pass, inlined into both entry points.
[[gnu::always_inline]] inline ScoreResult convert(std::string_view text, char separator) noexcept
{
    const char *p = text.data();
    const char *const end = p + text.size();

    while (p != end && *p == ' ')
        ++p;

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    Mantissa m;
    bool anyDigit = false;
    for (; p != end && isDigit(*p); ++p) {
        if (m.exact > kExactLimit)
            return convertLong(p, end, separator, m, negative);
        m.exact = m.exact * 10 + static_cast<unsigned>(*p - '0');
        anyDigit = true;
    }
    // A plain integer, the most common score: its value is the accumulator.
    if (p == end && anyDigit) {
        if (m.exact == 0)
            return finish({0, 0}, negative);
        return finish(exactValue(m.exact, 0), negative);
    }
    if (p != end && *p == separator) {
        m.inFraction = true;
        for (++p; p != end && isDigit(*p); ++p) {
            if (m.exact > kExactLimit)
                return convertLong(p, end, separator, m, negative);
            m.exact = m.exact * 10 + static_cast<unsigned>(*p - '0');
            ++m.fractionDigits;
        }
    }
    if (!anyDigit && !m.inFraction)
        return {{}, ScoreStatus::NotANumber};

    std::int64_t exponent;
    if (!readExponentAndEnd(p, end, exponent))
        return {{}, ScoreStatus::NotANumber};
    const std::int64_t n = exponent - static_cast<std::int64_t>(m.fractionDigits);

    if (m.exact == 0)  // zero times or over any factor
        return finish({0, 0}, negative);
    std::uint64_t scaled;
    if (exactScale(m.exact, n, scaled))
        return finish(exactValue(scaled, static_cast<int>(n)), negative);
    Magnitude v = exactValue(m.exact, 0);
    if (!scaleSteps(v, n))
        return {{}, ScoreStatus::Overflow};
    return finish(v, negative);
}

}  // namespace

ScoreResult convertScore(std::string_view text, char separator) noexcept { return convert(text, separator); }

namespace score_detail {

// Out of line and cold, so that the success path carries none of the
// message code.
[[noreturn, gnu::cold, gnu::noinline]] static void reject(std::string_view text)
{
    throw EConvertError(kConvertErrorMessage.around(text));
}

ScoreValue scaleShort(std::uint64_t q, int n, std::uint16_t sign) noexcept
{
    Magnitude v = exactValue(q, 0);
    divide(v, score_tables::kUnit[-n], kUnitReciprocal[-n]);
    return {v.significand, static_cast<std::uint16_t>(sign | v.field)};
}

ScoreValue convertOrThrow(std::string_view text)
{
    const ScoreResult r = convert(text, g_separator);
    if (r.status != ScoreStatus::Accepted) [[unlikely]]
        reject(text);
    // Field by field: a copy of the whole would read the exponent's two
    // bytes back as eight, which waits for the store to finish.
    return {r.value.significand, r.value.signExponent};
}

}  // namespace score_detail
