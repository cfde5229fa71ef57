// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/Faces.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

const FaceMapping *faceMapping(const QString &designFace)
{
    // The comparison is case-sensitive: "courier" matches no row.
    for (const FaceMapping &m : kFaceMappings)
        if (designFace == QLatin1String(m.design))
            return &m;
    return nullptr;
}

QFont controlFont(const QString &designFace, int pixelSize, bool bold)
{
    const FaceMapping *m = faceMapping(designFace);
    QFont font(m ? QString::fromLatin1(m->installed) : designFace);
    font.setStyleHint(m ? m->hint : QFont::AnyStyle);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Whole-pixel advances, as the old desktop measured its labels.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QString missingFaces()
{
    // Qt lists its generic families (Sans Serif...) even with no font at
    // all: ask whether the window's own font has the letters it shows.
    const QFontMetrics drawn(controlFont(QStringLiteral("MS Sans Serif"), 11, false));
    if (!drawn.inFont(QChar(u'A')) || !drawn.inFont(QChar(u'Ж'))) {
        const QString config = qEnvironmentVariableIsSet("FONTCONFIG_FILE")
            ? QStringLiteral("the configuration FONTCONFIG_FILE names (%1)")
                  .arg(qEnvironmentVariable("FONTCONFIG_FILE"))
            : QStringLiteral("fontconfig's configuration");
        return QStringLiteral(
                   "no font with Latin and Cyrillic letters is found through %1; every text is drawn "
                   "as empty boxes")
            .arg(config);
    }
    const QStringList families = QFontDatabase::families();
    QStringList missing;
    for (const FaceMapping &m : kFaceMappings) {
        const QString face = QString::fromLatin1(m.installed);
        if (!families.contains(face) && !missing.contains(face))
            missing << face;
    }
    if (missing.isEmpty())
        return {};
    return QStringLiteral("the faces %1 are not installed (Debian: fonts-liberation2); others stand in, and "
                          "texts may not fit their places")
        .arg(missing.join(QStringLiteral(", ")));
}
