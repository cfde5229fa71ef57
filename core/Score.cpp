// Score conversion: one left-to-right pass that checks the form and performs
// the x87 steps in their fixed order, so that every run of the program ranks
// the same two texts the same way.
//
// The model. A score's value is the outcome of these steps, each one extended
// (80-bit) operation rounded to nearest at 64-bit precision, not the value
// nearest to the decimal number written:
//
// 1. Accumulate. v = 0, and for every mantissa digit d, before and after the
//    separator alike: v = v * 10, then v = v + d. While there are at most 19
//    digits (kExactDigits) v is an integer below 10^19 < 2^64, so every step
//    is exact and a 64-bit integer accumulator holds the same value. From the
//    twentieth digit on, both steps of every digit may round; convertLong
//    takes them one by one, in order.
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
// The shortcuts, each giving the bits of the steps above:
// - A zero mantissa is +-0 for any n.
// - q * 10^n = (q * 5^n) * 2^n. With |n| <= 27 the scale is the one step by
//   the exact kUnit[|n|], and when q * 5^n (n > 0) fits in 64 bits, or 5^-n
//   divides q (n < 0), the exact product is representable, so the rounded
//   step cannot change it (exactScale). Such a value is written into the
//   extended format's fields (fromParts), or, when small, made by float
//   operations that are exact at any precision (smallTimesPowerOfTwo).
//   None of them rounds and none meets a denormal, so they run under the
//   caller's settings and cannot trap.
// - Everything else takes the steps under FpuScope: every exception masked,
//   64-bit precision, to nearest (kConversionControlWord). The caller's
//   control word comes back only once the value, its sign and its overflow
//   test are final, so nothing traps whatever the caller unmasked. MXCSR is
//   saved too, and put back if it changed: the steps are x87 operations and
//   nothing here sets MXCSR, but the compiler is free to use SSE for the code
//   around them, and the caller's SSE rounding, masks and flags must come
//   back as they were whatever instructions it chose.

// fromParts writes the 80-bit layout of x86-64's long double; the rest of the
// file needs the x87 unit, which every x86-64 processor has.
#if !defined(__x86_64__)
#error "Score conversion needs x86-64 and its 80-bit x87 long double."
#endif

#include "core/Score.h"

#include "core/ScoreTables.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include <emmintrin.h>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "Score conversion needs long double to be the x87 80-bit extended format.");

