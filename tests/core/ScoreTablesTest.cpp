// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Every power-of-ten factor is the extended value nearest to the exact power,
// checked with exact integer arithmetic; and the values that the conversion's
// fixed steps give near a power of ten stand where they should relative to
// the nearest value, computed independently in MPFR.

#include "core/Score.h"
#include "core/ScoreTables.h"

#include "ScoreOracle.h"

#include <gmp.h>
#include <mpfr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ios>
#include <string>
#include <string_view>

namespace {

// True when significand * 2^e is the nearest 64-bit value to 10^power, ties
// to even: 2 * |s * 2^e - 10^p| < 2^e, or equal with an even significand.
::testing::AssertionResult isNearestPower(score_tables::Factor d, unsigned long power)
{
    if (!(d.significand >> 63))
        return ::testing::AssertionFailure() << "not normalised: 10^" << power;
    mpz_t exact, approx, diff, ulp;
    mpz_inits(exact, approx, diff, ulp, nullptr);
    mpz_ui_pow_ui(exact, 10, power);
    mpz_import(approx, 1, -1, sizeof d.significand, 0, 0, &d.significand);
    mpz_set_ui(ulp, 1);
    // Bring both sides to a common integer scale.
    if (d.exponent >= 0) {
        mpz_mul_2exp(approx, approx, static_cast<mp_bitcnt_t>(d.exponent));
        mpz_mul_2exp(ulp, ulp, static_cast<mp_bitcnt_t>(d.exponent));
    } else {
        mpz_mul_2exp(exact, exact, static_cast<mp_bitcnt_t>(-d.exponent));
    }
    mpz_sub(diff, approx, exact);
    mpz_abs(diff, diff);
    mpz_mul_2exp(diff, diff, 1);
    const int c = mpz_cmp(diff, ulp);
    const bool nearest = c < 0 || (c == 0 && (d.significand & 1) == 0);
    mpz_clears(exact, approx, diff, ulp, nullptr);
    if (nearest)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "10^" << power << " is not " << std::hex << d.significand << " * 2^" << std::dec << d.exponent;
}

TEST(ScoreTables, EveryFactorIsTheNearestValueToItsPower)
{
    using namespace score_tables;
    static_assert(std::size(kUnit) == 32 && std::size(kStep32) == 16 && std::size(kStep512) == 10);
    for (unsigned k = 0; k < 32; ++k) {
        SCOPED_TRACE("unit " + std::to_string(k));
        EXPECT_TRUE(isNearestPower(kUnit[k], k));
    }
    for (unsigned k = 1; k < 16; ++k) {
        SCOPED_TRACE("step 32 x " + std::to_string(k));
        EXPECT_TRUE(isNearestPower(kStep32[k], 32 * k));
    }
    for (unsigned k = 1; k < 10; ++k) {
        SCOPED_TRACE("step 512 x " + std::to_string(k));
        EXPECT_TRUE(isNearestPower(kStep512[k], 512 * k));
    }
}

TEST(ScoreTables, UnitFactorsAreExactUpTo27)
{
    for (unsigned k = 0; k < 32; ++k) {
        SCOPED_TRACE(k);
        mpz_t exact, approx;
        mpz_inits(exact, approx, nullptr);
        mpz_ui_pow_ui(exact, 10, k);
        const score_tables::Factor d = score_tables::kUnit[k];
        mpz_import(approx, 1, -1, sizeof d.significand, 0, 0, &d.significand);
        if (d.exponent >= 0)
            mpz_mul_2exp(approx, approx, static_cast<mp_bitcnt_t>(d.exponent));
        else
            mpz_fdiv_q_2exp(approx, approx, static_cast<mp_bitcnt_t>(-d.exponent));
        EXPECT_EQ(mpz_cmp(exact, approx) == 0, k <= 27);
        mpz_clears(exact, approx, nullptr);
    }
}

// The extended value nearest to 10^power (power may be negative), moved by
// ulps units in the last place.
ExtendedBits nearestPowerOfTen(long power, int ulps = 0)
{
    mpfr_t x;
    mpfr_init2(x, 64);
    mpfr_set_si(x, power, MPFR_RNDN);
    mpfr_exp10(x, x, MPFR_RNDN);
    for (; ulps > 0; --ulps)
        mpfr_nextabove(x);
    for (; ulps < 0; ++ulps)
        mpfr_nextbelow(x);
    const ExtendedBits v = ExtendedOfMpfr(x);
    mpfr_clear(x);
    return v;
}

ExtendedBits valueOf(std::string_view text) { return ExtendedOfFields(scoreValueOf(ScoreToNumber(text))); }

TEST(ScoreTables, StepsNearPowersOfTen)
{
    // One unit above and one below the nearest value: the steps round twice.
    EXPECT_EQ(valueOf("1e33"), nearestPowerOfTen(33, +1));
    EXPECT_EQ(valueOf("1e-30"), nearestPowerOfTen(-30, -1));
    EXPECT_EQ(valueOf("1e32"), nearestPowerOfTen(32));
    EXPECT_EQ(valueOf("1e4608"), nearestPowerOfTen(4608));
    EXPECT_EQ(valueOf("1" + std::string(4932, '0') + "e-10"), nearestPowerOfTen(4922));

    mpfr_t x;
    mpfr_init2(x, 64);
    mpfr_set_str(x, "0.15", 10, MPFR_RNDN);
    const ExtendedBits nearest015 = ExtendedOfMpfr(x);
    mpfr_clear(x);
    EXPECT_EQ(valueOf("1.5e-1"), nearest015);
    EXPECT_EQ(valueOf("0.15"), nearest015);
}

}  // namespace
