// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The text of a box that does not fit on the screen: it scrolls inside the
// box, read-only and selectable, and copying gives the text as it was given.
//
// The view lays out only what it shows, so that a megabyte of text opens as
// fast as a line. Qt lays out a paragraph as a whole, which for one long
// paragraph costs far more than its share (a megabyte without blanks took
// half a minute), and every paragraph costs a block even when unseen. So the
// text goes into the view in pieces of at most kPieceLength characters: line
// breaks inside a piece stay line breaks within one block, and a line longer
// than a piece is cut into pieces after a blank where there is one, else
// where a character as the user sees it ends (a letter keeps its accents, a
// flag or a joined emoji stays whole). Each piece reads in the direction of
// the whole text and opens again the direction controls (an override, an
// isolate) open where it was cut, so it shows as it would in the whole line.
// Those cuts show as line ends; copying removes them and what they add.

#include <QPlainTextEdit>
#include <QString>

#include <vector>

class ScrollingText : public QPlainTextEdit {
public:
    // `text` is what the view shows and what copying gives; it is drawn as
    // an input field draws it (see drawnAsInAField).
    explicit ScrollingText(const QString &text, QWidget *parent = nullptr);

    // The text as given.
    QString text() const { return m_text; }

    // The height the text needs at `width` pixels in the view's font, or
    // `limit` when it needs more; measures no further than that.
    int heightFor(int width, int limit) const;

    static constexpr qsizetype kPieceLength = 4096;

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    // The index in the text of a position in the view's document.
    qsizetype textIndex(int position) const;

    QString m_text;
    struct Cut {
        qsizetype at;  // document position of the block end added
        qsizetype length;  // characters added there: the block end and the
            // controls opened again
        qsizetype insertedBefore;  // characters added by the cuts before
    };
    std::vector<Cut> m_cuts;
};
