// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// A successful conversion allocates nothing; only a failure builds a message.
// This executable counts every operator new and, through the linker's
// --wrap, every malloc, calloc and realloc of the program's own code.

#include "core/Score.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<long> g_allocations{0};
}

extern "C" {
void *__real_malloc(std::size_t);
void *__real_calloc(std::size_t, std::size_t);
void *__real_realloc(void *, std::size_t);
void *__wrap_malloc(std::size_t n)
{
    ++g_allocations;
    return __real_malloc(n);
}
void *__wrap_calloc(std::size_t n, std::size_t m)
{
    ++g_allocations;
    return __real_calloc(n, m);
}
void *__wrap_realloc(void *p, std::size_t n)
{
    ++g_allocations;
    return __real_realloc(p, n);
}
}

void *operator new(std::size_t n)
{
    ++g_allocations;
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t n) { return operator new(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept
{
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
void *operator new[](std::size_t n, const std::nothrow_t &t) noexcept { return operator new(n, t); }
// Out of line, so the compiler does not pair our new with a free it can see.
[[gnu::noinline]] static void release(void *p) noexcept { std::free(p); }
void operator delete(void *p) noexcept { release(p); }
void operator delete[](void *p) noexcept { release(p); }
void operator delete(void *p, std::size_t) noexcept { release(p); }
void operator delete[](void *p, std::size_t) noexcept { release(p); }

namespace {

TEST(ScoreAllocation, SuccessfulConversionsAllocateNothing)
{
    const std::vector<std::string> texts = {
        "7",
        "  12 ",
        "-3",
        "12.5",
        "0.25",
        "1e3",
        ".",
        "-.",
        "1e-4950",
        "1.1e4932",
        "1.000000000000000000000000000000",
        "12345678901234567890123456789012345678901234567890",
        "1" + std::string(4932, '0') + "e-10",
        "0." + std::string(3000, '7'),
    };
    volatile std::uint64_t sink = 0;
    const long before = g_allocations.load();
    for (int round = 0; round < 20000; ++round)
        for (const auto &t : texts)
            sink = sink + scoreValueOf(ScoreToNumber(t)).significand;
    const long during = g_allocations.load() - before;
    EXPECT_EQ(during, 0);

    // The counter sees the message that a failure builds.
    const long beforeFailure = g_allocations.load();
    EXPECT_THROW(ScoreToNumber("not a score"), EConvertError);
    EXPECT_GT(g_allocations.load() - beforeFailure, 0);
}

}  // namespace
