// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/lifetime/ExitNow.h"

#include <cstdio>
#include <cstdlib>

void ExitNow()
{
    // The windows go with the process and its connection to the display.
    std::fflush(nullptr);
    std::_Exit(0);
}
