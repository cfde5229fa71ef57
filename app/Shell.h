#pragma once
// The application shell's services for the windows: the two message boxes,
// the command boundary and the two ends of the program.

#include <QString>

#include <functional>

class QWidget;

// The modal information box: caption "Vantrel", the text, one OK button.
// Returns once the user has dismissed it.
void ShowInfoBox(const QString &text);

// The error box for a failed command: caption "Vantrel", stop icon, one OK.
void ShowError(const QString &message);

// Runs one command of a window. Whatever escapes it is caught here and shown
// in the error box; `show` runs afterwards either way, so the window shows
// what the command wrote before it failed. Nothing escapes into Qt.
void runCommand(const std::function<void()> &command, const std::function<void()> &show = {}) noexcept;

// The window whose closing ends the program.
void setMainWindow(QWidget *window);

// The ordinary end: closes the main window; the event loop then runs out.
void CloseMainWindow();

// The immediate exit, from inside a command: exit code 0.
[[noreturn]] void ExitNow();
