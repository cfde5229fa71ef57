#pragma once
// The program's lifetime: its main window, its two ends, and the pieces the
// entry uses at start-up (exposed so that tests can drive them one by one).

#include <QString>

#include <exception>

class QWidget;

// The window whose closing ends the program. Also makes minimising it hide
// the program's other windows until it is restored.
void setMainWindow(QWidget *window);

// That window, or null before it is set and after it is gone.
QWidget *mainWindow();

// The ordinary end: closes the main window; the event loop then runs out.
void CloseMainWindow();

// The immediate exit, from inside a command: exit code 0.
[[noreturn]] void ExitNow();

// First thing in main, before QApplication exists: SIGTERM and SIGHUP are
// caught from here on, and a request that arrives while the program starts
// is kept until the event loop runs, which then ends the program at once
// (exit code 0). Safe to call more than once.
void installEndSignals();

// Process-wide services, once a QApplication exists: the decimal separator
// follows locale changes, and a session end or SIGTERM/SIGHUP (installed
// here too if installEndSignals was not called) exits at once.
void installShellServices();

// Shows the main window in the state the platform starts windows in, and
// activates it unless it starts minimised.
void showMainWindow(QWidget *window);

// Before QApplication exists: false, after one line on stderr, when there is
// no display to connect to. `platform` is the command line's -platform,
// which goes before QT_QPA_PLATFORM; `displayGiven` says -display named one.
bool checkDisplay(const QString &platform = {}, bool displayGiven = false);

// While on, a fatal platform failure (a display that cannot be opened) ends
// the process with code 1 instead of Qt's abort.
void exitCleanlyOnPlatformFailure(bool on);

// The box for a failure during start-up ("Application Error"); returns the
// exit code 1. `step` names what start-up was doing.
int reportStartupFailure(std::exception_ptr failure, const QString &step);

// The text of that box, without showing it.
QString startupFailureText(std::exception_ptr failure, const QString &step);
