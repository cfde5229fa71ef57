#pragma once
// What the controls draw with: one-pixel edges that stay one logical pixel
// at any device pixel ratio, and the width of a text drawn on one line.

#include <QString>

class QColor;
class QFontMetrics;
class QPainter;
class QRect;

// The part of `line` that can reach the edge of the widest window; a long
// line is measured and drawn only that far.
QString reachingPart(const QFontMetrics &fm, const QString &line);

// The width of a text drawn on a single line, its mnemonic marks already
// removed: line breaks count as blanks, as Qt::TextSingleLine draws them.
int singleLineWidth(const QFontMetrics &fm, QString shown);

// A one-pixel line drawn as a filled rectangle; nothing when empty.
void edge(QPainter &p, int x, int y, int w, int h, const QColor &c);

// A one-pixel frame round `r`: top and left in one colour, bottom and right
// in the other.
void bevel(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight);
