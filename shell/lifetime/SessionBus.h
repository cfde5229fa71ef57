// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The D-Bus session bus. Qt's accessibility bridge connects to it on the main
// thread while the main window is being built, and libdbus waits there with
// no time-out for a bus that takes the connection and never answers. So the
// program asks the bus itself first, on a worker and with a time limit, and
// goes on without it (and so without a screen reader) when it stays silent.

#include <chrono>
#include <string>

// How long start-up waits for the session bus to answer.
inline constexpr std::chrono::milliseconds kSessionBusPatience{3000};

// Before QApplication, while the process has no thread of Qt's: picks the
// session's bus and starts asking it, on a worker, for a first answer;
// returns at once. Where the session names no bus, the process takes the
// user's bus socket ($XDG_RUNTIME_DIR/bus, which libdbus would take too) if
// there is one, and otherwise the address "disabled:", so that libdbus
// autolaunches no bus daemon, which would outlive the program.
void checkSessionBusInBackground(std::chrono::milliseconds patience = kSessionBusPatience);

// Waits for that answer, at most until `patience` after the check began. A
// bus that has not answered by then is given up for the whole process (the
// address becomes "disabled:", so that Qt never waits for it) and one line
// on stderr says so. True when the bus answered. Call it before anything
// connects to the bus: before QApplication, whose platform theme may.
bool awaitSessionBus();

// Once a QApplication exists, and only when the bus answered: Qt's own
// connection is made on a worker, so that it is ready when the accessibility
// bridge asks for it. Returns at once.
void connectSessionBusInBackground();

// The check itself, for tests: whether the bus at `address` lets this
// process in and answers its first call (Hello) before `deadline`. Silent:
// it took the connection and said nothing in time; Failed: it could not be
// reached or refused, and `why` says how.
enum class BusAnswer { Answered, Silent, Failed };
BusAnswer askSessionBus(const std::string &address, std::chrono::steady_clock::time_point deadline,
                        std::string *why);
