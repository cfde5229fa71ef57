#include "shell/ScrollingText.h"

#include "shell/FieldText.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A line break shorter than this from the last block end stays inside the
// block, so that many short lines share a block.
constexpr qsizetype kShortestBlock = 256;
// A cut goes after the last blank among this many characters before it, or,
// when there is none, at the piece's end.
constexpr qsizetype kBlankSearch = 256;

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
    QPalette pal = palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    setPalette(pal);
    document()->setDocumentMargin(0);

    const QString shown = drawnAsInAField(text);
    QString pieces;
    pieces.reserve(shown.size() + shown.size() / kPieceLength + 1);
    qsizetype blockStart = 0;  // in `shown`
    qsizetype lastBlank = -1;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        if (c == u'\n') {
            if (i - blockStart >= kShortestBlock) {
                pieces += u'\n';  // a block of its own
                blockStart = i + 1;
            } else {
                pieces += QChar(QChar::LineSeparator);  // a line within the block
            }
            continue;
        }
        if (i - blockStart == kPieceLength) {
            // The piece is full: cut before `c`, or after a blank not long
            // before it, and never between the halves of a surrogate pair.
            qsizetype cutBefore =
                lastBlank >= blockStart && i - lastBlank <= kBlankSearch ? lastBlank + 1 : i;
            if (cutBefore == i && c.isLowSurrogate())
                --cutBefore;
            const qsizetype at = cutBefore + qsizetype(m_cuts.size());
            pieces.insert(at, u'\n');
            m_cuts.push_back(int(at));
            blockStart = cutBefore;
        }
        pieces += c;
        if (c == u' ')
            lastBlank = i;
    }
    setPlainText(pieces);
}

qsizetype ScrollingText::textIndex(int position) const
{
    const auto before = std::lower_bound(m_cuts.begin(), m_cuts.end(), position) - m_cuts.begin();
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
    return int(std::ceil(height));
}
