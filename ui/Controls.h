// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The widget kinds the windows are built from. Each paints itself, so that
// its size and look follow from its own rules and not from the Qt style:
// labels that size themselves to their text, fields that select their text
// when tabbed into, raised panels. The picture buttons are in ui/BitBtn.h.

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTextLayout>
#include <QString>
#include <QWidget>

class QFontMetrics;
class QPainter;

// What the two one-line text controls, TLabel and TStaticText, share: the
// text with its mnemonic marks ("&x" draws x underlined and "&&" draws one
// "&"; text() stays as given), a size fitted to it from the top-left corner,
// no focus, and a drawing that fills the whole rectangle with the parent's
// colour, then draws the line in textColour(), `margin` pixels inside the
// edge. Screen readers hear shownText() as static text.
class TTextLine : public QWidget {
    Q_OBJECT
public:
    QString text() const { return m_text; }
    // A new text fits the size to it, repaints and tells screen readers; the
    // text it already has changes nothing.
    void setText(const QString &text);
    // What the control draws: the text without its mnemonic marks.
    QString shownText() const;
    // The colour the text is drawn in.
    virtual QColor textColour() const = 0;
    // The widget this line is part of the label of, as screen readers are
    // told (a label relation); none by default.
    QWidget *labelFor() const { return m_labelFor; }
    void setLabelFor(QWidget *target) { m_labelFor = target; }

protected:
    // Each subclass calls fitToText() at the end of its own constructor, once
    // sizeHint() is its own.
    TTextLine(int margin, QWidget *parent);
    void fitToText();
    // The width of shownText() drawn on one line, line breaks as blanks.
    int shownTextWidth(const QFontMetrics &fm) const;

    // Drawn over the filled rectangle, under the text.
    virtual void paintEdge(QPainter &) {}

    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
    int m_margin;
    QPointer<QWidget> m_labelFor;
};

// One line of text that sizes itself to it; an empty one keeps the width of
// one blank.
class TLabel : public TTextLine {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);

    QColor textColour() const override { return m_color; }
    void setColor(const QColor &color);

    QSize sizeHint() const override;

private:
    QColor m_color = Qt::black;
};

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

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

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

// A rectangle in its own colour with a one-pixel raised edge. Its colour is
// its palette's window colour, so that opaque children can fill with it.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

    QColor color() const;
    // Kept through palette changes from outside (KeptPalette.h).
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

// One line of text in a static control: text plus 2 pixels all round, in
// the palette's text colour, optionally inside a sunken edge.
class TStaticText : public TTextLine {
    Q_OBJECT
public:
    explicit TStaticText(QWidget *parent = nullptr);

    bool isSunken() const { return m_sunken; }
    void setSunken(bool sunken);

    QSize sizeHint() const override;
    QColor textColour() const override;

protected:
    void paintEdge(QPainter &p) override;

private:
    bool m_sunken = false;
};

// A picture at its own size from the top-left corner, never stretched;
// where it does not reach, the parent shows through.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
