// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The real main window with the about window open, ended by one of its own
// controls: "n4" chooses the menu item Выход, "bitbtn7" presses the Выход
// button. Prints "loop ended with N" if the event loop runs out, and "later
// event" if an event queued after the command is still handled.
#include "shell/lifetime/Lifetime.h"
#include "shell/lifetime/ShellServices.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installShellServices();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    Form1 = new TForm1;
    AboutBox = new TAboutBox(Form1);
    showMainWindow(Form1);
    AboutBox->show();

    QMetaObject::invokeMethod(
        &app,
        [&] {
            if (mode == "n4")
                Form1->N4->trigger();
            else if (mode == "bitbtn7")
                Form1->BitBtn7->click();
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &app,
        [] {
            std::puts("later event");
            std::fflush(stdout);
        },
        Qt::QueuedConnection);

    const int code = QApplication::exec();
    std::printf("loop ended with %d\n", code);
    std::fflush(stdout);
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
    return code;
}
