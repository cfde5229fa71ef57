#pragma once
// Whether a line shows some of its characters in reading order, as a
// painter lays the line out (left to right, as every window here draws).

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <limits>
#include <vector>

// The places, left to right, of the characters at `indices` of `line` in
// `font`: ascending when they read in order.
inline std::vector<qreal> placesOf(const QString &line, const QFont &font,
                                   const std::vector<qsizetype> &indices)
{
    QTextLayout layout(line, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    layout.endLayout();
    std::vector<qreal> places;
    for (const qsizetype i : indices)
        places.push_back(l.cursorToX(int(i)));
    return places;
}

// Whether the program's words, the first `before` and the last `after`
// characters of `line`, stand in reading order: each one right of the one
// before it, and the user's text between them all in between.
inline bool programWordsReadInOrder(const QString &line, const QFont &font, qsizetype before, qsizetype after)
{
    const qsizetype userEnd = line.size() - after;
    std::vector<qsizetype> indices;
    for (qsizetype i = 0; i < line.size(); ++i)
        indices.push_back(i);
    const std::vector<qreal> x = placesOf(line, font, indices);
    constexpr qreal inf = std::numeric_limits<qreal>::infinity();
    qreal last = -inf;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (i >= before && i < userEnd)
            continue;
        if (!(x[i] > last))
            return false;
        last = x[i];
    }
    const qreal lo = before > 0 ? x[before - 1] : -inf;
    const qreal hi = after > 0 ? x[userEnd] : inf;
    for (qsizetype i = before; i < userEnd; ++i)
        if (!(x[i] > lo && x[i] <= hi + 0.5))
            return false;
    return true;
}
