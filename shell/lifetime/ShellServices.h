// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The process-wide services, started once a QApplication exists.

// The decimal separator follows locale changes (followLocaleChanges), and a
// session end or SIGTERM/SIGHUP exits at once (exitOnEndRequests), and a
// screen reader cannot act past an open box (blockAccessibilityBehindBoxes).
// Safe to call twice.
void installShellServices();
