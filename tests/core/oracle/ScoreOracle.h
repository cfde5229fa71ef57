#pragma once
// An independent model of the score conversion in MPFR: the same accepted
// form and the same rounded steps, written without sharing code with
// core/Score.cpp, so that the two can be compared on any text.

#include <mpfr.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// An extended value by its fields: the sign and the biased exponent, and the
// 64-bit significand with its explicit integer bit.
struct ExtendedBits {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    friend bool operator==(const ExtendedBits &, const ExtendedBits &) = default;
};

struct OracleOutcome {
    bool accepted = false;
    ExtendedBits value;  // when accepted
    std::string message;  // when rejected
};

// separator must be '.' or ','.
OracleOutcome OracleScoreToNumber(std::string_view text, char separator);

// The fields of a long double that holds an extended value exactly: on x86
// the format itself, elsewhere a wider one (binary128). Aborts otherwise.
ExtendedBits ExtendedOf(long double value);
// The fields of an MPFR number that is an extended value (aborts otherwise).
ExtendedBits ExtendedOfMpfr(mpfr_srcptr value);
// The fields of anything that has them under the same names (the core's value).
template <class Value>
ExtendedBits ExtendedOfFields(const Value &v)
{
    return {v.significand, v.signExponent};
}
// value as an MPFR number of precision 64.
void MpfrOfExtended(mpfr_ptr out, ExtendedBits value);

// "SEXP SIGNIFICAND" in hex, e.g. "406C C5371912364CE306".
std::string ExtendedHex(ExtendedBits value);
