// Score conversion: one left-to-right pass that checks the form and performs
// the x87 steps in their fixed order, so that every run of the program ranks
// the same two texts the same way.

#include "core/Score.h"

#include "core/ScoreTables.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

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

// Every digit before this many is exact in a 64-bit integer (10^19 - 1 < 2^64)
// and in the 64-bit significand, so integer accumulation gives the same bits
// as the x87 steps.
constexpr std::size_t kExactDigits = 19;

// Kept out of line: the x87 work must stay between the control word switch
// and its restore, and a call that reads memory cannot be moved across the
// memory-clobbering asm around it.
[[gnu::noinline]] ConvertResult convert(std::string_view text, char separator) noexcept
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
            if (digits == kExactDigits)
                v = static_cast<long double>(exact);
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
    if (digits == 0 && !separatorSeen)
        return {0.0L, false};

    // The exponent is read while it is below 500, so at most 4999; a digit
    // left over fails below as an invalid character.
    std::int64_t exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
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
    if (p != end)
        return {0.0L, false};

    if (digits <= kExactDigits)
        v = static_cast<long double>(exact);
    // Infinity only arises from an overflow, and no later step makes it finite
    // again except the cut-off to zero, which must not hide it.
    const bool accumulationOverflowed = std::isinf(v);

    using score_tables::kStep32;
    using score_tables::kStep512;
    using score_tables::kUnit;

    // 64 bits count the fraction digits of any text that fits in memory.
    const std::int64_t n = exponent - static_cast<std::int64_t>(fractionDigits);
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

    if (accumulationOverflowed || std::isinf(v))
        return {0.0L, false};
    return {negative ? -v : v, true};
}

// x87: all exceptions masked, 64-bit precision, round to nearest.
constexpr std::uint16_t kConversionControlWord = 0x037F;

// The caller's rounding and precision must not leak into a score, and ours
// must not leak out; only the status flags are left as the steps set them.
class FpuScope {
public:
    FpuScope() noexcept
    {
        asm volatile("fnstcw %0" : "=m"(m_controlWord)::"memory");
        asm volatile("stmxcsr %0" : "=m"(m_mxcsr)::"memory");
        if (m_controlWord != kConversionControlWord)
            asm volatile("fldcw %0" ::"m"(kConversionControlWord) : "memory");
    }
    ~FpuScope()
    {
        if (m_controlWord != kConversionControlWord) {
            // A flag raised here must not trap later under the caller's masks.
            asm volatile("fnclex" ::: "memory");
            asm volatile("fldcw %0" ::"m"(m_controlWord) : "memory");
        }
        std::uint32_t now;
        asm volatile("stmxcsr %0" : "=m"(now)::"memory");
        if (now != m_mxcsr)
            asm volatile("ldmxcsr %0" ::"m"(m_mxcsr) : "memory");
    }
    FpuScope(const FpuScope &) = delete;
    FpuScope &operator=(const FpuScope &) = delete;

private:
    std::uint16_t m_controlWord;
    std::uint32_t m_mxcsr;
};

} // namespace

void SetDecimalSeparator(char separator) { g_separator = separator; }

char DecimalSeparator() { return g_separator; }

long double ScoreToNumber(std::string_view text)
{
    ConvertResult result;
    {
        FpuScope scope;
        result = convert(text, g_separator);
    }
    if (!result.ok) {
        std::string message;
        message.reserve(text.size() + 40);
        message += '\'';
        message += text;
        message += "' is not a valid floating point value";
        throw EConvertError(message);
    }
    return result.value;
}
