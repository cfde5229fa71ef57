// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// X11 keeps a window's width and height in 16 signed bits: no window is
// larger than this many device pixels either way.
inline constexpr int kX11WindowLimit = 32767;
