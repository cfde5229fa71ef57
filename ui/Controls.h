// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The widget kinds the windows are built from. Each paints itself, so that
// its size and look follow from its own rules and not from the Qt style:
// labels that size themselves to their text, raised panels, static texts and
// pictures. The input field is in ui/Edit.h, the picture buttons in
// ui/BitBtn.h.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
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

    QColor textColour() const override { return m_colour; }
    void setTextColour(const QColor &colour);

    QSize sizeHint() const override;

private:
    QColor m_colour = Qt::black;
};

// Measures, on a worker thread and while the caller goes on, the size an
// empty TLabel takes in each of `fonts`; an empty label in one of them then
// takes its size from there. For fonts whose faces nothing else draws with
// at start: Qt keeps the fonts a thread measured with until the thread
// ends, so the main thread, measuring them itself, would hold their faces
// open (and their pages in memory) until a text comes. The last call
// counts. Call once a QGuiApplication exists.
void measureEmptyLabelsAside(const QList<QFont> &fonts);

// A rectangle in its own colour with a one-pixel raised edge. Its colour is
// its palette's window colour, so that opaque children can fill with it.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

    QColor colour() const;
    // Kept through palette changes from outside (KeptPalette.h).
    void setColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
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
