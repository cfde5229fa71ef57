// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// A text longer than TEdit::kLongText: the field draws a window of it around
// the caret itself and places the mouse in that window, so that the cost of a
// paint does not grow with the text. A short text is left to QLineEdit.
#include "ui/Edit.h"

#include "shell/text/FieldText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>

namespace {

// Lays `text` out on one line, left to right, as a field draws it.
void layOutLine(QTextLayout &layout, const QString &text, const QFont &font)
{
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

}  // namespace

QString TEdit::shownPart(qsizetype first) const
{
    // As Qt shows a text: control characters and line breaks as spaces.
    QString part = text().mid(first, kShownWindow);
    std::replace_if(part.begin(), part.end(), drawnAsBlankInAField, QChar(u' '));
    return part;
}

QRect TEdit::lineRect() const
{
    // QLineEdit's own measures: the contents less the text margins, 2 pixels
    // in on each side, one line high in the middle.
    constexpr int kHorizontalMargin = 2;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int height = fontMetrics().height();
    return {r.x() + kHorizontalMargin, r.y() + (r.height() - height + 1) / 2,
            r.width() - 2 * kHorizontalMargin, height};
}

void TEdit::layOutWindow(QTextLayout &layout)
{
    const QString &shown = text();
    const qsizetype caret = cursorPosition();
    const int width = lineRect().width();
    const auto layOut = [&](qsizetype first) { layOutLine(layout, shownPart(first), font()); };
    const auto x = [&](qsizetype i) { return qRound(layout.lineAt(0).cursorToX(int(i))); };

    // The window follows the caret, keeping the view where it was when the
    // two windows overlap.
    m_first = std::min(m_first, shown.size());
    layOut(m_first);
    const bool nearEdge =
        caret > m_first + kShownWindow * 3 / 4 || (m_first > 0 && caret < m_first + kShownWindow / 4);
    if (caret < m_first || nearEdge) {
        qsizetype first = std::max<qsizetype>(0, caret - kShownWindow / 2);
        if (first > 0 && first < shown.size() && shown[first].isLowSurrogate())
            --first;
        const qsizetype before = m_first;
        if (first >= before && first <= before + layout.text().size()) {
            m_hscroll -= x(first - before);
            layOut(first);
        } else {
            layOut(first);
            if (before >= first && before <= first + layout.text().size())
                m_hscroll += x(before - first);
            else  // a jump: the caret goes to the edge it came from
                m_hscroll = caret >= before ? std::numeric_limits<int>::min() / 2
                                            : std::numeric_limits<int>::max() / 2;
        }
        m_first = first;
    }
    // QLineEdit's own scrolling, within the window: the caret stays in view,
    // and the text's end, once in the window, at the right edge.
    const int cix = x(caret - m_first);
    const int widthUsed = qRound(layout.lineAt(0).naturalTextWidth()) + 1;
    const bool windowReachesEnd = m_first + layout.text().size() >= shown.size();
    if (cix - m_hscroll >= width)
        m_hscroll = cix - width + 1;
    else if (cix - m_hscroll < 0)
        m_hscroll = cix;
    else if (windowReachesEnd && widthUsed - m_hscroll < width)
        m_hscroll = widthUsed - width + 1;
    if (m_first == 0)
        m_hscroll = std::max(0, m_hscroll);
    m_paintedLength = layout.text().size();
}

void TEdit::paintLong()
{
    QPainter p(this);
    const QPalette &pal = palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect r = lineRect();
    p.setClipRect(
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins()));

    QTextLayout layout;
    layOutWindow(layout);
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const qsizetype from = std::max<qsizetype>(selectionStart() - m_first, 0);
        const qsizetype to = std::min<qsizetype>(selectionEnd() - m_first, layout.text().size());
        if (to > from) {
            QTextLayout::FormatRange range;
            range.start = int(from);
            range.length = int(to - from);
            range.format.setBackground(pal.brush(QPalette::Highlight));
            range.format.setForeground(pal.brush(QPalette::HighlightedText));
            selections << range;
        }
    }
    p.setPen(pal.color(QPalette::Text));
    const QPoint topLeft = r.topLeft() - QPoint(m_hscroll, 0);
    layout.draw(&p, topLeft, selections, r);
    if (hasFocus()) {
        const int caret = int(cursorPosition() - m_first);
        layout.drawCursor(&p, topLeft, caret,
                          style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    }
}

int TEdit::positionAt(const QPoint &point)
{
    if (!m_long)
        return cursorPositionAt(point);
    QTextLayout layout;
    layOutLine(layout, shownPart(m_first), font());
    const int inWindow = layout.lineAt(0).xToCursor(point.x() - lineRect().left() + m_hscroll);
    return int(std::min<qsizetype>(m_first + inWindow, text().size()));
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    if (m_long && event->button() == Qt::MiddleButton) {
        // Where the selection's paste on release goes, as Qt places it.
        setCursorPosition(positionAt(event->position().toPoint()));
        event->accept();
        return;
    }
    if (!m_long || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int at = positionAt(event->position().toPoint());
    if (event->modifiers() & Qt::ShiftModifier) {
        const int anchor = hasSelectedText()
            ? (cursorPosition() == selectionStart() ? selectionEnd() : selectionStart())
            : cursorPosition();
        m_anchor = anchor;
        setSelection(anchor, at - anchor);
    } else {
        m_anchor = at;
        setCursorPosition(at);
    }
    event->accept();
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_long || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const int at = positionAt(event->position().toPoint());
    setSelection(m_anchor, at - m_anchor);
    event->accept();
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_long || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer, found in the window in view.
    const QString window = shownPart(m_first);
    const int at = positionAt(event->position().toPoint()) - int(m_first);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, window);
    words.setPosition(at);
    const qsizetype start =
        words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
        ? at
        : std::max<qsizetype>(words.toPreviousBoundary(), 0);
    words.setPosition(start);
    const qsizetype end = words.toNextBoundary();
    m_anchor = int(m_first + start);
    setSelection(int(m_first + start), int((end < 0 ? window.size() : end) - start));
    event->accept();
}
