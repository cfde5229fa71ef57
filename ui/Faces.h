// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The faces the windows were laid out with, and the installed faces that
// draw them here.

#include <QFont>
#include <QString>

// A face the layout asks for by its old name, and the desktop's face drawn in
// its place. Debian's Liberation faces share the advance widths of those
// faces, so every text keeps the width the layout was drawn for. The hint
// picks a face of the same kind should the installed face be missing too.
struct FaceMapping {
    const char *design;
    const char *installed;
    QFont::StyleHint hint;
};

inline constexpr FaceMapping kFaceMappings[] = {
    {"MS Sans Serif", "Liberation Sans", QFont::SansSerif},
    {"Courier", "Liberation Mono", QFont::TypeWriter},
    {"Courier New", "Liberation Mono", QFont::TypeWriter},
    {"Times New Roman", "Liberation Serif", QFont::Serif},
};

// The row of a design face; null for a name the table does not know.
const FaceMapping *faceMapping(const QString &designFace);

// The font of a control, asked for by its design face: the font names the
// installed face, so that Qt goes straight to it rather than searching
// fontconfig's fallbacks for a face that is not there. A name the table does
// not know is asked for as it is. Sizes are character heights in pixels (the
// em size), not point sizes.
QFont controlFont(const QString &designFace, int pixelSize, bool bold);

// What a start here lacks to draw its texts, in one line for stderr; empty
// when every installed face of the table is there. With no font at all Qt
// draws every text as empty boxes; with one face missing another stands in.
// Call once a QGuiApplication exists.
QString missingFaces();
