// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/lifetime/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

bool installQtTranslation(const QString &folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"), from)) {
        delete translator;
        std::fprintf(stderr,
                     "vantrel: Qt's Russian catalogue qtbase_ru is not in %s; Qt's own words stay English\n",
                     from.toUtf8().constData());
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
