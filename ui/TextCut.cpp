// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/TextCut.h"

#include "shell/text/TextFit.h"
#include "ui/WindowLimit.h"

#include <QFontMetrics>

#include <algorithm>

// No window is wider than X11 allows, so a line never shows more than the
// characters that reach that far. A pasted megabyte is measured and drawn
// only that far: laying it all out took a tenth of a second at
// every repaint. Nor more characters than that width holds of the font's
// narrowest: accents, which take no room, would otherwise be measured by
// the megabyte (a letter with a million of them took 17 s to show).
QString reachingPart(const QFontMetrics &fm, const QString &line)
{
    // The narrowest is no wider than the widest advance of the face, which
    // its header gives: a line that short is never cut for it, and the
    // labels of a window are measured without a glyph of every letter.
    if (line.size() <= 1024 && line.size() <= kX11WindowLimit / std::max(1, fm.maxWidth()))
        return line;
    qsizetype most = std::max(1, kX11WindowLimit / narrowestAdvance(fm));
    if (most < line.size()) {
        most += line[most - 1].isHighSurrogate() ? 1 : 0;
        if (most < line.size())
            return reachingPart(fm, line.left(most));
    }
    for (qsizetype n = 1024; n < line.size(); n *= 2) {
        const qsizetype cut = line[n - 1].isHighSurrogate() ? n + 1 : n;
        const QString part = line.left(cut);
        if (fm.horizontalAdvance(part) >= kX11WindowLimit)
            return part;
    }
    return line;
}

int singleLineWidth(const QFontMetrics &fm, QString shown)
{
    shown.replace(u'\n', u' ').replace(u'\r', u' ');
    return fm.horizontalAdvance(reachingPart(fm, shown));
}
