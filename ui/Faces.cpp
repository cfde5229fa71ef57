/*
 * A control's font is built from one row of a small table: controlFont() takes both the face and
 * the style hint from what faceMapping() finds.
 */
#include "ui/Faces.h"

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
