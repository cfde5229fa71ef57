#pragma once
// What ends the program from outside, at once and with exit code 0: SIGTERM,
// SIGHUP and the end of the desktop session.

// First thing in main, before QApplication exists: SIGTERM and SIGHUP are
// caught from here on, and a request that arrives while the program starts
// is kept until the event loop runs, which then ends the program at once
// (exit code 0). Safe to call more than once.
void installEndSignals();

// Once a QApplication exists: a session end, or SIGTERM/SIGHUP (installed
// here too if installEndSignals was not called), exits at once. Call once.
void exitOnEndRequests();
