// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The accepted form, the messages, the values bit for bit, both separators
// and the range limits. How two values decide a pairing is the tournament
// table's test; the caller's floating-point settings have a test of their own.

#include "core/Score.h"
#include "core/ScoreTables.h"

#include "ScoreOracle.h"

#include <mpfr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using namespace std::string_view_literals;

namespace {

// The separator is process-wide; every test starts from "." and leaves it so.
class Score : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

std::string message(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid floating point value";
}

// The value of an accepted text, by its fields.
ScoreValue valueOf(std::string_view text) { return scoreValueOf(ScoreToNumber(text)); }

// Compares the fields that carry the value (sign, exponent, significand).
::testing::AssertionResult sameBits(ScoreValue actual, long double expected)
{
    const ExtendedBits want = ExtendedOf(expected);
    if (ExtendedOfFields(actual) == want)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "got " << ExtendedHex(ExtendedOfFields(actual)) << ", want " << ExtendedHex(want);
}

// Converts and returns the whole message, or "" when the text was accepted.
std::string failure(std::string_view text)
{
    try {
        (void)ScoreToNumber(text);
    } catch (const EConvertError &e) {
        return e.message();
    }
    return {};
}

std::string repeat(char c, std::size_t count) { return std::string(count, c); }

struct ValueCase {
    char separator;
    std::string_view text;
    long double value;
};

constexpr ValueCase kValues[] = {
    {'.', "7", 0x7p+0L},
    {'.', "  7 ", 0x7p+0L},
    {'.', "+7", 0x7p+0L},
    {'.', "007", 0x7p+0L},
    {'.', "-7", -0x7p+0L},
    {'.', "12", 0xCp+0L},
    {'.', "12.5", 0x19p-1L},
    {'.', "1e3", 0x3E8p+0L},
    {'.', "1E3", 0x3E8p+0L},
    {'.', "1e+3", 0x3E8p+0L},
    {'.', "1e0003", 0x3E8p+0L},
    {'.', "1e", 0x1p+0L},
    {'.', "1e+", 0x1p+0L},
    {'.', "1e-", 0x1p+0L},
    {'.', "5.", 0x5p+0L},
    {'.', ".5", 0x1p-1L},
    {'.', "0.25", 0x1p-2L},
    {'.', "   -0.25e1  ", -0x5p-1L},
    // 500 = 20 + 15 * 32: a unit step and a step-32 factor, no step-512 factor.
    {'.', "1e500", 0xF9B2FF649B8695D7p+1597L},
    // 1.5e-1 and 0.15 are both 15 / 10, the value nearest to 0.15.
    {'.', "1.5e-1", 0x999999999999999Ap-66L},
    {'.', "0.15", 0x999999999999999Ap-66L},
    // 20 digits: the first step past the exact integer accumulation.
    {'.', "18446744073709551617", 0x1p+64L},
    {'.', "9999999999999999999", 0x8AC7230489E7FFFFp+0L},
    // Short texts whose exact value needs more than 53 bits: written from
    // their fields, not through a double.
    {'.', "123456789.123456789e9", 0x1B69B4BACD05F15p+0L},
    {'.', "900000000.00000005e7", 0x3FF2E795F50001p-1L},
    // Products just below a power of two, 2^70 - 24 and the like, that round
    // up to it: a carry out of the significand's top bit.
    {'.', "11805916207174113034e2", 0x1p+70L},
    {'.', "14965776766268445882e32", 0x1p+170L},
    {'.', "10666405798403203685e3584", 0x1p+11969L},
    // The stated bit patterns (sign and exponent, significand) are in the comments.
    // 1e33 is ext(10 * 10^32): one unit above the value nearest to 10^33.
    {'.', "1e33", 0xC5371912364CE306p+46L},  // 406C C5371912364CE306
    // 1e-30 is ext(1 / 10^30): one unit below the value nearest to 10^-30.
    {'.', "1e-30", 0xA2425FF75E14FC31p-163L},  // 3F9B A2425FF75E14FC31
    // Thirty fraction digits divide by the rounded 10^30, twenty-nine by the exact 10^29.
    {'.', "1.000000000000000000000000000000", 0xFFFFFFFFFFFFFFFFp-64L},  // 3FFE FFFFFFFFFFFFFFFF
    {'.', "1.00000000000000000000000000000", 0x1p+0L},  // 3FFF 8000000000000000
    // Short texts: exact zeros with many fraction digits, one rounded division.
    {'.', "0.000000000", 0.0L},
    {'.', "  -000000.0000000 ", -0.0L},
    {'.', "0.1", 0xCCCCCCCCCCCCCCCDp-67L},
    {'.', "-0.000000001", -0x89705F4136B4A597p-93L},
    {'.', ".", 0.0L},
    {'.', ".e5", 0.0L},
    {'.', "-.", -0.0L},  // 8000 0000000000000000
    {'.', "-0", -0.0L},
    {'.', "0e4999", 0.0L},
    {'.', "-0e4999", -0.0L},
    {'.', "1e-4999", 0.0L},
    {'.', "-1e-4999", -0.0L},
    {'.', "1e-4950", 0x3p-16445L},  // three units of the smallest denormal
    {'.', "36e-4952", 0x1p-16445L},  // the smallest denormal
    {'.', "1e-4951", 0.0L},  // below half of it
    // Denormals whose bits below the unit start with exactly a half: only
    // what lies further below (a nonzero remainder) rounds them up.
    {'.', "3e-4933", 0x0B6BE255E25F672Fp-16445L},
    {'.', "8e-4933", 0x1E75063A5BA91327p-16445L},
    // Near the top of the range: both finite, the second the larger.
    {'.', "1e4932", 0xD72CB2A95C7EF6CDp+16320L},
    {'.', "1.1e4932", 0xECB12AED7F5875E1p+16320L},
    {',', "1,5", 0x3p-1L},
    {',', "1,000", 0x1p+0L},
    {',', "-,5e1", -0x5p+0L},
    {',', ",", 0.0L},
};

TEST_F(Score, ValuesAreBitExact)
{
    for (const auto &c : kValues) {
        SCOPED_TRACE(std::string(c.text) + " with separator " + c.separator);
        SetDecimalSeparator(c.separator);
        const std::string why = failure(c.text);
        ASSERT_EQ(why, "");
        const ScoreValue v = valueOf(c.text);
        EXPECT_TRUE(sameBits(v, c.value));
        EXPECT_EQ((v.signExponent >> 15) != 0, std::signbit(c.value));
    }
}

struct RejectCase {
    char separator;
    std::string_view text;
};

constexpr RejectCase kRejected[] = {
    {'.', ""},
    {'.', "   "},
    {'.', " x "},
    {'.', "50%"},
    {'.', "%s%n%d"},
    {'.', "e5"},
    {'.', "E5"},
    {'.', "+"},
    {'.', "-"},
    {'.', "+-5"},
    {'.', "--5"},
    {'.', "- 5"},
    {'.', "5-"},
    {'.', "1 000"},
    {'.', "1e 5"},
    {'.', "5 e5"},
    {'.', "5e5.5"},
    {'.', "5e5e5"},
    {'.', "1e+-5"},
    {'.', "1.2.3"},
    {'.', "0x10"},
    {'.', "Inf"},
    {'.', "NaN"},
    {'.', "\t5"},
    {'.', "5\t"},
    {'.',
     "\xA0"
     "5"},
    {'.', "5\n"},
    {'.', "5\0"sv},
    {'.', "1,5"},
    {'.', "１"},
    {',', "1.5"},
    {',', "1,5,0"},
    // Exponents beyond 4999, leading zeros or not.
    {'.', "1e5000"},
    {'.', "1e-5000"},
    {'.', "1e00005000"},
    {'.', "1e10000"},
    {'.', "1e50000 "},
    // Overflow, of the scaling or of the value as written.
    {'.', "1.2e4932"},
    {'.', "1e4933"},
    {'.', "-1e4933"},
    {'.', "1e4999"},
};

TEST_F(Score, RejectedTextsNameTheWholeText)
{
    for (const auto &c : kRejected) {
        SCOPED_TRACE("'" + std::string(c.text) + "' with separator " + c.separator);
        SetDecimalSeparator(c.separator);
        EXPECT_EQ(failure(c.text), message(c.text));
    }
}

TEST_F(Score, ErrorIsEConvertErrorWithTheExactMessage)
{
    EXPECT_THROW(ScoreToNumber("1e4933"), EConvertError);
    EXPECT_EQ(failure(""), "'' is not a valid floating point value");
    EXPECT_EQ(failure("   "), "'   ' is not a valid floating point value");
    EXPECT_EQ(failure(" x "), "' x ' is not a valid floating point value");
    EXPECT_EQ(failure("50%"), "'50%' is not a valid floating point value");
    EXPECT_EQ(failure("1e4933"), "'1e4933' is not a valid floating point value");
    EXPECT_EQ(failure("1e5000"), "'1e5000' is not a valid floating point value");
}

// message() holds the text whole, the bytes after a NUL included; what(), a
// C string, is the same message up to the first NUL.
TEST_F(Score, MessageKeepsEveryByteAfterANul)
{
    struct Case {
        std::string_view text, message, what;
    };
    constexpr Case cases[] = {
        {"5\0x"sv, "'5\0x' is not a valid floating point value"sv, "'5"sv},
        {"\0"sv, "'\0' is not a valid floating point value"sv, "'"sv},
        {" 7\0\0 8 "sv, "' 7\0\0 8 ' is not a valid floating point value"sv, "' 7"sv},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.text.size()) + "-byte text");
        try {
            (void)ScoreToNumber(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.what(), c.what);
        }
    }
}

