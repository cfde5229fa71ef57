// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The two message boxes: the information box, laid out by the program itself,
// and the error box, the stock one with its stop icon.
#include "shell/boxes/MessageBoxes.h"

#include "shell/text/BidiText.h"
#include "shell/text/FieldText.h"
#include "shell/boxes/InfoBoxLayout.h"
#include "shell/lifetime/Lifetime.h"
#include "shell/text/Mnemonics.h"
#include "shell/boxes/ScreenPlacement.h"
#include "shell/boxes/ScrollingText.h"
#include "shell/text/TextFit.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Vantrel");

// Places a shown window, frame included, in the middle of `screen`, moved
// no further than needed to keep it inside `available`. A window manager
// reports the frame only after the window is mapped: until then it is taken
// to be the owner's, as the about window does.
void centreOn(QWidget *window, const QRect &screen, const QRect &available)
{
    const QMargins frame = expectedFrame(window, window->parentWidget());
    const QSize outer = window->size().grownBy(frame);
    const QPoint corner = keptInside(available, centredPlace(screen, outer), outer);
    // move() places the frame only once Qt knows it; before, the client.
    const QPoint known = window->geometry().topLeft() - window->frameGeometry().topLeft();
    window->move(corner + QPoint(frame.left(), frame.top()) - known);
}

// A box centred on its screen: placed when shown, and again once its own
// frame is known and is not the one it was placed for (a dialog's frame may
// be thinner than its owner's). The window manager maps and then activates
// the box; Qt learns the frame in between, and no move reaches the widget
// for it. Both boxes are centred by this one class.
template <typename Box>
class CentredBox : public Box {
public:
    using Box::Box;

protected:
    // The screen to centre on and the part of it a box may cover.
    void setScreen(const QRect &screen, const QRect &available)
    {
        m_screen = screen;
        m_available = available;
    }
    const QRect &available() const { return m_available; }
    void centre() { centreOn(this, m_screen, m_available); }

    // What a box does once shown, before it is centred: it may settle its
    // size then.
    virtual void settle() {}

    // The frame is known only once the box is shown: centre the whole box.
    void showEvent(QShowEvent *e) override
    {
        Box::showEvent(e);
        settle();
        centre();
    }
    void moveEvent(QMoveEvent *e) override
    {
        Box::moveEvent(e);
        frameMaybeKnown();
    }
    void changeEvent(QEvent *e) override
    {
        Box::changeEvent(e);
        if (e->type() == QEvent::ActivationChange)
            frameMaybeKnown();
    }

private:
    void frameMaybeKnown()
    {
        const QWindow *handle = this->windowHandle();
        if (!handle || handle->frameMargins().isNull() || handle->frameMargins() == m_placedFor)
            return;
        m_placedFor = handle->frameMargins();
        centre();
    }

    QRect m_screen;
    QRect m_available;
    QMargins m_placedFor;
};

// The text of the information box: drawn line by line exactly as measured,
// with the "&" markers shown as underlines. A QLabel, so that a screen reader
// finds static text named by what is shown.
class InfoText : public QLabel {
public:
    InfoText(const QString &text, const QStringList &lines, int lineHeight, QWidget *parent)
        : QLabel(parent), m_lines(withControlsReopened(lines)), m_lineHeight(lineHeight)
    {
        setObjectName("InfoText");
        setTextFormat(Qt::PlainText);  // a name is never markup
        setText(text);
        setAccessibleName(withoutMnemonics(text));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            p.drawText(QRect(0, int(i) * m_lineHeight, width(), m_lineHeight),
                       Qt::AlignLeft | Qt::AlignTop | kInfoTextFlags, m_lines[i]);
    }

private:
    // Each line is laid out on its own: it opens again the direction
    // controls (an isolated name, an override) open where it starts.
    static QStringList withControlsReopened(QStringList lines)
    {
        OpenDirectionControls open;
        for (QString &line : lines) {
            const QString reopened = open.reopening();
            for (const QChar c : line)
                open.feed(c);
            line.prepend(reopened);
        }
        return lines;
    }

