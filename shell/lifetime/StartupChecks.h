// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// What start-up checks before and around QApplication, and how it reports a
// failure: the display, Qt's fatal platform message, the start-up failure
// box.

#include <QString>

#include <exception>

// Before anything is opened: false, after one line on stderr with the cause,
// when `needed` files cannot be open at once beside those open now. Start-up
// cannot go on without them: GLib aborts when it cannot make its pipes, and
// the accessibility bridge waits for ever for a socket it could not open.
// The program needs about a dozen; the default leaves room for more.
bool checkFileDescriptors(int needed = 32);

// Before QApplication exists: false, after one line on stderr, when there is
// no display to connect to. `platform` is the command line's -platform,
// which goes before QT_QPA_PLATFORM; `displayGiven` says -display named one.
bool checkDisplay(const QString &platform = {}, bool displayGiven = false);

// While on, a fatal platform failure (a display that cannot be opened) ends
// the process with code 1 instead of Qt's abort.
void exitCleanlyOnPlatformFailure(bool on);

// Once QApplication exists: false, after one line on stderr, when its
// platform has no screen to show a window on (linuxfb without a framebuffer
// starts that way, and Qt would abort at the first window), a screen scaled
// below 1, where Qt draws no window, or one with fewer than 16 bits per
// pixel (an 8-bit X screen).
bool checkScreens();

// The box for a failure during start-up ("Application Error"); returns the
// exit code 1. `step` names what start-up was doing.
int reportStartupFailure(std::exception_ptr failure, const QString &step);

// The text of that box, without showing it.
QString startupFailureText(std::exception_ptr failure, const QString &step);
