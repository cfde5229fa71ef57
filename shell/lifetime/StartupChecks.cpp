// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Start-up's checks and its failure box. Qt aborts without a display and
// with a platform it cannot open; the program ends with a line and code 1.
#include "shell/lifetime/StartupChecks.h"

#include "shell/commands/CommandBoundary.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// On failure each check prints its cause and returns false, leaving it to the caller to stop; only
// the message handler ends the process itself. Descriptors and the display are tested before
// QApplication, the handler covers its construction, and the screens can be read only afterwards.
// The one state kept between calls is the handler installed before. A failure that arrives as an
// exception becomes one text, for stderr and for a box.
constexpr int kLeastScreenDepth = 16;

QtMessageHandler g_previousHandler = nullptr;

// Qt aborts once a handler returns from a fatal message, so this one does not return from it;
// other types are only passed on.
void fatalToExitCode(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg) {
        std::fputs("vantrel: cannot start: the display could not be opened\n", stderr);
        // _Exit runs no destructors or exit handlers and may leave streams unflushed, so the line
        // is flushed by hand.
        std::fflush(stderr);
        std::_Exit(1);
    }
}

}  // namespace

bool checkFileDescriptors(int needed)
{
    // The files are held open together, since the limit counts those open at once: with a limit of
    // 40 and 10 in use, the 31st open fails and a `needed` of 32 is refused.
    std::vector<int> opened;
    int error = 0;
    while (int(opened.size()) < needed) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            // Saved at once, as the closes below may change errno; 0 after the loop means that
            // every open succeeded.
            error = errno;
            break;
        }
        opened.push_back(fd);
    }
    for (const int fd : opened)
        ::close(fd);
    if (!error)
        return true;
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    std::fprintf(stderr,
                 "vantrel: cannot start: cannot open %d files at once: %s (the limit is %llu open files)\n",
                 needed, std::strerror(error), static_cast<unsigned long long>(limit.rlim_cur));
    return false;
}

bool checkDisplay(const QString &platform, bool displayGiven)
{
    const QString platforms = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    // One entry that needs no display is enough: "xcb;offscreen" passes, while "wayland;xcb" goes
    // on to the tests below. An empty list leaves the choice to Qt, so Wayland stays possible.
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
    // A Wayland client without WAYLAND_DISPLAY tries the socket wayland-0 here, so that file
    // counts as a display, but not for xcb alone.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (mayUseWayland && !runtime.isEmpty() && QFileInfo::exists(runtime + QLatin1String("/wayland-0")))
        return true;
    std::fputs("vantrel: cannot start: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
    return false;
}

void exitCleanlyOnPlatformFailure(bool on)
{
    // Calls must alternate, on then off: a second "on" in a row would store this handler as its
    // own predecessor, and it would call itself without end.
    if (on)
        g_previousHandler = qInstallMessageHandler(fatalToExitCode);
    else
        qInstallMessageHandler(g_previousHandler);
}

bool checkScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty()) {
        std::fprintf(stderr, "vantrel: cannot start: the platform %s has no screen\n",
                     qPrintable(QGuiApplication::platformName()));
        return false;
    }
    // Below 1 Qt 6.4 draws the menu bar and leaves the rest of every window
    // black, a plain Qt window as much as ours.
    for (const QScreen *screen : screens)
        if (screen->devicePixelRatio() < 1) {
            std::fprintf(
                stderr,
                "vantrel: cannot start: the screen \"%s\" is scaled by %g, below 1, where Qt draws no "
                "window (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS)\n",
                qPrintable(screen->name()), screen->devicePixelRatio());
            return false;
        }
    // Qt's raster drawing needs true colour: on an 8-bit (palette) X screen
    // it crashes drawing a field's caret.
    const QScreen *primary = QGuiApplication::primaryScreen();
    // Only the primary screen's depth counts: 8 is refused, 16 passes.
    if (primary && primary->depth() < kLeastScreenDepth) {
        std::fprintf(
            stderr,
            "vantrel: cannot start: the display has %d bits per pixel; the program needs %d or more\n",
            primary->depth(), kLeastScreenDepth);
        return false;
    }
    return true;
}

QString startupFailureText(std::exception_ptr failure, const QString &step)
{
    QString kind;
    const QString message = describeFailure(failure, &kind);
    // Qt knows the program's path only while an application object exists; before that the module
    // stays empty.
    const QString file = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    // One arg() call with all four values fills the places in a single pass, so a "%1" inside a
    // path or message stays as it is.
    return QStringLiteral("Exception %1 in module %2 while %3.\n%4").arg(kind, file, step, message);
}

int reportStartupFailure(std::exception_ptr failure, const QString &step)
{
    const QString text = startupFailureText(failure, step);
    // Printed before the box, whose exec() blocks until it is dismissed.
    std::fprintf(stderr, "vantrel: %s\n", qPrintable(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text, QMessageBox::Ok);
    box.setObjectName("ApplicationError");
    box.exec();
    return 1;
}