namespace {

char g_separator = '.';

// Out of line, so that the success path carries none of the message code.
[[noreturn, gnu::cold, gnu::noinline]] void fail(std::string_view text)
{
    throw EConvertError(kConvertErrorMessage.around(text));
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Every prefix of at most this many digits is below 10^19 < 2^64, exact in a
// 64-bit integer and in the 64-bit significand, so integer accumulation gives
// the same bits as the x87 steps.
constexpr std::size_t kExactDigits = 19;

// x87: all exceptions masked, 64-bit precision, round to nearest.
constexpr std::uint16_t kConversionControlWord = 0x037F;

// The extended value q * 2^e, built from its fields: no rounding, no
// floating-point instruction, so the caller's settings cannot touch it.
long double fromParts(std::uint64_t q, int e) noexcept
{
    // One 16-byte store that the 10-byte load reads back whole; two 8-byte
    // stores would stall the load on most processors.
    __m128i bits = _mm_setzero_si128();
    if (q != 0) {
        const int shift = __builtin_clzll(q);
        const auto field = static_cast<long long>(63 - shift + e + 16383);
        bits = _mm_set_epi64x(field, static_cast<long long>(q << shift));
    }
    long double v;
    static_assert(sizeof v == sizeof bits);
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Integers below 2^24 times 2^e (|e| <= 27) are exact at every x87 precision
// and in every rounding mode, so the common scores need neither the slow
// 80-bit load nor the control word switch.
constexpr std::uint64_t kSmallInteger = std::uint64_t{1} << 24;

constexpr float kPowerOfTwo[55] = {
    0x1p-27f, 0x1p-26f, 0x1p-25f, 0x1p-24f, 0x1p-23f, 0x1p-22f, 0x1p-21f, 0x1p-20f, 0x1p-19f, 0x1p-18f,
    0x1p-17f, 0x1p-16f, 0x1p-15f, 0x1p-14f, 0x1p-13f, 0x1p-12f, 0x1p-11f, 0x1p-10f, 0x1p-9f,  0x1p-8f,
    0x1p-7f,  0x1p-6f,  0x1p-5f,  0x1p-4f,  0x1p-3f,  0x1p-2f,  0x1p-1f,  0x1p+0f,  0x1p+1f,  0x1p+2f,
    0x1p+3f,  0x1p+4f,  0x1p+5f,  0x1p+6f,  0x1p+7f,  0x1p+8f,  0x1p+9f,  0x1p+10f, 0x1p+11f, 0x1p+12f,
    0x1p+13f, 0x1p+14f, 0x1p+15f, 0x1p+16f, 0x1p+17f, 0x1p+18f, 0x1p+19f, 0x1p+20f, 0x1p+21f, 0x1p+22f,
    0x1p+23f, 0x1p+24f, 0x1p+25f, 0x1p+26f, 0x1p+27f,
};

// Most scores are small integers: a load from this table is much quicker
// than an integer load into the x87 unit right after the integer was stored.
constexpr auto kSmallValues = [] {
    std::array<float, 1024> t{};
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = static_cast<float>(i);
    return t;
}();

long double smallTimesPowerOfTwo(std::uint64_t q, int e) noexcept
{
    const long double integer = q < kSmallValues.size()
        ? static_cast<long double>(kSmallValues[q])
        : static_cast<long double>(static_cast<std::int32_t>(q));
    return e == 0 ? integer : integer * kPowerOfTwo[e + 27];
}

// Powers of five up to 5^27 (below 2^64), their inverses modulo 2^64 and the
// largest multiples of them that fit: q is divisible by 5^m exactly when
// q * inverse <= UINT64_MAX / 5^m, and the product is then the quotient.
struct FiveTables {
    std::uint64_t power[28];
    std::uint64_t inverse[28];
    std::uint64_t limit[28];
};

constexpr FiveTables kFive = [] {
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

// When q * 10^n is exactly q' * 2^e with q' < 2^64, the x87 steps (one
// multiplication or division by an exact unit factor) give it unrounded.
bool exactScale(std::uint64_t q, std::int64_t n, std::uint64_t &scaled, int &e) noexcept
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
    e = static_cast<int>(n);
    return true;
}

// The caller's rounding and precision must not leak into a score, and ours
// must not leak out. The switch happens only once an inexact step is due;
// v passes through each asm so that no step can move outside the switch.
// Every operation on v, its sign and its overflow test included, happens
// before leave: the caller may have unmasked the denormal exception, and a
// comparison or an arithmetic step on a denormal traps under those masks
// (loads, stores and the return in st(0) do not).
class FpuScope {
public:
    void enter(long double &v) noexcept
    {
        asm volatile("fnstcw %0" : "=m"(m_controlWord)::"memory");
        asm volatile("stmxcsr %0" : "=m"(m_mxcsr)::"memory");
        if (m_controlWord != kConversionControlWord)
            asm volatile("fldcw %1" : "+t"(v) : "m"(kConversionControlWord) : "memory");
        else
            asm volatile("" : "+t"(v)::"memory");
    }

    // Returns whether the final v is infinite. The test runs under our
    // masks: its result passes through the asm, so it cannot sink below it.
    [[nodiscard]] bool leave(long double &v) noexcept
    {
        bool infinite = std::isinf(v);
        if (m_controlWord != kConversionControlWord)
            // A flag raised here must not trap later under the caller's masks.
            asm volatile("fnclex\n\tfldcw %2" : "+t"(v), "+r"(infinite) : "m"(m_controlWord) : "memory");
        else
            asm volatile("" : "+t"(v), "+r"(infinite)::"memory");
        std::uint32_t now;
        asm volatile("stmxcsr %0" : "=m"(now)::"memory");
        if (now != m_mxcsr)
            asm volatile("ldmxcsr %0" ::"m"(m_mxcsr) : "memory");
        return infinite;
    }

private:
    std::uint16_t m_controlWord = 0;
    std::uint32_t m_mxcsr = 0;
};

// What the integer pass has read of the mantissa so far.
struct Mantissa {
    std::uint64_t exact = 0;  // the first kExactDigits digits
    std::size_t digits = 0;  // before and after the separator
    std::size_t fractionDigits = 0;
    bool inFraction = false;  // the separator has been read
};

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

// The decimal scale by 10^n, each factor one rounded x87 step.
long double scaleSteps(long double v, std::int64_t n) noexcept
{
    using score_tables::kStep32;
    using score_tables::kStep512;
    using score_tables::kUnit;
    if (n > 0) {
        v = v * kUnit[n % 32];
        if ((n / 32) % 16 != 0)
            v = v * kStep32[(n / 32) % 16];
        if (n / 512 != 0)
            v = v * kStep512[n / 512];
    } else if (n < 0) {
        const std::int64_t m = -n;
        if (m >= kZeroScale)
            return 0.0L;
        v = v / kUnit[m % 32];
        if ((m / 32) % 16 != 0)
            v = v / kStep32[(m / 32) % 16];
        if (m / 512 != 0)
            v = v / kStep512[m / 512];
    }
    return v;
}

// The out-of-line parts get the whole text and reject it themselves, so the
// short pass carries no success flag and checks none after they return.

// At most 19 digits, exact so far, but the scale rounds.
[[gnu::noinline]] long double scaleRounded(std::string_view text, std::uint64_t exact, std::int64_t n,
                                           bool negative)
{
    FpuScope fpu;
    long double v = fromParts(exact, 0);
    fpu.enter(v);
    v = scaleSteps(v, n);
    if (negative)
        v = -v;
    if (fpu.leave(v))
        fail(text);
    return v;
}

// The rest of the pass from the twentieth mantissa digit on, where every
// accumulation step may round.
[[gnu::noinline]] long double convertLong(std::string_view text, const char *p, char separator, Mantissa m,
                                          bool negative)
{
    const char *const end = text.data() + text.size();
    FpuScope fpu;
    long double v = fromParts(m.exact, 0);
    fpu.enter(v);
    for (;; ++p) {
        if (p != end && isDigit(*p)) {
            v = v * 10.0L;
            v = v + static_cast<long double>(*p - '0');
            ++m.digits;
            m.fractionDigits += m.inFraction;
        } else if (p != end && *p == separator && !m.inFraction) {
            m.inFraction = true;
        } else {
            break;
        }
    }
    std::int64_t exponent;
    const bool valid = readExponentAndEnd(p, end, exponent);
    // Infinity only arises from an overflow, and no later step makes it
    // finite again except the cut-off to zero, which must not hide it: an
    // overflowed accumulation skips the scale and stays infinite.
    // 64 bits count the fraction digits of any text that fits in memory.
    if (!std::isinf(v))
        v = scaleSteps(v, exponent - static_cast<std::int64_t>(m.fractionDigits));
    if (negative)
        v = -v;
    if (fpu.leave(v) || !valid)
        fail(text);
    return v;
}

// The pass itself: integers only, until a step that can round is due.
[[gnu::always_inline]] inline long double convert(std::string_view text, char separator)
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
    for (; p != end && isDigit(*p); ++p) {
        if (m.digits == kExactDigits)
            return convertLong(text, p, separator, m, negative);
        m.exact = m.exact * 10 + static_cast<unsigned>(*p - '0');
        ++m.digits;
    }
    // A plain integer, the most common score: its value is the accumulator.
    if (p == end && m.digits != 0) {
        const long double v =
            m.exact < kSmallInteger ? smallTimesPowerOfTwo(m.exact, 0) : fromParts(m.exact, 0);
        return negative ? -v : v;
    }
    if (p != end && *p == separator) {
        m.inFraction = true;
        for (++p; p != end && isDigit(*p); ++p) {
            if (m.digits == kExactDigits)
                return convertLong(text, p, separator, m, negative);
            m.exact = m.exact * 10 + static_cast<unsigned>(*p - '0');
            ++m.digits;
            ++m.fractionDigits;
        }
    }
    if (m.digits == 0 && !m.inFraction)
        fail(text);

    std::int64_t exponent;
    if (!readExponentAndEnd(p, end, exponent))
        fail(text);
    const std::int64_t n = exponent - static_cast<std::int64_t>(m.fractionDigits);

    if (m.exact == 0)  // zero times or over any factor
        return negative ? -0.0L : 0.0L;
    std::uint64_t scaled;
    int e;
    if (!exactScale(m.exact, n, scaled, e))
        return scaleRounded(text, m.exact, n, negative);
    const long double v = scaled < kSmallInteger && e >= -27 && e <= 27 ? smallTimesPowerOfTwo(scaled, e)
                                                                        : fromParts(scaled, e);
    return negative ? -v : v;
}

}  // namespace

void SetDecimalSeparator(char separator) { g_separator = separator; }

char DecimalSeparator() { return g_separator; }

long double ScoreToNumber(std::string_view text) { return convert(text, g_separator); }