TEST_F(Score, LongMantissas)
{
    struct Case {
        std::string text;
        bool accepted;
        long double value;  // when accepted
    };
    const Case cases[] = {
        // The digits alone overflow although the scaled value would fit.
        {"1" + repeat('0', 4933) + "e-10", false, 0},
        // The cut-off to zero does not hide an overflow of the digits.
        {"1" + repeat('0', 4933) + "." + repeat('0', 200) + "e-4999", false, 0},
        // 10^4932 written out, then scaled down: the value nearest to 10^4922.
        {"1" + repeat('0', 4932) + "e-10", true, 0xB8D5652B85296D32p+16287L},
        // n = 200 - 121 - 4999 = -5120: zero, although 10^-4799 would fit.
        {"1" + repeat('0', 200) + "." + repeat('0', 121) + "e-4999", true, 0.0L},
        {"-1" + repeat('0', 200) + "." + repeat('0', 121) + "e-4999", true, -0.0L},
        // One fraction digit less and the scaling runs: 10^200 / 10^5119.
        {"1" + repeat('0', 200) + "." + repeat('0', 120) + "e-4999", true, 0x8617645DB44028C0p-16005L},
        // Leading zeros are digits too, but exact ones.
        {repeat('0', 3000) + "7", true, 0x7p+0L},
        // 4001 fraction digits against e4000: n = -1, so the value of 1 / 10.
        {"0." + repeat('0', 4000) + "1e4000", true, 0xCCCCCCCCCCCCCCCDp-67L},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40) + "... (" + std::to_string(c.text.size()) + " bytes)");
        if (!c.accepted) {
            EXPECT_EQ(failure(c.text), message(c.text));
            continue;
        }
        ASSERT_EQ(failure(c.text), "");
        EXPECT_TRUE(sameBits(valueOf(c.text), c.value));
    }
}

