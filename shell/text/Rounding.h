// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Whole numbers down and up for the pixel arithmetic of text and boxes,
// without libm. Its floor and ceil are picked at start by an indirect
// function, and that one page of libm with the pages read around it is
// 60 KB of resident memory that the program otherwise never needs.

#include <cstdint>

// As std::floor, for every double, infinities and NaN as they come; a
// zero comes out positive, which no caller tells apart.
constexpr double roundedDown(double x)
{
    // From 2^52 on every double is whole.
    if (!(x > -0x1p52 && x < 0x1p52))
        return x;
    const double whole = double(std::int64_t(x));
    return whole > x ? whole - 1 : whole;
}

// As std::ceil, the same way.
constexpr double roundedUp(double x)
{
    if (!(x > -0x1p52 && x < 0x1p52))
        return x;
    const double whole = double(std::int64_t(x));
    return whole < x ? whole + 1 : whole;
}
