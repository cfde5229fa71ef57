/*
 * Works out in MPFR what a score text should convert to, repeating the conversion's rounding steps
 * at 64 bits. A text is split into sign, digits and exponent, its digits are gathered into one
 * integer, and that is scaled by up to three powers of ten before overflow is tested and the bits
 * are unpacked. The exponent range that the first use of the model sets, and MPFR's overflow flag,
 * are state shared by these steps. The remaining functions move values between long double, MPFR
 * and bit fields so that tests can compare them exactly.
 */
#include "ScoreOracle.h"

#include <gmp.h>
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr mpfr_prec_t kPrecision = 64;

// Extended range: smallest denormal 2^-16445 (MPFR exponent -16444), largest
// finite value just below 2^16384.
struct Model {
    // A scale a splits into a % 32, (a / 32) % 16 and a / 512, one index per table: 4999 = 7 + 12
    // * 32 + 9 * 512. The largest sum the tables reach is 31 + 480 + 4608 = 5119.
    mpfr_t unit[32];
    mpfr_t step32[16];
    mpfr_t step512[10];

    Model()
    {
        // Must precede every variable, or the variables carry the default range.
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        for (unsigned k = 0; k < 32; ++k)
            power(unit[k], k);
        for (unsigned k = 0; k < 16; ++k)
            power(step32[k], 32 * k);
        for (unsigned k = 0; k < 10; ++k)
            power(step512[k], 512 * k);
    }

    static void power(mpfr_t x, unsigned long exponent)
    {
        mpfr_init2(x, kPrecision);
        // Correctly rounded: the nearest 64-bit value to 10^exponent.
        int t = mpfr_ui_pow_ui(x, 10, exponent, MPFR_RNDN);
        mpfr_subnormalize(x, t, MPFR_RNDN);
    }
};

Model &model()
{
    // Built on the first call, which also sets the exponent range for the arithmetic that follows.
    static Model m;
    return m;
}

// True for an empty string, which is why "5.", ".5", "1e" and "1e+" pass.
bool allDigits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The views point into the caller's text and are valid only as long as it is.
struct Form {
    bool negative = false;
    std::string_view digitsBefore;
    std::string_view digitsAfter;
    long exponent = 0;
};

// The accepted form, read piece by piece from the outside in.
bool parseForm(std::string_view text, char separator, Form &form)
{
    // Only spaces are trimmed. A tab or an inner space stays and fails the digit check.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    const auto last = text.find_last_not_of(' ');
    std::string_view body = text.substr(first, last - first + 1);

    if (body.front() == '+' || body.front() == '-') {
        form.negative = body.front() == '-';
        body.remove_prefix(1);
    }

    std::string_view mantissa = body;
    // Splits at the first letter, so in "5e5e5" the second one lands in the exponent and is
    // rejected there.
    const auto letter = body.find_first_of("eE");
    if (letter != std::string_view::npos) {
        mantissa = body.substr(0, letter);
        std::string_view exponent = body.substr(letter + 1);
        bool negativeExponent = false;
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            negativeExponent = exponent.front() == '-';
            exponent.remove_prefix(1);
        }
        if (!allDigits(exponent))
            return false;
        // Zeros go before the length check: "1e0003" is 3, while "1e00005000" still has four
        // digits and fails the 4999 limit.
        while (!exponent.empty() && exponent.front() == '0')
            exponent.remove_prefix(1);
        if (exponent.size() > 4)
            return false;
        long value = 0;
        for (char c : exponent)
            value = value * 10 + (c - '0');
        if (value > 4999)
            return false;
        form.exponent = negativeExponent ? -value : value;
    }

    // Rejects "+", "-" and "e5", but a lone separator is not empty and reads as zero.
    if (mantissa.empty())
        return false;
    const auto sep = mantissa.find(separator);
    if (sep == std::string_view::npos) {
        form.digitsBefore = mantissa;
    } else {
        form.digitsBefore = mantissa.substr(0, sep);
        form.digitsAfter = mantissa.substr(sep + 1);
    }
    return allDigits(form.digitsBefore) && allDigits(form.digitsAfter);
}

// Rounds like one x87 step with gradual underflow.
void step(mpfr_t v, int ternary) { mpfr_subnormalize(v, ternary, MPFR_RNDN); }

// Each digit costs two rounded operations, exact while the value fits 64 bits. The last digit of
// 18446744073709551617 gives 2^64 + 1, a tie that rounds to the even 2^64.
void accumulate(mpfr_t v, std::string_view digits)
{
    for (char c : digits) {
        step(v, mpfr_mul_ui(v, v, 10, MPFR_RNDN));
        step(v, mpfr_add_ui(v, v, static_cast<unsigned long>(c - '0'), MPFR_RNDN));
    }
}

}  // namespace

