// Score conversion: one left-to-right pass that checks the form and performs
// the x87 steps in their fixed order, so that every run of the program ranks
// the same two texts the same way.

#include "core/Score.h"

#include "core/ScoreTables.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

#if !defined(__x86_64__) && !defined(__i386__)
#error "Score conversion needs the x87 80-bit extended type (x86 or x86-64)."
#endif
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "Score conversion needs long double to be the x87 80-bit extended format.");

namespace {

char g_separator = '.';

struct ConvertResult {
    long double value;
    bool ok; // false: the text is not of the accepted form, or a step overflowed
};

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
    0x1p-27f, 0x1p-26f, 0x1p-25f, 0x1p-24f, 0x1p-23f, 0x1p-22f, 0x1p-21f, 0x1p-20f, 0x1p-19f,
    0x1p-18f, 0x1p-17f, 0x1p-16f, 0x1p-15f, 0x1p-14f, 0x1p-13f, 0x1p-12f, 0x1p-11f, 0x1p-10f,
    0x1p-9f,  0x1p-8f,  0x1p-7f,  0x1p-6f,  0x1p-5f,  0x1p-4f,  0x1p-3f,  0x1p-2f,  0x1p-1f,
    0x1p+0f,  0x1p+1f,  0x1p+2f,  0x1p+3f,  0x1p+4f,  0x1p+5f,  0x1p+6f,  0x1p+7f,  0x1p+8f,
    0x1p+9f,  0x1p+10f, 0x1p+11f, 0x1p+12f, 0x1p+13f, 0x1p+14f, 0x1p+15f, 0x1p+16f, 0x1p+17f,
    0x1p+18f, 0x1p+19f, 0x1p+20f, 0x1p+21f, 0x1p+22f, 0x1p+23f, 0x1p+24f, 0x1p+25f, 0x1p+26f,
    0x1p+27f,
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

// When q * 10^n is exactly q' * 2^e with q' < 2^64, the x87 steps (one
// multiplication or division by an exact unit factor) give it unrounded.
bool exactScale(std::uint64_t q, std::int64_t n, std::uint64_t &scaled, int &e) noexcept
{
    if (n >= 0) {
        if (n > 27)
            return false;
        for (std::int64_t i = 0; i < n; ++i)
            if (__builtin_mul_overflow(q, std::uint64_t{5}, &q))
                return false;
    } else {
        if (n < -27)
            return false;
        for (std::int64_t i = 0; i < -n; ++i) {
            if (q % 5 != 0)
                return false;
            q /= 5;
        }
    }
    scaled = q;
    e = static_cast<int>(n);
    return true;
}

// The caller's rounding and precision must not leak into a score, and ours
// must not leak out. The switch happens only once an inexact step is due;
// v passes through each asm so that no step can move outside the switch.
class FpuScope {
public:
    bool active() const { return m_active; }

    void enter(long double &v) noexcept
    {
        m_active = true;
        asm volatile("fnstcw %0" : "=m"(m_controlWord)::"memory");
        asm volatile("stmxcsr %0" : "=m"(m_mxcsr)::"memory");
        if (m_controlWord != kConversionControlWord)
            asm volatile("fldcw %1" : "+t"(v) : "m"(kConversionControlWord) : "memory");
        else
            asm volatile("" : "+t"(v)::"memory");
    }

    void leave(long double &v) noexcept
    {
        if (m_controlWord != kConversionControlWord)
            // A flag raised here must not trap later under the caller's masks.
            asm volatile("fnclex\n\tfldcw %1" : "+t"(v) : "m"(m_controlWord) : "memory");
        else
            asm volatile("" : "+t"(v)::"memory");
        std::uint32_t now;
        asm volatile("stmxcsr %0" : "=m"(now)::"memory");
        if (now != m_mxcsr)
            asm volatile("ldmxcsr %0" ::"m"(m_mxcsr) : "memory");
    }

private:
    bool m_active = false;
    std::uint16_t m_controlWord = 0;
    std::uint32_t m_mxcsr = 0;
};

ConvertResult convert(std::string_view text, char separator) noexcept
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

    FpuScope fpu;
    std::uint64_t exact = 0;
    long double v = 0.0L;
    std::size_t digits = 0;
    std::size_t fractionDigits = 0;
    bool separatorSeen = false;

    auto take = [&](char c) {
        const unsigned d = static_cast<unsigned>(c - '0');
        if (digits < kExactDigits) {
            exact = exact * 10 + d;
        } else {
            if (digits == kExactDigits) {
                v = fromParts(exact, 0);
                fpu.enter(v);
            }
            v = v * 10.0L;
            v = v + static_cast<long double>(d);
        }
        ++digits;
    };

    for (; p != end && isDigit(*p); ++p)
        take(*p);
    if (p != end && *p == separator) {
        separatorSeen = true;
        ++p;
        const std::size_t before = digits;
        for (; p != end && isDigit(*p); ++p)
            take(*p);
        fractionDigits = digits - before;
    }

    bool valid = digits != 0 || separatorSeen;

    // The exponent is read while it is below 500, so at most 4999; a digit
    // left over fails below as an invalid character.
    std::int64_t exponent = 0;
    if (valid && p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        for (; p != end && isDigit(*p) && exponent < 500; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (exponentNegative)
            exponent = -exponent;
    }

    while (p != end && *p == ' ')
        ++p;
    valid = valid && p == end;

    // 64 bits count the fraction digits of any text that fits in memory.
    const std::int64_t n = exponent - static_cast<std::int64_t>(fractionDigits);

    if (!fpu.active()) {
        if (!valid)
            return {0.0L, false};
        std::uint64_t scaled;
        int e;
        if (exact == 0) // zero times or over any factor
            return {negative ? -0.0L : 0.0L, true};
        if (exactScale(exact, n, scaled, e)) {
            const long double exactValue = scaled < kSmallInteger && e >= -27 && e <= 27
                                               ? smallTimesPowerOfTwo(scaled, e)
                                               : fromParts(scaled, e);
            return {negative ? -exactValue : exactValue, true};
        }
        v = fromParts(exact, 0);
        fpu.enter(v);
    }

    bool accumulationOverflowed = false;
    if (fpu.active()) {
        // Infinity only arises from an overflow, and no later step makes it
        // finite again except the cut-off to zero, which must not hide it.
        accumulationOverflowed = std::isinf(v);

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
            if (m >= 5120) {
                v = 0.0L;
            } else {
                v = v / kUnit[m % 32];
                if ((m / 32) % 16 != 0)
                    v = v / kStep32[(m / 32) % 16];
                if (m / 512 != 0)
                    v = v / kStep512[m / 512];
            }
        }
        fpu.leave(v);
    }

    if (!valid || accumulationOverflowed || std::isinf(v))
        return {0.0L, false};
    return {negative ? -v : v, true};
}

} // namespace

void SetDecimalSeparator(char separator) { g_separator = separator; }

char DecimalSeparator() { return g_separator; }

namespace {

// Out of line, so that the success path carries none of the message code.
[[noreturn, gnu::cold, gnu::noinline]] void fail(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(message);
}

} // namespace

long double ScoreToNumber(std::string_view text)
{
    const ConvertResult result = convert(text, g_separator);
    if (!result.ok)
        fail(text);
    return result.value;
}
