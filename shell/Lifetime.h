#pragma once
// The program's lifetime: its main window and its two ends.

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

// Process-wide services, once a QApplication exists: the decimal separator
// follows locale changes (followLocaleChanges), and a session end or
// SIGTERM/SIGHUP exits at once (exitOnEndRequests). Safe to call twice.
void installShellServices();

// Shows the main window in the state the platform starts windows in, and
// activates it unless it starts minimised.
void showMainWindow(QWidget *window);