// Denormal results whose last step, the division by the step-512 factor
// 10^4608, is exactly halfway between two denormals: the tie goes to the even
// one. No decimal text is itself such a half (its digits past 10^-5119 are cut
// to zero), so these were found by a search over 19- and 20-digit mantissas
// for one that the unit and step-32 divisions (10^8 or 10^9, then 10^352)
// bring exactly to the value 10^4608 divides into k + 1/2 denormal units.
// "before" is the same text without that last factor: MPFR checks that its
// value, so divided, is the half.
TEST_F(Score, DenormalTiesRoundToEven)
{
    struct Case {
        std::string_view text, before;
        std::uint64_t units;  // of the smallest denormal, the even one beside the half
        bool negative;
    };
    constexpr Case cases[] = {
        {"3098419602100103412e-4968", "3098419602100103412e-360", 8, false},  // 8.5 units
        {"1640339789347113571e-4968", "1640339789347113571e-360", 4, false},  // 4.5
        {"16403397893471135710e-4969", "16403397893471135710e-361", 4, false},  // 4.5
        {"-3098419602100103412e-4968", "3098419602100103412e-360", 8, true},  // -8.5
    };
    const score_tables::Factor last = score_tables::kStep512[9];
    mpfr_t before, factor, half;
    mpfr_inits2(256, before, factor, half, static_cast<mpfr_ptr>(nullptr));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text));
        MpfrOfExtended(before, ExtendedOfFields(valueOf(c.before)));
        mpfr_set_uj_2exp(factor, last.significand, last.exponent, MPFR_RNDN);
        EXPECT_EQ(mpfr_div(before, before, factor, MPFR_RNDN), 0);  // exact
        mpfr_mul_2si(before, before, 16445, MPFR_RNDN);
        mpfr_set_d(half, static_cast<double>(c.units) + 0.5, MPFR_RNDN);
        EXPECT_EQ(mpfr_cmp(before, half), 0) << "not a half: the row tests no tie";

        const ScoreValue v = valueOf(c.text);
        EXPECT_EQ(ExtendedOfFields(v),
                  (ExtendedBits{c.units, static_cast<std::uint16_t>(c.negative ? 0x8000 : 0)}))
            << ExtendedHex(ExtendedOfFields(v));
        const OracleOutcome model = OracleScoreToNumber(c.text, '.');
        ASSERT_TRUE(model.accepted);
        EXPECT_EQ(model.value, ExtendedOfFields(v));
    }
    mpfr_clears(before, factor, half, static_cast<mpfr_ptr>(nullptr));
}

