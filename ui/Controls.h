#pragma once
// The widget kinds the windows are built from. Each paints itself, so that
// its size and look follow from its own rules and not from the Qt style:
// labels that size themselves to their text, fields that select their text
// when tabbed into, picture buttons with an active frame, raised panels.

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

// Font of a control asked for by its face name; `hint` picks a face of the
// same kind where the named one is missing. Sizes are character heights in
// pixels (the em size), not point sizes.
QFont controlFont(const QString &family, int pixelSize, bool bold, QFont::StyleHint hint = QFont::AnyStyle);

// Makes the desktop's metric-compatible faces stand in for the old Windows
// faces the windows ask for. Safe to call more than once.
void installFontSubstitutes();

// One line of text that sizes itself to it from its top-left corner. It is
// opaque: it fills its rectangle with its parent's colour. "&x" draws x
// underlined and "&&" draws one "&"; text() stays as given.
class TLabel : public QWidget {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // What the label draws: the text without its mnemonic marks.
    QString shownText() const;

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToText();

    QString m_text;
    QColor m_color = Qt::black;
};

// A single-line input field, 21 pixels high, in a sunken edge. Focus from the
// keyboard selects the whole text so that typing replaces it; a click puts
// the caret there.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_focusedBefore = false;
};

enum TBitBtnKind { bkOK, bkAll, bkIgnore, bkClose };

// A push button with a small picture left of its caption. Its kind gives the
// picture, whether it is a default button (bkOK) and what a press does
// (bkClose closes the button's window). The window decides which buttons
// are active; an active one carries an extra frame.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(TBitBtnKind kind, QWidget *parent = nullptr);

    TBitBtnKind kind() const { return m_kind; }
    bool isDefaultKind() const { return m_kind == bkOK; }

    // The caption as the form gives it; bkOK shows "OK" for an empty one.
    void setCaption(const QString &caption);

    bool isActive() const { return m_active; }
    void setActive(bool active);

    QSize sizeHint() const override;

    // The picture of a kind at the given device pixel ratio (1 or 2), its
    // transparent colour already cleared.
    static QImage glyph(TBitBtnKind kind, int scale);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TBitBtnKind m_kind;
    bool m_active = false;
};

// A rectangle in its own colour with a one-pixel raised edge. Its colour is
// its palette's window colour, so that opaque children can fill with it.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

    QColor color() const;
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One line of text in a static control: text plus 2 pixels all round,
// optionally inside a sunken edge. Mnemonic marks as in TLabel.
class TStaticText : public QWidget {
    Q_OBJECT
public:
    explicit TStaticText(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString shownText() const;

    bool isSunken() const { return m_sunken; }
    void setSunken(bool sunken);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToText();

    QString m_text;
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
