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
// repaint, each caret blink included (a pasted 10 MB took a second a blink).
// A text longer than kLongText is drawn by the field itself instead, a window
// of at most kShownWindow characters around the caret, and a click in it is
// placed in that window: the cost of painting does not grow with the text.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    static constexpr qsizetype kLongText = 4096;
    static constexpr qsizetype kShownWindow = 1024;

    // How many characters the last paint laid out.
    qsizetype paintedLength() const { return m_paintedLength; }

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

private:
    bool isLong() const { return text().size() > kLongText; }
    // Where the line of text goes, as QLineEdit places it.
    QRect lineRect() const;
    // Moves the window and the scroll so that the caret is in view, and
    // lays the window out.
    void layOutWindow(QTextLayout &layout);
    void paintLong();
    // The text position under a point of the field (in a long text).
    int positionAt(const QPoint &point);

    bool m_focusedBefore = false;
    bool m_focusChanging = false;
    qsizetype m_first = 0;  // first character of the window, of a long text
    int m_hscroll = 0;  // pixels of the window scrolled out on the left
    int m_anchor = 0;  // where a mouse selection of a long text began
    qsizetype m_paintedLength = 0;
};
