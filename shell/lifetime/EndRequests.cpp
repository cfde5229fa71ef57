// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The end requests from outside. SIGTERM and SIGHUP end the process in the
// handler itself: _exit is safe there, so a request is served at any moment,
// also while the main thread waits for something that does not come (a
// display, a bus). The program keeps nothing, so nothing is lost; stdio is
// not flushed, since the thread the signal interrupts may hold its lock.
#include "shell/lifetime/EndRequests.h"

#include "shell/lifetime/ExitNow.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <signal.h>
#include <unistd.h>

namespace {

void onEndSignal(int) { _exit(0); }

}  // namespace

void installEndSignals()
{
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

void exitOnEndRequests()
{
    // Logging off or shutting down: agree without asking and go at once.
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, QCoreApplication::instance(),
        [](QSessionManager &) { ExitNow(); }, Qt::DirectConnection);
    installEndSignals();
}