TEST_F(Score, SeparatorIsProcessWide)
{
    EXPECT_EQ(DecimalSeparator(), '.');
    SetDecimalSeparator(',');
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_TRUE(sameBits(valueOf("2,5"), 0x5p-1L));
    EXPECT_EQ(failure("2.5"), message("2.5"));
    SetDecimalSeparator('.');
    EXPECT_TRUE(sameBits(valueOf("2.5"), 0x5p-1L));
    EXPECT_EQ(failure("2,5"), message("2,5"));
}

// The table compares the fields: their order must be the values' order, zero
// and negative zero equal, on every machine alike. The reference is MPFR's
// comparison of the same values.
TEST(ScoreValueOrder, FieldsOrderAsTheValues)
{
    const ExtendedBits values[] = {
        {0, 0x0000},  // +0
        {0, 0x8000},  // -0
        {1, 0x0000},  // the smallest denormal
        {1, 0x8000},
        {0x7FFFFFFFFFFFFFFF, 0x0000},  // the largest denormal
        {0x8000000000000000, 0x0001},  // the smallest normal, one step above it
        {0x8000000000000000, 0x8001},
        {0xFFFFFFFFFFFFFFFF, 0x3FFE},  // just below 1
        {0x8000000000000000, 0x3FFF},  // 1
        {0x8000000000000001, 0x3FFF},
        {0xC000000000000000, 0x3FFF},  // 1.5
        {0x8000000000000000, 0x4000},  // 2
        {0xFFFFFFFFFFFFFFFF, 0x3FFF},
        {0xFFFFFFFFFFFFFFFF, 0xBFFF},
        {0x8000000000000000, 0xBFFF},  // -1
        {0x8000000000000000, 0xC000},  // -2
        {0xFFFFFFFFFFFFFFFF, 0x7FFE},  // the largest finite value
        {0xFFFFFFFFFFFFFFFF, 0xFFFE},
    };
    mpfr_t a, b;
    mpfr_inits2(64, a, b, static_cast<mpfr_ptr>(nullptr));
    for (const ExtendedBits &x : values)
        for (const ExtendedBits &y : values) {
            SCOPED_TRACE(ExtendedHex(x) + " against " + ExtendedHex(y));
            MpfrOfExtended(a, x);
            MpfrOfExtended(b, y);
            const int want = mpfr_cmp(a, b);
            const ScoreValue vx{x.significand, x.signExponent}, vy{y.significand, y.signExponent};
            EXPECT_EQ(vx < vy, want < 0);
            EXPECT_EQ(vx > vy, want > 0);
            EXPECT_EQ(vx == vy, want == 0);
            EXPECT_EQ(vx <= vy, want <= 0);
            EXPECT_EQ(vx >= vy, want >= 0);
            EXPECT_EQ(vx != vy, want != 0);
        }
    mpfr_clears(a, b, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace
