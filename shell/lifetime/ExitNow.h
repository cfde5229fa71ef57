// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The immediate end, from inside a command or on a request from outside.

// Exits at once with code 0: nothing is asked or told.
[[noreturn]] void ExitNow();
