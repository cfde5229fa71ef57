// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// What a call wrote on stderr, read back from a file that stood in for file
// descriptor 2 meanwhile. It needs two descriptors of its own while the call
// runs.

#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

template <typename F>
QStringList stderrOf(F call)
{
    QTemporaryFile capture;
    if (!capture.open())
        qFatal("no temporary file");
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(capture.handle(), 2);
    call();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    capture.seek(0);
    return QString::fromUtf8(capture.readAll()).split('\n', Qt::SkipEmptyParts);
}
