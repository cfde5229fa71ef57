// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// What start-up checks before and around QApplication, and how it reports a
// failure: the display, Qt's fatal platform message, the start-up failure
// box.

#include <QString>

#include <exception>

// Before QApplication exists: false, after one line on stderr, when there is
// no display to connect to. `platform` is the command line's -platform,
// which goes before QT_QPA_PLATFORM; `displayGiven` says -display named one.
bool checkDisplay(const QString &platform = {}, bool displayGiven = false);

// While on, a fatal platform failure (a display that cannot be opened) ends
// the process with code 1 instead of Qt's abort.
void exitCleanlyOnPlatformFailure(bool on);

// Once QApplication exists: false, after one line on stderr, when its
// platform has no screen to show a window on (linuxfb without a framebuffer
// starts that way, and Qt would abort at the first window), or a screen
// scaled below 1, where Qt draws no window.
bool checkScreens();

// The box for a failure during start-up ("Application Error"); returns the
// exit code 1. `step` names what start-up was doing.
int reportStartupFailure(std::exception_ptr failure, const QString &step);

// The text of that box, without showing it.
QString startupFailureText(std::exception_ptr failure, const QString &step);
