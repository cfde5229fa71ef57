#pragma once
// The application shell's services for the windows: the two message boxes,
// the command boundary and the two ends of the program. The pieces the entry
// uses at start-up are here too, so that tests can drive them one by one.

#include <QRect>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

class QFontMetrics;
class QLocale;
class QWidget;

// The modal information box: caption "Vantrel", the text, one OK button.
// Returns once the user has dismissed it.
void ShowInfoBox(const QString &text);

// The error box for a failed command: caption "Vantrel", stop icon, one OK.
void ShowError(const QString &message);

// Runs one command of a window. Whatever escapes it is caught here; `show`
// runs either way, so the window shows what the command wrote before it
// failed, and then a failure goes to the error box. Nothing escapes into Qt.
void runCommand(const std::function<void()> &command, const std::function<void()> &show = {}) noexcept;

// The window whose closing ends the program. Also makes minimising it hide
// the program's other windows until it is restored.
void setMainWindow(QWidget *window);

// Qt's platform layer titles a window whose title is empty with the
// application name; on X11 this takes that name off again, so that an empty
// caption shows as one. Call it after setting the empty title.
void clearEmptyTitle(QWidget *window);

// The ordinary end: closes the main window; the event loop then runs out.
void CloseMainWindow();

// The immediate exit, from inside a command: exit code 0.
[[noreturn]] void ExitNow();

// ---- Pieces of the above, exposed for the entry and for tests ----

// The error box's text: one "." is appended when the last byte of the UTF-8
// message is above "." (46), so letters, digits, ":" and "?" gain one.
QString errorBoxText(const QString &message);

// Where everything of the information box goes, in pixels.
struct InfoBoxGeometry {
    int u = 0;              // average letter width of the font
    int v = 0;              // line height of the font
    QStringList lines;      // the text as wrapped, markers still in
    QRect text;             // in the client area
    QRect button;           // in the client area
    QRect box;              // the client area, centred on the screen while
                            // the frame is unknown
    QRect screen;
};

// Lays the information box out for `text` in the font of `metrics`, centred
// on `screen` (a screen's geometry).
InfoBoxGeometry infoBoxGeometry(const QFontMetrics &metrics, const QString &text, const QRect &screen);

// What a reader hears and a width measure sees: "&" markers resolved.
QString withoutMnemonics(const QString &text);

// The score decimal separator a locale gives: its decimal point when that is
// one ASCII character, "." otherwise.
char decimalSeparatorFor(const QLocale &locale);

// Reads the decimal separator from the default locale into the core.
void readDecimalSeparator();

// Process-wide services, once a QApplication exists: the decimal separator
// follows locale changes, and a session end or SIGTERM/SIGHUP exits at once.
void installShellServices();

// Shows the main window in the state the platform starts windows in, and
// activates it unless it starts minimised.
void showMainWindow(QWidget *window);

// Before QApplication exists: false, after one line on stderr, when there is
// no display to connect to.
bool checkDisplay();

// While on, a fatal platform failure (a display that cannot be opened) ends
// the process with code 1 instead of Qt's abort.
void exitCleanlyOnPlatformFailure(bool on);

// The box for a failure during start-up ("Application Error"); returns the
// exit code 1. `step` names what start-up was doing.
int reportStartupFailure(std::exception_ptr failure, const QString &step);

// The text of that box, without showing it.
QString startupFailureText(std::exception_ptr failure, const QString &step);
