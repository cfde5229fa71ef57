// The end requests from outside: the signals reach the event loop through a
// pipe, since a signal handler may do no more than write a byte.
#include "shell/EndRequests.h"

#include "shell/Lifetime.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

int g_signalPipe[2] = {-1, -1};

void onEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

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

void exitOnEndRequests()
{
    QCoreApplication *app = QCoreApplication::instance();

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
