// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/text/CaptionText.h"

#include "shell/text/BidiText.h"

#include <QTextBoundaryFinder>

namespace {

// The last place at or before `limit` where a character as the user sees it
// (a letter with its accents, a flag, a joined emoji) ends.
qsizetype graphemeEndAtOrBefore(const QString &text, qsizetype limit)
{
    // A grapheme depends on the few characters around it only; a window a
    // little past the limit settles it without reading the whole text.
    constexpr qsizetype kLookAhead = 32;
    const qsizetype length = std::min(text.size(), limit + kLookAhead);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), length);
    finder.setPosition(limit);
    if (finder.isAtBoundary())
        return limit;
    const qsizetype before = finder.toPreviousBoundary();
    // One grapheme longer than the whole limit: cut it between code points.
    if (before <= 0)
        return text[limit].isLowSurrogate() ? limit - 1 : limit;
    return before;
}

}  // namespace

QString captionForWindowSystem(const QString &caption)
{
    QString shown = caption;
    if (shown.size() > kLongestCaption) {
        shown.truncate(graphemeEndAtOrBefore(caption, kLongestCaption));
        shown += QChar(0x2026);  // …
    }
    shown = isolated(shown);
    return shown.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}
