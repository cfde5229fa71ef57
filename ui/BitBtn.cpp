// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/BitBtn.h"

#include "shell/commands/CommandBoundary.h"
#include "shell/text/Mnemonics.h"
#include "ui/ControlDrawing.h"
#include "ui/TextCut.h"
#include "ui/XpmImage.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <array>

// The button pictures, compiled in: read straight from the arrays, they
// need neither a resource lookup nor Qt's image-format detection, which
// loads every image plug-in on first use.
#include "ui/pictures/bbok.xpm"
#include "ui/pictures/bbok@2x.xpm"
#include "ui/pictures/bball.xpm"
#include "ui/pictures/bball@2x.xpm"
#include "ui/pictures/bbignore.xpm"
#include "ui/pictures/bbignore@2x.xpm"
#include "ui/pictures/bbclose.xpm"
#include "ui/pictures/bbclose@2x.xpm"

TBitBtn::TBitBtn(TBitBtnKind kind, QWidget *parent) : QPushButton(parent), m_kind(kind)
{
    setFocusPolicy(Qt::StrongFocus);
    // Enter is routed by the window (the main window presses its first
    // active button); the button itself never clicks on Enter. A bkOK button
    // is its dialog's default, so that Enter in a QDialog presses it.
    setAutoDefault(false);
    setDefault(kind == bkOK);
    resize(75, 25);
    setCaption({});
    if (kind == bkClose) {
        // A command like the others, so that an open box refuses it.
        connect(this, &QAbstractButton::clicked, this, [this] {
            runCommand([this] {
                if (QWidget *w = window())
                    w->close();
            });
        });
    }
}

void TBitBtn::setCaption(const QString &caption)
{
    setText(caption.isEmpty() && m_kind == bkOK ? QStringLiteral("OK") : caption);
}

void TBitBtn::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

QSize TBitBtn::sizeHint() const { return {75, 25}; }

QImage TBitBtn::glyph(TBitBtnKind kind, int scale)
{
    static std::array<std::array<QImage, 2>, 4> cache;
    const int s = scale >= 2 ? 1 : 0;
    QImage &img = cache[kind][s];
    if (img.isNull()) {
        static const char *const *const pictures[4][2] = {
            {bbok, bbok_2x}, {bball, bball_2x}, {bbignore, bbignore_2x}, {bbclose, bbclose_2x}};
        img = xpmImage(pictures[kind][s]);
        if (!img.isNull()) {
            // The bottom-left pixel's colour is the picture's background.
            const QRgb background = img.pixel(0, img.height() - 1);
            for (int y = 0; y < img.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    if (line[x] == background)
                        line[x] = 0;
            }
        }
    }
    return img;
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    QRect r = rect();
    if (m_active) {
        bevel(p, r, pal.color(QPalette::Shadow), pal.color(QPalette::Shadow));
        r.adjust(1, 1, -1, -1);
    }
    const bool down = isDown();
    p.fillRect(r, pal.color(QPalette::Button));
    if (down) {
        bevel(p, r, pal.color(QPalette::Dark), pal.color(QPalette::Dark));
    } else {
        bevel(p, r, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
        bevel(p, r.adjusted(1, 1, -1, -1), pal.color(QPalette::Midlight), pal.color(QPalette::Dark));
    }

    // The picture and the caption are centred together, 4 pixels apart.
    const qreal dpr = p.device()->devicePixelRatioF();
    QImage picture = glyph(m_kind, dpr >= 1.5 ? 2 : 1);
    const QSize pictureSize = picture.size() / (dpr >= 1.5 ? 2 : 1);
    const QFontMetrics fm(font());
    const QString caption = text();
    const int captionWidth = singleLineWidth(fm, withoutMnemonics(caption));
    const int spacing = caption.isEmpty() || picture.isNull() ? 0 : 4;
    const int total = pictureSize.width() + spacing + captionWidth;
    const int shift = down ? 1 : 0;
    int x = (width() - total) / 2 + shift;
    if (!picture.isNull()) {
        picture.setDevicePixelRatio(dpr >= 1.5 ? 2 : 1);
        const int y = (height() - pictureSize.height()) / 2 + shift;
        if (!isEnabled())
            p.setOpacity(0.4);  // greyed; no button here is ever disabled
        p.drawImage(QPoint(x, y), picture);
        p.setOpacity(1);
        x += pictureSize.width() + spacing;
    }
    if (!caption.isEmpty()) {
        p.setPen(pal.color(isEnabled() ? QPalette::ButtonText : QPalette::Dark));
        p.setFont(font());
        const QRect textRect(x, shift, captionWidth, height());
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
    }

    if (hasFocus()) {
        // A dotted rectangle 4 pixels inside the edge on every side, every
        // other pixel.
        const QRect f = rect().adjusted(4, 4, -4, -4);
        const QColor c = pal.color(QPalette::ButtonText);
        for (int i = f.left(); i <= f.right(); i += 2) {
            edge(p, i, f.top(), 1, 1, c);
            edge(p, i, f.bottom(), 1, 1, c);
        }
        for (int j = f.top(); j <= f.bottom(); j += 2) {
            edge(p, f.left(), j, 1, 1, c);
            edge(p, f.right(), j, 1, 1, c);
        }
    }
}

void TBitBtn::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore();  // the window presses its first active button
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
            event->ignore();
            return;
        }
        // Arrows walk the tab order of the button's own parent, wrapping
        // round within it.
        const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
        QWidget *w = this;
        for (;;) {
            w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
            if (!w || w == this)
                break;
            if (w->parentWidget() == parentWidget() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
                && !w->isHidden()) {
                w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                break;
            }
        }
        event->accept();
        return;
    }
    default:
        QPushButton::keyPressEvent(event);
    }
}
