// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// What ends the program from outside, at once and with exit code 0: SIGTERM,
// SIGHUP and the end of the desktop session.

// SIGTERM and SIGHUP end the process at once with code 0, whatever it is
// doing. First thing in main, and again once QApplication exists: some
// platform plug-ins (linuxfb, eglfs, vkkhrdisplay) put their own handlers in
// place, which end with 1. Safe to call any number of times.
void installEndSignals();

// Once a QApplication exists: a session end exits at once, and the signals'
// handlers are the program's again (installEndSignals). Call once.
void exitOnEndRequests();
