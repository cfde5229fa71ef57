// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// What the controls draw their edges with: one-pixel lines that stay one
// logical pixel at any device pixel ratio. How far a line of text is drawn
// is in ui/TextCut.h.

class QColor;
class QPainter;
class QRect;

// A one-pixel line drawn as a filled rectangle; nothing when empty.
void edge(QPainter &p, int x, int y, int w, int h, const QColor &c);

// A one-pixel frame round `r`: top and left in one colour, bottom and right
// in the other.
void bevel(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight);
