// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/text/TextFit.h"

#include "shell/text/Rounding.h"

#include <QString>

#include <algorithm>

namespace {

// Ink is measured this many characters at a time.
constexpr qsizetype kPiece = 256;

// Lines that `ink` pixels need at `lineWidth` pixels a line; at least one.
qint64 linesFor(qreal ink, int lineWidth) { return std::max<qint64>(1, qint64(roundedUp(ink / lineWidth))); }

}  // namespace

int narrowestAdvance(const QFontMetrics &fm)
{
    int narrowest = fm.horizontalAdvance(QLatin1Char('!'));
    for (char16_t c = u'"'; c <= u'~'; ++c)
        narrowest = std::min(narrowest, fm.horizontalAdvance(QChar(c)));
    return std::max(1, narrowest);
}

bool surelyTooLarge(const QFontMetrics &fm, QStringView text, int lineWidth, int maxLines)
{
    if (text.isEmpty())
        return maxLines < 1;
    if (lineWidth < 1 || maxLines < 1)
        return true;
    // Nothing worth showing is narrower than a pixel.
    if (text.size() > qint64(lineWidth) * maxLines)
        return true;
    // Why the character bound holds for a text that fits: a wrapped line
    // of printable ASCII holds at most lineWidth / narrowest of them, so
    // maxLines lines hold at most `most` non-blank characters of the kind a
    // score or a name is typed in. What it lets through costs a layout of
    // at most `most` characters (plus blanks, which shape as one run each).
    const qint64 most = qint64(lineWidth / narrowestAdvance(fm)) * maxLines;
    qint64 inked = 0;  // characters other than blanks and line feeds
    qint64 lines = 0;  // of the paragraphs before this one
    qreal ink = 0;  // of this paragraph
    QString piece;
    piece.reserve(kPiece + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n') {
            ink += fm.horizontalAdvance(piece);
            piece.clear();
            lines += linesFor(ink, lineWidth);
            ink = 0;
            if (lines > maxLines)
                return true;
            continue;
        }
        if (c != u' ') {
            piece += c;
            if (++inked > most)
                return true;
        }
        if (piece.size() >= kPiece && !c.isHighSurrogate()) {
            ink += fm.horizontalAdvance(piece);
            piece.clear();
            if (lines + linesFor(ink, lineWidth) > maxLines)
                return true;
        }
    }
    ink += fm.horizontalAdvance(piece);
    return lines + linesFor(ink, lineWidth) > maxLines;
}
