// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// A tiny program on the shell, for what ends a process and for the boxes on
// a real display: the tests run it and watch it. Mode by argument: exit-now,
// sigterm, sighup, sigterm-taken-over, close; info-box TEXT and error-box TEXT show the box over
// the main window, print "dismissed" once it is gone and end the loop;
// separator prints the decimal separator read from the environment's locale.
#include "shell/boxes/MessageBoxes.h"
#include "shell/commands/CommandBoundary.h"
#include "shell/lifetime/DecimalSeparator.h"
#include "shell/lifetime/EndRequests.h"
#include "shell/lifetime/ExitNow.h"
#include "shell/lifetime/Lifetime.h"
#include "shell/lifetime/ShellServices.h"
#include "core/Score.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

#include <csignal>
#include <cstdio>

#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installShellServices();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == "separator") {
        readDecimalSeparator();
        std::printf("%c\n", DecimalSeparator());
        return 0;
    }

    auto *main = new QMainWindow;
    setMainWindow(main);
    auto *about = new QDialog(main);
    main->show();
    about->show();

    QMetaObject::invokeMethod(
        &app,
        [&] {
            if (mode == "exit-now")
                runCommand([] { ExitNow(); });
            else if (mode == "sigterm")
                std::raise(SIGTERM);
            else if (mode == "sighup")
                std::raise(SIGHUP);
            else if (mode == "sigterm-taken-over") {
                // As a platform's console handler does (linuxfb's): one of
                // its own, which ends with 1; the program takes it back.
                std::signal(SIGTERM, [](int) { _exit(1); });
                installEndSignals();
                std::raise(SIGTERM);
            } else if (mode == "close")
                CloseMainWindow();
            else if (mode == "info-box" || mode == "error-box") {
                const QString text = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
                if (mode == "info-box")
                    ShowInfoBox(text);
                else
                    ShowError(text);
                std::puts("dismissed");
                std::fflush(stdout);
                CloseMainWindow();
            }
        },
        Qt::QueuedConnection);
    // Reached only if the end above lets later events through.
    QMetaObject::invokeMethod(
        &app,
        [] {
            std::puts("later event");
            std::fflush(stdout);
        },
        Qt::QueuedConnection);

    const int code = QApplication::exec();
    std::printf("loop ended with %d\n", code);
    delete about;
    delete main;
    return code;
}