OracleOutcome OracleScoreToNumber(std::string_view text, char separator)
{
    if (separator != '.' && separator != ',')
        std::abort();
    Model &m = model();
    OracleOutcome out;
    const std::string rejected = "'" + std::string(text) + "' is not a valid floating point value";

    Form form;
    if (!parseForm(text, separator, form)) {
        out.message = rejected;
        return out;
    }

    mpfr_t v;
    mpfr_init2(v, kPrecision);
    mpfr_set_zero(v, 1);
    // The overflow flag is sticky, so one left by an earlier text would reject this one.
    mpfr_clear_flags();
    accumulate(v, form.digitsBefore);
    accumulate(v, form.digitsAfter);

    // The digits were read as one integer, so each fraction digit takes one from the exponent:
    // "12.5" is 125 with n = -1.
    const long n = form.exponent - static_cast<long>(form.digitsAfter.size());
    const long a = n < 0 ? -n : n;
    // From 5120 on, a / 512 would index past step512. Positive n needs no such check, as the
    // exponent stops at 4999. The overflow flag survives the reset to zero.
    if (n < 0 && a >= 5120) {
        mpfr_set_zero(v, 1);
    } else if (n != 0) {
        auto apply = [&](mpfr_t factor) {
            step(v, n > 0 ? mpfr_mul(v, v, factor, MPFR_RNDN) : mpfr_div(v, v, factor, MPFR_RNDN));
        };
        // The order, unit first, decides the bits because every step rounds: 1e33 is 1 * 10, then
        // times 10^32. A unit factor of 10^0 changes nothing.
        apply(m.unit[a % 32]);
        if ((a / 32) % 16 != 0)
            apply(m.step32[(a / 32) % 16]);
        if (a / 512 != 0)
            apply(m.step512[a / 512]);
    }
    // Applied last, so that "-0" gives a negative zero.
    if (form.negative)
        mpfr_neg(v, v, MPFR_RNDN);

    // The flag is needed besides the infinity test: digits that overflowed may since have been
    // replaced by zero.
    if (mpfr_overflow_p() || mpfr_inf_p(v)) {
        out.message = rejected;
    } else {
        out.accepted = true;
        out.value = ExtendedOfMpfr(v);
    }
    mpfr_clear(v);
    return out;
}

// Aborts instead of rounding when v is not exactly an extended value, so a wrong expectation
// cannot slip through.
ExtendedBits ExtendedOfMpfr(mpfr_srcptr v)
{
    ExtendedBits out;
    const bool negative = mpfr_signbit(v) != 0;
    unsigned biased = 0;
    if (!mpfr_zero_p(v)) {
        if (!mpfr_number_p(v))
            std::abort();
        mpz_t z;
        mpz_init(z);
        long e = mpfr_get_z_2exp(z, v);  // |v| = |z| * 2^e
        mpz_abs(z, z);
        // Drop the trailing zeros of a wider precision.
        const auto zeros = mpz_scan1(z, 0);
        mpz_fdiv_q_2exp(z, z, zeros);
        e += static_cast<long>(zeros);
        const long bits = static_cast<long>(mpz_sizeinbase(z, 2));
        if (bits > 64)
            std::abort();  // not an extended value
        // Normalise so that the significand has its top bit at 63.
        mpz_mul_2exp(z, z, static_cast<mp_bitcnt_t>(64 - bits));
        e -= 64 - bits;
        // With the top bit at 63 the value is 1.x * 2^(e + 63), and 16383 is the bias: for 1, e is
        // -63 and the field 0x3FFF.
        long exponentField = e + 63 + 16383;
        if (exponentField < 1) {
            // Denormal: the significand loses its integer bit; exact after
            // subnormalisation.
            const long shift = 1 - exponentField;
            // The smallest denormal, 2^-16445, has field -62 and shift 63, leaving significand 1.
            // A longer shift would leave nothing.
            if (shift >= 64)
                std::abort();
            if (!mpz_divisible_2exp_p(z, static_cast<mp_bitcnt_t>(shift)))
                std::abort();
            mpz_fdiv_q_2exp(z, z, static_cast<mp_bitcnt_t>(shift));
            exponentField = 0;
        }
        // Field 32767 is kept for infinities and NaNs.
        if (exponentField > 32766)
            std::abort();
        std::size_t count = 0;
        mpz_export(&out.significand, &count, -1, sizeof out.significand, 0, 0, z);
        biased = static_cast<unsigned>(exponentField);
        mpz_clear(z);
    }
    out.signExponent = static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | biased);
    return out;
}

ExtendedBits ExtendedOf(long double value)
{
    mpfr_t x;
    mpfr_init2(x, 128);  // holds either long double exactly
    if (mpfr_set_ld(x, value, MPFR_RNDN) != 0)
        std::abort();
    const ExtendedBits out = ExtendedOfMpfr(x);
    mpfr_clear(x);
    return out;
}

// The caller must have initialised out; its precision and old value are replaced.
void MpfrOfExtended(mpfr_ptr out, ExtendedBits value)
{
    const unsigned field = value.signExponent & 0x7FFFu;
    mpfr_set_prec(out, 64);
    mpfr_set_ui(out, 0, MPFR_RNDN);
    if (value.significand != 0) {
        mpz_t z;
        mpz_init(z);
        mpz_import(z, 1, -1, sizeof value.significand, 0, 0, &value.significand);
        // Denormals share the scale of field 1: significand 1 with field 0 is 1 * 2^-16445.
        const long e = static_cast<long>(field == 0 ? 1 : field) - 16383 - 63;
        if (mpfr_set_z_2exp(out, z, e, MPFR_RNDN) != 0)
            std::abort();
        mpz_clear(z);
    }
    // Done outside the nonzero branch so that negative zero keeps its sign.
    if (value.signExponent >> 15)
        mpfr_neg(out, out, MPFR_RNDN);
}

// Sign and exponent first, then the significand: 1 prints as "3FFF 8000000000000000".
std::string ExtendedHex(ExtendedBits value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X %016llX", value.signExponent,
                  static_cast<unsigned long long>(value.significand));
    return text;
}
