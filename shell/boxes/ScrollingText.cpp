// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/boxes/ScrollingText.h"

#include "shell/text/BidiText.h"
#include "shell/text/FieldText.h"
#include "shell/text/Rounding.h"
#include "shell/desktop/KeptPalette.h"

#include <QMimeData>
#include <QTextBoundaryFinder>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

// A line break shorter than this from the last block end stays inside the
// block, so that many short lines share a block.
constexpr qsizetype kShortestBlock = 256;
// A cut goes after the last blank among this many characters before it, or,
// when there is none, at the piece's end.
constexpr qsizetype kBlankSearch = 256;

}  // namespace

namespace {

bool isRegionalIndicatorEnd(const QString &text, qsizetype end)
{
    if (end < 2 || !text[end - 1].isLowSurrogate() || !text[end - 2].isHighSurrogate())
        return false;
    const char32_t u = QChar::surrogateToUcs4(text[end - 2], text[end - 1]);
    return u >= 0x1F1E6 && u <= 0x1F1FF;
}

// Where a grapheme (a letter with its accents, a flag, an emoji joined of
// several) ends at or before index `i` of `text`, no earlier than `from`:
// `i` when it is such a place. Graphemes depend on a few characters around
// them, so the finder reads a short stretch round `i`, reaching back over a
// run of flag halves, whose pairing counts from the run's start. Where the
// grapheme holding `i` began further back than that, or before `from`, it
// is longer than a piece can be: the answer is `i` all the same, or the
// code point before it.
qsizetype graphemeEndAtOrBefore(const QString &text, qsizetype from, qsizetype i)
{
    constexpr qsizetype kLookBehind = 64;
    constexpr qsizetype kLookAhead = 32;
    qsizetype start = std::max(from, i - kLookBehind);
    if (start > from && text[start].isLowSurrogate())
        --start;
    while (start > from && isRegionalIndicatorEnd(text, start))
        start -= 2;
    const qsizetype length = std::min(text.size(), i + kLookAhead) - start;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + start, length);
    finder.setPosition(i - start);
    if (finder.isAtBoundary())
        return i;
    const qsizetype before = finder.toPreviousBoundary();
    if (before > 0)
        return start + before;
    return text[i].isLowSurrogate() ? i - 1 : i;
}

// Where a full piece ending before `i` is cut: after a blank not long before
// it, where a grapheme ends there too, else at the last grapheme end before
// `i`.
qsizetype cutPlace(const QString &text, qsizetype pieceStart, qsizetype i, qsizetype lastBlank)
{
    if (lastBlank >= pieceStart && i - lastBlank <= kBlankSearch
        && graphemeEndAtOrBefore(text, pieceStart, lastBlank + 1) == lastBlank + 1)
        return lastBlank + 1;
    return graphemeEndAtOrBefore(text, pieceStart, i);
}

}  // namespace

ScrollingText::ScrollingText(const QString &text, QWidget *parent) : QPlainTextEdit(parent), m_text(text)
{
    setObjectName("ScrollingText");
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The OK button keeps the keyboard; a click here is for selecting.
    setFocusPolicy(Qt::ClickFocus);
    keepPalette(this, [](QPalette &pal) { pal.setColor(QPalette::Base, pal.color(QPalette::Window)); });
    document()->setDocumentMargin(0);

    const QString shown = drawnAsInAField(text);
    // Every piece reads in the direction of the whole text, as the text
    // reads in a box that does not scroll, whatever its own first letter.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    document()->setDefaultTextOption(option);

    QString pieces;
    pieces.reserve(shown.size() + shown.size() / kPieceLength + 1);
    qsizetype blockStart = 0;  // in `shown`
    qsizetype lastBlank = -1;
    qsizetype inserted = 0;  // characters in `pieces` that are not in `shown`
    // The direction controls open where the piece is cut, so that the next
    // piece opens them again: a piece is laid out as a paragraph of its own.
    OpenDirectionControls open;
    OpenDirectionControls openAfterBlank;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        if (c == u'\n') {
            if (i - blockStart >= kShortestBlock) {
                pieces += u'\n';  // a block of its own
                blockStart = i + 1;
            } else {
                pieces += QChar(QChar::LineSeparator);  // a line within the block
            }
            open.feed(c);
            continue;
        }
        if (i - blockStart == kPieceLength) {
            const qsizetype cutBefore = cutPlace(shown, blockStart, i, lastBlank);
            // The controls open at the cut: those after the blank, or those
            // here, since a grapheme holds no direction control.
            const OpenDirectionControls &state = cutBefore == lastBlank + 1 ? openAfterBlank : open;
            const QString cut = QStringLiteral("\n") + state.reopening();
            const qsizetype at = cutBefore + inserted;
            pieces.insert(at, cut);
            m_cuts.push_back({at, cut.size(), inserted});
            inserted += cut.size();
            blockStart = cutBefore;
        }
        pieces += c;
        open.feed(c);
        if (c == u' ') {
            lastBlank = i;
            if (!open.empty() || !openAfterBlank.empty())
                openAfterBlank = open;
        }
    }
    setPlainText(pieces);
}

qsizetype ScrollingText::textIndex(int position) const
{
    // The characters inserted before `position`; a cut that holds it
    // counts up to it.
    const auto next = std::lower_bound(m_cuts.begin(), m_cuts.end(), position,
                                       [](const Cut &c, int p) { return c.at < p; });
    if (next == m_cuts.begin())
        return std::clamp<qsizetype>(position, 0, m_text.size());
    const Cut &cut = *std::prev(next);
    const qsizetype before = cut.insertedBefore + std::min(cut.length, position - cut.at);
    return std::clamp<qsizetype>(position - before, 0, m_text.size());
}

QMimeData *ScrollingText::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const qsizetype from = textIndex(cursor.selectionStart());
    const qsizetype to = textIndex(cursor.selectionEnd());
    auto *data = new QMimeData;
    data->setText(m_text.mid(from, to - from));
    return data;
}

int ScrollingText::heightFor(int width, int limit) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal height = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
            if (height > limit)
                break;
        }
        layout.endLayout();
        if (height > limit)
            return limit;
    }
    return int(roundedUp(height));
}
