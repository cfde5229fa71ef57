#include "ui/Faces.h"

#include <QGuiApplication>

const FaceMapping *faceMapping(const QString &designFace)
{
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

DefaultFontScope::DefaultFontScope(const QFont &font) : m_saved(QGuiApplication::font())
{
    // QGuiApplication's, not QApplication's: no widget is told, and none
    // needs to be, since every widget made meanwhile takes its parent's font.
    QGuiApplication::setFont(font);
}

DefaultFontScope::~DefaultFontScope() { QGuiApplication::setFont(m_saved); }
