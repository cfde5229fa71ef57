#pragma once
// The two wide integer operations of the score conversion: the 128-bit
// product of two 64-bit integers and the quotient of a 128-bit integer by a
// 64-bit one. The portable forms need only 64-bit arithmetic, for targets
// without a 128-bit integer type; tests/core/ScoreWideTest.cpp holds them to
// the native ones.

#include <cstdint>

namespace score_wide {

struct U128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

// Four 32 x 32-bit products, the middle ones summed with their carries.
constexpr U128 multiplyPortable(std::uint64_t a, std::uint64_t b) noexcept
{
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// (hi * 2^64 + lo) / d with hi < d and the top bit of d set, so that the
// quotient fits 64 bits: two steps of schoolbook division in 32-bit digits,
// each digit estimated from the divisor's top half and corrected at most
// twice (Knuth's algorithm D). The wrap-around of the 64-bit arithmetic is
// intended: each remainder is below d.
constexpr std::uint64_t dividePortable(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                       std::uint64_t &remainder) noexcept
{
    constexpr std::uint64_t kDigit = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFFu;
    const std::uint64_t l1 = lo >> 32, l0 = lo & 0xFFFFFFFFu;

    std::uint64_t q1 = hi / d1;
    std::uint64_t rest = hi - q1 * d1;
    while (q1 >= kDigit || q1 * d0 > (rest << 32 | l1)) {
        --q1;
        rest += d1;
        if (rest >= kDigit)
            break;
    }
    const std::uint64_t middle = (hi << 32 | l1) - q1 * d;

    std::uint64_t q0 = middle / d1;
    rest = middle - q0 * d1;
    while (q0 >= kDigit || q0 * d0 > (rest << 32 | l0)) {
        --q0;
        rest += d1;
        if (rest >= kDigit)
            break;
    }
    remainder = (middle << 32 | l0) - q0 * d;
    return q1 << 32 | q0;
}

// floor((2^128 - 1) / d) - 2^64 for d with its top bit set: what
// divideByReciprocal needs to divide by d with two products instead of a
// division (Moller and Granlund, "Improved division by invariant integers").
constexpr std::uint64_t reciprocal(std::uint64_t d) noexcept
{
    std::uint64_t remainder = 0;
    return dividePortable(~d, ~std::uint64_t{0}, d, remainder);
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Native128;
#endif

inline U128 multiply(std::uint64_t a, std::uint64_t b) noexcept
{
#if defined(__SIZEOF_INT128__)
    const Native128 p = static_cast<Native128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return multiplyPortable(a, b);
#endif
}

// The same contract as dividePortable.
inline std::uint64_t divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                            std::uint64_t &remainder) noexcept
{
#if defined(__x86_64__)
    // One instruction; the contract rules out its overflow trap.
    std::uint64_t q;
    asm("divq %4" : "=a"(q), "=d"(remainder) : "a"(lo), "d"(hi), "rm"(d));
    return q;
#elif defined(__SIZEOF_INT128__)
    const Native128 n = static_cast<Native128>(hi) << 64 | lo;
    const auto q = static_cast<std::uint64_t>(n / d);
    remainder = lo - q * d;
    return q;
#else
    return dividePortable(hi, lo, d, remainder);
#endif
}

// The same contract as dividePortable, with v = reciprocal(d): the quotient
// is estimated from v * hi and corrected by at most two steps, the second
// of which is rare.
inline std::uint64_t divideByReciprocal(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t v,
                                        std::uint64_t &remainder) noexcept
{
    U128 q = multiply(v, hi);
    q.lo += lo;
    q.hi += hi + 1 + (q.lo < lo);
    std::uint64_t r = lo - q.hi * d;
    if (r > q.lo) {
        --q.hi;
        r += d;
    }
    if (r >= d) [[unlikely]] {
        ++q.hi;
        r -= d;
    }
    remainder = r;
    return q.hi;
}

}  // namespace score_wide