    QStringList m_lines;
    int m_lineHeight;
};

class InfoBox : public CentredBox<QDialog> {
public:
    // `text` as given, laid out by infoBoxGeometry as drawn, in `font` on
    // the screen of `owner`.
    InfoBox(QWidget *owner, const QFont &font, const QString &text)
        : CentredBox(owner,
                     Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint)
    {
        setObjectName("InfoBox");
        setWindowTitle(kTitle);
        setWindowModality(Qt::ApplicationModal);
        // A platform that knows the frame before mapping tells it now.
        create();
        const QScreen *screen = screenOf(owner);
        setFont(font);
        // Measured in the font the text is drawn in, which a style sheet
        // (-stylesheet) may give labels instead of the message font.
        const QFont textFont = labelFont();
        InfoBoxGeometry g = infoBoxGeometry(QFontMetrics(textFont), drawnAsInAField(text), screen->geometry(),
                                            deviceSafeArea(screen), expectedFrame(this, owner));
        setCursor(Qt::ArrowCursor);
        auto *label = new InfoText(drawnAsInAField(text), g.lines, g.lineHeight, this);
        if (g.scrolls) {
            // The label keeps the text for screen readers; the view shows it.
            label->hide();
            auto *view = new ScrollingText(withoutMnemonics(text), this);
            view->setFont(textFont);
            setScrollingHeight(g, view->heightFor(g.text.width(), g.text.height()));
            view->setGeometry(g.text);
        }
        label->setGeometry(g.text);
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName("OK");
        ok->setGeometry(g.button);
        ok->setDefault(true);
        ok->setAutoDefault(true);
        ok->setFocus();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        // A reader speaks the dialog's description as well as its label: the
        // text is given twice only where the label is hidden for the view.
        if (g.scrolls)
            setAccessibleDescription(label->accessibleName());
        setFixedSize(g.box.size());
        setGeometry(g.box);
        setScreen(g.screen, g.available);
    }

private:
    // The font of a label in this box, once its style is applied.
    QFont labelFont()
    {
        QLabel probe(this);
        probe.ensurePolished();
        return probe.font();
    }
};

// The error box: the stock message box, centred on the screen rather than
// over its owner. A message too large for the screen scrolls in place of the
// stock label, which keeps the text; the icon and the OK button stay.
class ErrorBox : public CentredBox<QMessageBox> {
public:
    // `text` is plain text, drawn as a field draws it (see drawnAsInAField):
    // a score such as "<img src=...>" is shown, never read as markup.
    ErrorBox(QWidget *owner, const QString &text)
        : CentredBox(QMessageBox::Critical, kTitle, QString(), QMessageBox::Ok, owner), m_text(text)
    {
        setObjectName("ErrorBox");
        setWindowModality(Qt::ApplicationModal);
        setTextFormat(Qt::PlainText);
        const QString shown = drawnAsInAField(text);
        setText(shown);
        const QScreen *screen = screenOf(owner);
        setScreen(screen->geometry(), deviceSafeArea(screen));
        // A platform that knows the frame before mapping tells it now.
        create();
        m_room = boxArea(available(), expectedFrame(this, owner));
        m_label = findChild<QLabel *>("qt_msgbox_label");
        // Laying out a text that cannot fit would cost the more the longer
        // it is, only to find out; such a text scrolls from the start. One
        // that may fit is measured as the stock box will size itself, so
        // that the box is either the stock one, whole, or a scrolling one.
        const QFontMetrics fm(m_label ? m_label->font() : font());
        if (m_label
            && (surelyTooLarge(fm, shown, m_room.width(), m_room.height() / fm.height()) || !stockBoxFits()))
            scrollText();
    }

protected:
    // The stock box settles its size while it is being shown: one too large
    // for the room scrolls now.
    void settle() override
    {
        if (!m_view && m_label && (width() > m_room.width() || height() > m_room.height())) {
            scrollText();
            setText(text());  // sizes the box again, now around the view
        }
    }
    // It may size itself again later; it stays centred.
    void resizeEvent(QResizeEvent *e) override
    {
        QMessageBox::resizeEvent(e);
        centre();
    }

private:
    // The stock box's widths for the available area (qmessagebox.cpp): it
    // wraps its text beyond the soft limit and never grows past the hard one.
    int hardLimit() const
    {
        return available().width() <= 1024 ? available().width() : std::min(available().width() - 480, 1000);
    }
    int softLimit() const { return std::min(available().width() / 2, 500); }

