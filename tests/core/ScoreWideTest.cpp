// The portable wide arithmetic and the division by a reciprocal against the
// compiler's 128-bit integers, on
// the operands the conversion meets (divisors with their top bit set) and on
// the edges of both ranges: a wrong carry or a missed correction step shows
// as one wrong bit somewhere among them.

#include "core/ScoreWide.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#if defined(__SIZEOF_INT128__)

namespace {

__extension__ typedef unsigned __int128 Wide;

std::vector<std::uint64_t> edges()
{
    return {0,
            1,
            2,
            0xFFFFFFFF,
            0x100000000,
            0x8000000000000000,
            0x8000000000000001,
            0x80000000FFFFFFFF,
            0xFFFFFFFF00000000,
            0xFFFFFFFFFFFFFFFE,
            0xFFFFFFFFFFFFFFFF,
            0xA000000000000000,
            0xCECB8F27F4200F3A};
}

TEST(ScoreWide, PortableProductIsExact)
{
    std::mt19937_64 rng(17);
    std::vector<std::uint64_t> operands = edges();
    for (int i = 0; i < 2000; ++i)
        operands.push_back(rng() >> (rng() % 64));
    for (const std::uint64_t a : operands)
        for (const std::uint64_t b : operands) {
            const Wide p = static_cast<Wide>(a) * b;
            const score_wide::U128 q = score_wide::multiplyPortable(a, b);
            ASSERT_EQ(q.hi, static_cast<std::uint64_t>(p >> 64)) << a << " * " << b;
            ASSERT_EQ(q.lo, static_cast<std::uint64_t>(p)) << a << " * " << b;
        }
}

TEST(ScoreWide, PortableQuotientIsExact)
{
    std::mt19937_64 rng(23);
    std::vector<std::uint64_t> divisors, words = edges();
    for (const std::uint64_t e : edges())
        if (e >> 63)
            divisors.push_back(e);
    for (int i = 0; i < 1000; ++i) {
        divisors.push_back(rng() | 0x8000000000000000);
        words.push_back(rng() >> (rng() % 64));
    }
    for (const std::uint64_t d : divisors)
        for (const std::uint64_t hiSeed : words)
            for (const std::uint64_t lo :
                 {words[hiSeed % words.size()], std::uint64_t{0}, ~std::uint64_t{0}}) {
                const std::uint64_t hi = hiSeed % d;  // the quotient must fit 64 bits
                const Wide n = static_cast<Wide>(hi) << 64 | lo;
                std::uint64_t r = 0;
                const std::uint64_t q = score_wide::dividePortable(hi, lo, d, r);
                ASSERT_EQ(q, static_cast<std::uint64_t>(n / d)) << hi << ":" << lo << " / " << d;
                ASSERT_EQ(r, static_cast<std::uint64_t>(n % d)) << hi << ":" << lo << " / " << d;
                std::uint64_t rNative = 0;
                ASSERT_EQ(score_wide::divide(hi, lo, d, rNative), q);
                ASSERT_EQ(rNative, r);
                std::uint64_t rReciprocal = 0;
                ASSERT_EQ(score_wide::divideByReciprocal(hi, lo, d, score_wide::reciprocal(d), rReciprocal),
                          q)
                    << hi << ":" << lo << " / " << d;
                ASSERT_EQ(rReciprocal, r);
            }
}

}  // namespace

#endif
