#pragma once
// Score conversion: a score text becomes an 80-bit extended value by a fixed
// sequence of rounded steps, computed with integers alone, so that every
// machine agrees on who advances.

#include <compare>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

    friend constexpr std::weak_ordering operator<=>(ScoreValue a, ScoreValue b) noexcept
    {
        // Zero has a zero significand whatever its sign; every other value
        // orders by its magnitude's fields, the exponent first.
        const bool aNegative = (a.signExponent >> 15) != 0 && a.significand != 0;
        const bool bNegative = (b.signExponent >> 15) != 0 && b.significand != 0;
        if (aNegative != bNegative)
            return aNegative ? std::weak_ordering::less : std::weak_ordering::greater;
        const unsigned aField = a.signExponent & 0x7FFFu, bField = b.signExponent & 0x7FFFu;
        std::weak_ordering magnitude = aField != bField ? aField <=> bField : a.significand <=> b.significand;
        if (a.significand == 0 && b.significand == 0)
            magnitude = std::weak_ordering::equivalent;
        return aNegative ? 0 <=> magnitude : magnitude;
    }
    friend constexpr bool operator==(ScoreValue a, ScoreValue b) noexcept { return (a <=> b) == 0; }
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
ScoreResult ConvertScore(std::string_view text, char separator) noexcept;

namespace score_detail {

// One setting for the whole process, read by every conversion.
inline char g_separator = '.';

// The whole conversion out of line; throws EConvertError when rejected.
ScoreValue convertOrThrow(std::string_view text);

// Short texts, the most common scores: a sign, up to six digits and at most
// two fraction digits whose value is exact in binary (q / 10^k is exact
// when 5^k divides q). Then the value is (q / 5^k) * 2^-k, written into
// the fields directly; anything else is left to ConvertScore.
inline bool convertShort(std::string_view text, char separator, ScoreValue &out) noexcept
{
    if (text.empty() || text.size() > 7)
        return false;
    const char *p = text.data();
    const char *const end = p + text.size();
    std::uint16_t sign = 0;
    if (*p == '-' || *p == '+') {
        sign = *p == '-' ? 0x8000 : 0;
        ++p;
    }
    std::uint32_t q = 0;
    const char *const first = p;
    for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p)
        q = q * 10 + static_cast<unsigned>(*p - '0');
    if (p == first)
        return false;
    unsigned k = 0;
    if (p != end) {
        if (*p != separator)
            return false;
        for (++p; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p, ++k)
            q = q * 10 + static_cast<unsigned>(*p - '0');
        if (p != end || k > 2)
            return false;
        if (k != 0) {
            const std::uint32_t five = k == 1 ? 5 : 25;
            if (q % five != 0)
                return false;
            q /= five;
        }
    }
    if (q == 0) {
        out = {0, sign};
        return true;
    }
    const int shift = __builtin_clzll(q);
    out.significand = std::uint64_t{q} << shift;
    out.signExponent = static_cast<std::uint16_t>(sign | (16383 + 63 - shift - static_cast<int>(k)));
    return true;
}

}  // namespace score_detail

#if defined(__x86_64__)
// Here long double is the extended format itself.
using ScoreNumber = long double;

// One exact load of the bits: a single 16-byte store that the 10-byte load
// reads back whole (two smaller stores would stall the load).
inline long double ScoreNumberOf(ScoreValue v) noexcept
{
    typedef long long Bits __attribute__((vector_size(16)));
    const Bits bits = {static_cast<long long>(v.significand), static_cast<long long>(v.signExponent)};
    long double x;
    static_assert(sizeof x == sizeof bits);
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

inline ScoreValue ScoreValueOf(long double x) noexcept
{
    ScoreValue v;
    std::memcpy(&v.significand, &x, 8);
    std::memcpy(&v.signExponent, reinterpret_cast<const char *>(&x) + 8, 2);
    return v;
}
#else
// Elsewhere the value is its fields.
using ScoreNumber = ScoreValue;
inline ScoreValue ScoreNumberOf(ScoreValue v) noexcept { return v; }
#endif
inline ScoreValue ScoreValueOf(ScoreValue v) noexcept { return v; }

// The decimal separator that ScoreToNumber accepts (one byte, "." at start).
inline void SetDecimalSeparator(char separator) noexcept { score_detail::g_separator = separator; }
inline char DecimalSeparator() noexcept { return score_detail::g_separator; }

// Converts one score text with the current separator; throws EConvertError
// with "'<text>' is not a valid floating point value" when it is rejected.
inline ScoreNumber ScoreToNumber(std::string_view text)
{
    ScoreValue v;
    if (!score_detail::convertShort(text, score_detail::g_separator, v)) [[unlikely]]
        v = score_detail::convertOrThrow(text);
    return ScoreNumberOf(v);
}