    // Whether the stock box, sized as it sizes itself when shown, lies in the
    // room and draws all of its text: a plain text label cuts a word wider
    // than the hard limit rather than breaking it.
    bool stockBoxFits()
    {
        QLayout *grid = layout();
        if (!grid)
            return true;
        const auto minimumWidth = [grid] {
            grid->invalidate();
            grid->activate();
            return grid->totalMinimumSize().width();
        };
        m_label->setWordWrap(false);
        int width = minimumWidth();
        if (width > softLimit()) {
            m_label->setWordWrap(true);
            width = std::max(softLimit(), minimumWidth());
            if (width > hardLimit())
                return false;
        }
        const int height =
            grid->hasHeightForWidth() ? grid->totalHeightForWidth(width) : grid->totalMinimumSize().height();
        return width <= m_room.width() && height <= m_room.height();
    }

    // The view takes the label's place, as wide as about 80 letters and as
    // tall as the text or the room allows.
    void scrollText()
    {
        auto *grid = qobject_cast<QGridLayout *>(layout());
        if (!grid)
            return;
        m_view = new ScrollingText(m_text, this);
        m_view->setFont(m_label->font());
        delete grid->replaceWidget(m_label, m_view);
        m_label->hide();
        grid->invalidate();
        // What the box needs around the view, from its layout.
        constexpr int probe = 1000;
        m_view->setFixedSize(probe, probe);
        grid->activate();
        const QSize around = grid->totalMinimumSize() - QSize(probe, probe);
        const int stockLimit = hardLimit();
        const int width = std::max(1,
                                   std::min({80 * QFontMetrics(m_view->font()).averageCharWidth(),
                                             m_room.width() - around.width(), stockLimit - around.width()}));
        const int limit = std::max(1, m_room.height() - around.height());
        m_view->setFixedSize(width, m_view->heightFor(width, limit));
    }

    QString m_text;
    QRect m_room;
    QLabel *m_label = nullptr;
    ScrollingText *m_view = nullptr;
};

// A modal box shows the arrow whatever the program's pointer was.
class ArrowCursor {
public:
    ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QApplication::restoreOverrideCursor(); }
    ArrowCursor(const ArrowCursor &) = delete;
    ArrowCursor &operator=(const ArrowCursor &) = delete;
};

// Runs a modal box over the active window and gives activation back after.
template <typename Box>
void runModal(Box &box, const QPointer<QWidget> &previous)
{
    {
        ArrowCursor arrow;
        box.exec();
    }
    if (previous && previous->isVisible() && previous != &box)
        previous->activateWindow();
}

QWidget *boxOwner()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return mainWindow();
}

}  // namespace

void ShowInfoBox(const QString &text)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QWidget *owner = boxOwner();
    InfoBox box(owner, QApplication::font("QMessageBox"), text);
    runModal(box, previous);
}

QString errorBoxText(const QString &message)
{
    // The last UTF-8 byte is above "." exactly when the last UTF-16 unit
    // is: a character beyond ASCII ends in a byte of 0x80 or more.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void ShowError(const QString &message)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    ErrorBox box(boxOwner(), errorBoxText(message));
    runModal(box, previous);
}
