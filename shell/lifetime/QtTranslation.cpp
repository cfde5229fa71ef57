// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/lifetime/QtTranslation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Why the file cannot be read, or 0 when it can.
int readError(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    char byte;
    const int error = ::read(fd, &byte, 1) < 0 ? errno : 0;
    ::close(fd);
    return error;
}

}  // namespace

QtCatalogue installQtTranslation(const QString &folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"), from)) {
        QCoreApplication::installTranslator(translator);
        return QtCatalogue::Installed;
    }
    delete translator;
    // QTranslator says only that it failed: a catalogue that is there but
    // could not be opened (no file descriptor left, no permission) is not
    // a missing one.
    const QString path = from + QStringLiteral("/qtbase_ru.qm");
    if (QFile::exists(path)) {
        if (const int error = readError(path)) {
            std::fprintf(stderr, "vantrel: cannot read Qt's Russian catalogue %s: %s\n",
                         QFile::encodeName(path).constData(), std::strerror(error));
            return QtCatalogue::Unreadable;
        }
    }
    std::fprintf(stderr,
                 "vantrel: Qt's Russian catalogue qtbase_ru is not in %s; Qt's own words stay English\n",
                 from.toUtf8().constData());
    return QtCatalogue::Missing;
}
