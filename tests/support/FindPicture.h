// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Where a small picture stands in a screenshot of a control.

#include <QImage>
#include <QPoint>

// Where `part` lies pixel for pixel inside `whole` (transparent pixels of
// `part` match anything), or (-1, -1).
inline QPoint find(const QImage &whole, const QImage &part)
{
    const QImage a = whole.convertToFormat(QImage::Format_ARGB32);
    const QImage b = part.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y + b.height() <= a.height(); ++y)
        for (int x = 0; x + b.width() <= a.width(); ++x) {
            bool same = true;
            for (int j = 0; j < b.height() && same; ++j)
                for (int i = 0; i < b.width() && same; ++i) {
                    const QRgb p = b.pixel(i, j);
                    if (qAlpha(p) != 0 && (a.pixel(x + i, y + j) & 0xffffff) != (p & 0xffffff))
                        same = false;
                }
            if (same)
                return {x, y};
        }
    return {-1, -1};
}
