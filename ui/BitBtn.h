#pragma once
// The push button with a small picture left of its caption.

#include <QImage>
#include <QPushButton>
#include <QString>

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
