// The program's lifetime: the main window whose closing ends it, the two
// ends, the end signals and session end, and what start-up checks and
// reports before and around QApplication.
#include "shell/Lifetime.h"

#include "shell/CommandBoundary.h"
#include "shell/DecimalSeparator.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

QPointer<QWidget> g_mainWindow;

class MainWindowWatcher : public QObject {
public:
    explicit MainWindowWatcher(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_window)
            return false;
        if (e->type() == QEvent::Close) {
            // The window may still refuse; look once its close has run, and
            // let the events already queued go first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_window && !m_window->isVisible())
                        QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        } else if (e->type() == QEvent::WindowStateChange) {
            followMinimised();
        }
        return false;
    }

private:
    // The program is minimised as a whole: its other windows go while the
    // main window is minimised and come back as they were.
    void followMinimised()
    {
        if (m_window->isMinimized()) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w == m_window || !w->isVisible() || w->windowModality() != Qt::NonModal)
                    continue;
                m_hidden << w;
                w->hide();
            }
        } else {
            const auto hidden = std::exchange(m_hidden, {});
            for (const QPointer<QWidget> &w : hidden)
                if (w)
                    w->show();
        }
    }

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_hidden;
};

int g_signalPipe[2] = {-1, -1};

void onEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
            readDecimalSeparator();
        return false;
    }
};

QtMessageHandler g_previousHandler = nullptr;

void fatalToExitCode(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) {
        std::fputs("vantrel: cannot start: the display could not be opened\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

}  // namespace

void setMainWindow(QWidget *window)
{
    g_mainWindow = window;
    if (!window)
        return;
    // Only the main window's closing ends the program, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    window->installEventFilter(new MainWindowWatcher(window));
}

QWidget *mainWindow() { return g_mainWindow.data(); }

void CloseMainWindow()
{
    if (g_mainWindow)
        g_mainWindow->close();
}

void ExitNow()
{
    // Nothing is asked or told: the windows go with the process and its
    // connection to the display.
    std::fflush(nullptr);
    std::_Exit(0);
}

void installShellServices()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new LocaleWatcher(app));

    // Logging off or shutting down: agree without asking and go at once.
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, app, [](QSessionManager &) { ExitNow(); },
        Qt::DirectConnection);

    // The same for SIGTERM and SIGHUP: the handler wrote a byte, perhaps
    // before this notifier existed; the event loop reads it and ends.
    installEndSignals();
    if (g_signalPipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] { ExitNow(); });
}

void installEndSignals()
{
    if (g_signalPipe[0] >= 0)
        return;
    // The handler only writes a byte; the pipe keeps it until it is read.
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void showMainWindow(QWidget *window)
{
    window->show();
    if (!window->isMinimized())
        window->activateWindow();
}

bool checkDisplay(const QString &platform, bool displayGiven)
{
    const QString platforms = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    bool needsDisplay = true;
    bool mayUseWayland = platforms.isEmpty();
    for (const QString &entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        if (name.startsWith(QLatin1String("wayland")))
            mayUseWayland = true;
        else if (name != QLatin1String("xcb"))
            needsDisplay = false;  // offscreen, vnc, eglfs...
    }
    if (!needsDisplay || displayGiven)
        return true;
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (mayUseWayland && !runtime.isEmpty() && QFileInfo::exists(runtime + QLatin1String("/wayland-0")))
        return true;
    std::fputs("vantrel: cannot start: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
    return false;
}

void exitCleanlyOnPlatformFailure(bool on)
{
    if (on)
        g_previousHandler = qInstallMessageHandler(fatalToExitCode);
    else
        qInstallMessageHandler(g_previousHandler);
}

QString startupFailureText(std::exception_ptr failure, const QString &step)
{
    QString kind;
    const QString message = describeFailure(failure, &kind);
    const QString file = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return QStringLiteral("Exception %1 in module %2 while %3.\n%4").arg(kind, file, step, message);
}

int reportStartupFailure(std::exception_ptr failure, const QString &step)
{
    const QString text = startupFailureText(failure, step);
    std::fprintf(stderr, "vantrel: %s\n", qPrintable(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
    box.setObjectName("ApplicationError");
    box.exec();
    return 1;
}
