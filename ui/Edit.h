// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The input field the windows are built from. It paints its own edge, so
// that its look follows from its own rules and not from the Qt style.

#include <QClipboard>
#include <QLineEdit>
#include <QTextLayout>

class QAction;
class QMenu;

// A single-line input field, 21 pixels high, in a sunken edge. Focus from the
// keyboard selects the whole text so that typing replaces it; a click puts
// the caret there.
//
// A field takes text of any length, but Qt lays its whole line out at every
// change and keeps that layout, about 36 bytes a character: a pasted 16 MB
// grew the program by 617 MB and took a second each key. A text longer than
// kLongText is held by Qt with its echo off, so that Qt lays out nothing;
// the field draws it itself, a window of at most kShownWindow characters
// around the caret, places a click in that window, and does itself what Qt
// does with the layout or not at all without echo: the moves by character
// and word, deleting, copying and undoing (EditLongEditing.cpp). Its cost
// then grows with the text alone.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    static constexpr qsizetype kLongText = 4096;
    static constexpr qsizetype kShownWindow = 1024;

    // How many characters the last paint laid out.
    qsizetype paintedLength() const { return m_paintedLength; }

    // Whether the field holds a long text, which it draws and edits itself.
    bool isLong() const { return m_long; }
    // The first character of the window of a long text in view.
    qsizetype shownFrom() const { return m_first; }
    // The text position under a point of the field, in a text of any length.
    int positionAt(const QPoint &point);

    // QLineEdit's, but that a text about to be long is not laid out first.
    // QLineEdit::setText is not virtual: this hides it for callers that know
    // the field, as the windows do.
    void setText(const QString &text);
    // Replaces characters [from, to) with `by` and puts the caret after
    // them, as one step of what undo takes back: what typing, deleting,
    // pasting and screen readers' edits come to.
    void replace(qsizetype from, qsizetype to, const QString &by);

    // Whether the field is taking or losing the focus just now. What that
    // does to its selection is not told to screen readers as a change of
    // its own (ui/EditAccessible.h).
    bool focusChanging() const { return m_focusChanging; }

    // Pastes the text of the clipboard or the selection (`mode`) over the
    // selection, as Ctrl+V, the context menu and a middle click do. A text
    // the program cannot hold is refused in the error box; the field keeps
    // what it had (EditPaste.cpp).
    void pasteFrom(QClipboard::Mode mode);
    // The paste item of a field's context menu (createStandardContextMenu).
    static QAction *pasteAction(const QMenu *menu);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // What a step of undo goes on to take in.
    enum class Join { None, Typing, Backspace, Delete };
    // One step of the undo of a long text: `removed` at `at` became `inserted`.
    struct LongStep {
        qsizetype at = 0;
        QString removed;
        QString inserted;
        qsizetype selectionStart = 0;  // before the step
        qsizetype selectionEnd = 0;
        qsizetype cursor = 0;
        Join joins = Join::None;
    };

    // Turns Qt's echo off for a long text and on again for a short one.
    void showAsLong(bool makeLong);
    // The keys Qt handles with the layout, or not at all without echo, done
    // here for a long text; false for any other key.
    bool longKey(QKeyEvent *event);
    void moveLong(qsizetype to, bool mark);
    void copyLong(QClipboard::Mode mode);
    void typeLong(const QString &typed);
    void eraseLong(qsizetype from, qsizetype to, Join joins);
    void undoLong();
    void redoLong();
    // A paste of `pasted` over [from, to), refused with std::bad_alloc before
    // anything changes when its peak cannot be had.
    void pasteAt(qsizetype from, qsizetype to, const QString &pasted);
    // Puts `by` in place of [from, to), however long, without a step of undo.
    void splice(qsizetype from, qsizetype to, const QString &by);
    // The characters of a long text from `first`, as the field shows them.
    QString shownPart(qsizetype first) const;
    // Where the line of text goes, as QLineEdit places it.
    QRect lineRect() const;
    // Moves the window and the scroll so that the caret is in view, and
    // lays the window out.
    void layOutWindow(QTextLayout &layout);
    void paintLong();

    bool m_focusedBefore = false;
    bool m_focusChanging = false;
    qsizetype m_first = 0;  // first character of the window, of a long text
    int m_hscroll = 0;  // pixels of the window scrolled out on the left
    int m_anchor = 0;  // where a mouse selection of a long text began
    qsizetype m_paintedLength = 0;
    bool m_long = false;
    bool m_editing = false;  // the change under way is the field's own
    QList<LongStep> m_undo;  // of a long text, oldest first
    QList<LongStep> m_redo;
};
