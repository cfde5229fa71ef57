// The two message boxes: the information box, laid out by the program itself,
// and the error box, the stock one with its stop icon.
#include "shell/MessageBoxes.h"

#include "shell/BidiText.h"
#include "shell/FieldText.h"
#include "shell/InfoBoxLayout.h"
#include "shell/Lifetime.h"
#include "shell/Mnemonics.h"
#include "shell/ScreenPlacement.h"
#include "shell/ScrollingText.h"
#include "shell/TextFit.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Vantrel");

// Places a shown window, frame included, in the middle of `screen`, moved
// no further than needed to keep it inside `available`.
void centreOn(QWidget *window, const QRect &screen, const QRect &available)
{
    const QSize outer = window->frameGeometry().size();
    window->move(keptInside(available, centredPlace(screen, outer), outer));
}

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

class InfoBox : public QDialog {
public:
    // `text` as given; `g` as infoBoxGeometry laid it out for it as drawn.
    InfoBox(QWidget *owner, const QFont &font, const QString &text, InfoBoxGeometry g)
        : QDialog(owner,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                      | Qt::MSWindowsFixedSizeDialogHint)
    {
        setObjectName("InfoBox");
        setWindowTitle(kTitle);
        setWindowModality(Qt::ApplicationModal);
        setFont(font);
        setCursor(Qt::ArrowCursor);
        auto *label = new InfoText(drawnAsInAField(text), g.lines, g.lineHeight, this);
        if (g.scrolls) {
            // The label keeps the text for screen readers; the view shows it.
            label->hide();
            auto *view = new ScrollingText(withoutMnemonics(text), this);
            view->setFont(font);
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
        m_screen = g.screen;
        m_available = g.available;
    }

protected:
    // The frame is known only once the box is shown: centre the whole box.
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        centreOn(this, m_screen, m_available);
    }

private:
    QRect m_screen;
    QRect m_available;
};

// The error box: the stock message box, centred on the screen rather than
// over its owner. A message too large for the screen scrolls in place of the
// stock label, which keeps the text; the icon and the OK button stay.
class ErrorBox : public QMessageBox {
public:
    // `text` is plain text, drawn as a field draws it (see drawnAsInAField):
    // a score such as "<img src=...>" is shown, never read as markup.
    ErrorBox(QWidget *owner, const QString &text)
        : QMessageBox(QMessageBox::Critical, kTitle, QString(), QMessageBox::Ok, owner), m_text(text)
    {
        setObjectName("ErrorBox");
        setWindowModality(Qt::ApplicationModal);
        setTextFormat(Qt::PlainText);
        const QString shown = drawnAsInAField(text);
        setText(shown);
        const QScreen *screen = screenOf(owner);
        m_screen = screen->geometry();
        m_available = screen->availableGeometry();
        m_room = boxArea(m_available);
        m_label = findChild<QLabel *>("qt_msgbox_label");
        // Laying out a text that cannot fit would cost the more the longer
        // it is, only to find out; such a text scrolls from the start.
        const QFontMetrics fm(m_label ? m_label->font() : font());
        if (m_label && surelyTooLarge(fm, shown, m_room.width(), m_room.height() / fm.height()))
            scrollText();
    }

protected:
    // The box settles its size while it is being shown; keep it centred.
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        if (!m_view && m_label && (width() > m_room.width() || height() > m_room.height())) {
            scrollText();
            setText(text());  // sizes the box again, now around the view
        }
        centreOn(this, m_screen, m_available);
    }
    void resizeEvent(QResizeEvent *e) override
    {
        QMessageBox::resizeEvent(e);
        centreOn(this, m_screen, m_available);
    }

private:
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
        // What the box needs around the view, from its layout.
        constexpr int probe = 1000;
        m_view->setFixedSize(probe, probe);
        grid->activate();
        const QSize around = grid->totalMinimumSize() - QSize(probe, probe);
        // The stock box never grows wider than this (qmessagebox.cpp).
        const int stockLimit =
            m_available.width() <= 1024 ? m_available.width() : std::min(m_available.width() - 480, 1000);
        const int width = std::max(1,
                                   std::min({80 * QFontMetrics(m_view->font()).averageCharWidth(),
                                             m_room.width() - around.width(), stockLimit - around.width()}));
        const int limit = std::max(1, m_room.height() - around.height());
        m_view->setFixedSize(width, m_view->heightFor(width, limit));
    }

    QString m_text;
    QRect m_screen;
    QRect m_available;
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
    const QFont font = QApplication::font("QMessageBox");
    const QScreen *screen = screenOf(owner);
    const InfoBoxGeometry g = infoBoxGeometry(QFontMetrics(font), drawnAsInAField(text), screen->geometry(),
                                              screen->availableGeometry());
    InfoBox box(owner, font, text, g);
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
