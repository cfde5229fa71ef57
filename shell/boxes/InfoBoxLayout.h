// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The information box's layout: where its text, its button and the box go
// for a text in a font on a screen. Measures only; no widget is made.

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QFontMetrics;

// How the box draws its text: "&" marks, tabs expanded.
inline constexpr int kInfoTextFlags = Qt::TextShowMnemonic | Qt::TextExpandTabs;

// Where everything of the information box goes, in pixels.
struct InfoBoxGeometry {
    int averageLetterWidth = 0;  // u: the 52 letters A-Z, a-z, divided by 52
    int lineHeight = 0;  // v: the font's line height
    QStringList lines;  // the text as wrapped, markers still in
    QRect text;  // in the client area
    QRect button;  // in the client area
    QRect box;  // the client area, placed so that the box with its
        // frame is centred on the screen
    QRect screen;
    QRect available;  // the screen's available area
    QMargins frame;  // the window manager's, round the client area
    QSize maxText;  // the largest text area that keeps the box in its room
    bool scrolls = false;  // the text does not fit: it scrolls in `text`
};

// Lays the information box out for `text`, as it is drawn (drawnAsInAField),
// in the font of `metrics`, centred on `screen` (a screen's geometry) and
// inside `available` (its available area), `frame` (the window manager's)
// included. A text that does not fit gets a scrolling text area as tall as
// the room allows, and no `lines`.
InfoBoxGeometry infoBoxGeometry(const QFontMetrics &metrics, const QString &text, const QRect &screen,
                                const QRect &available, const QMargins &frame = {});

// The scrolling text area made `height` pixels tall (within one line and
// maxText), for a text that needs less than all of the room.
void setScrollingHeight(InfoBoxGeometry &g, int height);
