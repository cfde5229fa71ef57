// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The command line, read before anything needs a display: -h/--help and
// -v/--version answer on the terminal, Qt's own options (-platform,
// -display, -style...) are left for Qt, and anything else is an error.

#include <QString>

#include <optional>

struct CommandLine {
    std::optional<int> exitCode;  // set when the program ends here
    QString platform;  // the value of -platform, if given
    bool displayGiven = false;  // -display names an X server
};

// Prints the answer (stdout) or the error (stderr) itself.
CommandLine readCommandLine(int argc, char *argv[]);
