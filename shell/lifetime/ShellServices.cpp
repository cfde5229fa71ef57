// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/lifetime/ShellServices.h"

#include "shell/boxes/BoxBlocking.h"
#include "shell/lifetime/DecimalSeparator.h"
#include "shell/lifetime/EndRequests.h"

// Runs three process-wide set-up calls in order, once: the flag is set before them, so a call made
// from inside one returns too.
void installShellServices()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    followLocaleChanges();
    exitOnEndRequests();
    blockAccessibilityBehindBoxes();
}
