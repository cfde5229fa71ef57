// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "tests/support/Installed.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTest>

// Looks up faces and Qt catalogues on the running system and turns a missing one into a message
// for the test to fail with, an empty string meaning success.
QString missingFace(const QString &family, const QString &package)
{
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return {};
    return QStringLiteral("the face \"%1\" is not installed: install the Debian package %2")
        .arg(family, package);
}

QString missingQtCatalogue(const QString &catalogue, const QString &package)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // For a catalogue "qt_de" this looks for "qt_de.qm" directly in the folder.
    if (QFileInfo::exists(folder + '/' + catalogue + ".qm"))
        return {};
    return QStringLiteral("Qt's catalogue %1 is not in %2: install the Debian package %3")
        .arg(catalogue, folder, package);
}

void verifyProgramFacesInstalled()
{
    for (const char *face : {"Liberation Sans", "Liberation Serif", "Liberation Mono"}) {
        const QString missing = missingFace(face, "fonts-liberation2");
        // A failure returns from here at once, so only the first missing face is reported.
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
}
