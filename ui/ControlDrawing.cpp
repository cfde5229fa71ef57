// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/ControlDrawing.h"

#include <QColor>
#include <QPainter>
#include <QRect>

// Draws control edges as filled rectangles, with bevel() building a frame from four edge() fills.
void edge(QPainter &p, int x, int y, int w, int h, const QColor &c)
{
    if (w > 0 && h > 0)
        p.fillRect(QRect(x, y, w, h), c);
}

void bevel(QPainter &p, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    // Stops one pixel short, so a 10-wide frame leaves its top-right corner to bottomRight.
    edge(p, r.left(), r.top(), r.width() - 1, 1, topLeft);
    edge(p, r.left(), r.top(), 1, r.height() - 1, topLeft);
    edge(p, r.left(), r.bottom(), r.width(), 1, bottomRight);
    edge(p, r.right(), r.top(), 1, r.height(), bottomRight);
}
