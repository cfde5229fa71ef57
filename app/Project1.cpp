// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The program's entry: start-up in its fixed order, the event loop, and the
// ordinary end. Commands end the program through the shell (shell/lifetime/).
#include "app/CommandLine.h"
#include "shell/lifetime/DecimalSeparator.h"
#include "shell/lifetime/EndRequests.h"
#include "shell/lifetime/FontConfiguration.h"
#include "shell/lifetime/Lifetime.h"
#include "shell/lifetime/QtTranslation.h"
#include "shell/lifetime/SessionBus.h"
#include "shell/lifetime/ShellServices.h"
#include "shell/lifetime/StartupChecks.h"
#include "ui/EditAccessible.h"
#include "ui/Faces.h"
#include "ui/ProgramStyle.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char *argv[])
{
    // A SIGTERM or SIGHUP from here on ends the program with 0 at once,
    // however early it comes and whatever start-up is waiting for.
    installEndSignals();
    // --help, --version and a wrong option are answered on the terminal.
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.exitCode)
        return *commandLine.exitCode;
    // Qt and GLib treat a file they cannot open as fatal, or wait for it:
    // too few file descriptors is said here, with its cause, instead.
    if (!checkFileDescriptors())
        return 1;
    // Qt aborts without a display; say why and end with 1 instead.
    if (!checkDisplay(commandLine.platform, commandLine.displayGiven))
        return 1;
#if defined(__GLIBC__)
    // One heap for every thread, before the first starts: glibc gives each
    // thread a heap of its own, and what a short-lived worker frees (the
    // empty labels are measured on one, ui/Controls.cpp) would stay there
    // instead of serving the window's allocations after it.
    mallopt(M_ARENA_MAX, 1);
#endif
    // A session bus that stays silent is given up before Qt could wait for
    // it. Either way the address is settled here, before the fonts' worker
    // starts reading the environment.
    checkSessionBusInBackground();
    awaitSessionBus();
    // fontconfig's rules, the user's included, without its template files,
    // loaded while Qt connects to the display.
    FontConfigurationLoad fontConfiguration;
    // The menu bar stays in the window (why here too: TForm1::createMenu).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    exitCleanlyOnPlatformFailure(true);
    QApplication app(argc, argv);
    exitCleanlyOnPlatformFailure(false);
    fontConfiguration.wait();
    // The platform may have taken SIGTERM over, or found no screen. A
    // platform without one leaves pieces that nothing frees: go at once, as
    // on Qt's fatal platform message.
    installEndSignals();
    if (!checkScreens()) {
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Ready for the accessibility bridge, which needs it while the main
    // window is being built.
    connectSessionBusInBackground();
    // Qt's own words (context menus, key names) in Russian, like the rest.
    // A catalogue that is there but cannot be read is a fault of the
    // system, told in its line: end with 1, as at any start-up failure.
    if (installQtTranslation() == QtCatalogue::Unreadable)
        return 1;
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
    // Without its faces the window still shows, but the user is told why
    // its texts look wrong.
    if (const QString missing = missingFaces(); !missing.isEmpty())
        std::fprintf(stderr, "vantrel: %s\n", missing.toUtf8().constData());

    readDecimalSeparator();
    // The title names the program's task-bar entry (WM_CLASS); no display
    // name, or Qt would append it to every window caption.
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("test.vantrel.Vantrel"));
    // The format is known: naming it keeps Qt from loading every image
    // plug-in to ask whether it can read these files. The 256-pixel picture
    // is for the installed icon theme; in the window's icon it cost a decode
    // and a 256 KiB X property at every start. A window manager that wants
    // the icon larger than 48 pixels scales it or takes the theme's.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QImageReader reader(QStringLiteral(":/icons/vantrel-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
    // Qt asks the accessibility factory installed last first: the fields'
    // own goes in before the shell's, which wraps it while a box is open.
    installEditAccessible();
    installShellServices();

    // The about window is made at its first showing (ShowAboutWindow).
    try {
        // On a worker, while the window is being built.
        TForm1::measureLabelsEmptyAtStart();
        Form1 = new TForm1;
    } catch (...) {
        return reportStartupFailure(std::current_exception(), QStringLiteral("creating the main window"));
    }

    showMainWindow(Form1);
    const int code = QApplication::exec();

    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
    return code;
}
