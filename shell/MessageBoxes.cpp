// The two message boxes: the information box, laid out by the program itself,
// and the error box, the stock one with its stop icon.
#include "shell/MessageBoxes.h"

#include "shell/FieldText.h"
#include "shell/Lifetime.h"
#include "shell/Mnemonics.h"
#include "shell/ScreenPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Vantrel");

constexpr int textFlags = Qt::TextShowMnemonic | Qt::TextExpandTabs;

// n * num / den, with halves rounded up.
int scaled(int n, int num, int den) { return (n * num * 2 + den) / (den * 2); }

// The width of one line as the box draws it: markers underlined, tabs expanded.
int drawnLineWidth(const QFontMetrics &fm, const QString &line) { return fm.size(textFlags, line).width(); }

// Breaks at blanks only; a word wider than the limit keeps a line of its own.
QStringList wrapAtBlanks(const QFontMetrics &fm, QString text, int maxWidth)
{
    text.remove(QLatin1Char('\r'));
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line = words.first();
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString candidate = line + QLatin1Char(' ') + words[i];
            if (drawnLineWidth(fm, candidate) <= maxWidth) {
                line = candidate;
            } else {
                lines << line;
                line = words[i];
            }
        }
        lines << line;
    }
    return lines;
}

// Places a shown window, frame included, in the middle of `screen`.
void centreOn(QWidget *window, const QRect &screen)
{
    window->move(centredPlace(screen, window->frameGeometry().size()));
}

// The text of the information box: drawn line by line exactly as measured,
// with the "&" markers shown as underlines. A QLabel, so that a screen reader
// finds static text named by what is shown.
class InfoText : public QLabel {
public:
    InfoText(const QString &text, const QStringList &lines, int lineHeight, QWidget *parent)
        : QLabel(parent), m_lines(lines), m_lineHeight(lineHeight)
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
                       Qt::AlignLeft | Qt::AlignTop | textFlags, m_lines[i]);
    }

private:
    QStringList m_lines;
    int m_lineHeight;
};

class InfoBox : public QDialog {
public:
    InfoBox(QWidget *owner, const QFont &font, const QString &shown, const InfoBoxGeometry &g)
        : QDialog(owner,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                      | Qt::MSWindowsFixedSizeDialogHint)
    {
        setObjectName("InfoBox");
        setWindowTitle(kTitle);
        setWindowModality(Qt::ApplicationModal);
        setFont(font);
        setCursor(Qt::ArrowCursor);
        auto *text = new InfoText(shown, g.lines, g.v, this);
        text->setGeometry(g.text);
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName("OK");
        ok->setGeometry(g.button);
        ok->setDefault(true);
        ok->setAutoDefault(true);
        ok->setFocus();
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        setAccessibleDescription(text->accessibleName());
        setFixedSize(g.box.size());
        setGeometry(g.box);
        m_screen = g.screen;
    }

protected:
    // The frame is known only once the box is shown: centre the whole box.
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        centreOn(this, m_screen);
    }

private:
    QRect m_screen;
};

// The error box: the stock message box, centred on the screen rather than
// over its owner.
class ErrorBox : public QMessageBox {
public:
    // `text` is plain text, drawn as a field draws it (see drawnAsInAField):
    // a score such as "<img src=...>" is shown, never read as markup.
    ErrorBox(QWidget *owner, const QString &text)
        : QMessageBox(QMessageBox::Critical, kTitle, QString(), QMessageBox::Ok, owner)
    {
        setObjectName("ErrorBox");
        setWindowModality(Qt::ApplicationModal);
        setTextFormat(Qt::PlainText);
        setText(drawnAsInAField(text));
    }

protected:
    // The box settles its size while it is being shown; keep it centred.
    void showEvent(QShowEvent *e) override
    {
        QMessageBox::showEvent(e);
        centreOn(this, screenOf(parentWidget())->geometry());
    }
    void resizeEvent(QResizeEvent *e) override
    {
        QMessageBox::resizeEvent(e);
        centreOn(this, screenOf(parentWidget())->geometry());
    }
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

InfoBoxGeometry infoBoxGeometry(const QFontMetrics &fm, const QString &text, const QRect &screen)
{
    InfoBoxGeometry g;
    g.u = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    g.v = fm.height();
    g.lines = wrapAtBlanks(fm, text, screen.width() / 2);
    int textWidth = 0;
    for (const QString &line : g.lines)
        textWidth = std::max(textWidth, drawnLineWidth(fm, line));
    const int textHeight = int(g.lines.size()) * g.v;
    const int buttonWidth = std::max(scaled(g.u, 25, 2), fm.horizontalAdvance(QStringLiteral("OK")) + 8);
    const int buttonHeight = scaled(g.v, 7, 4);
    const int gap = scaled(g.v, 5, 4);
    const int clientWidth = std::max(textWidth, buttonWidth) + 4 * g.u;
    const int clientHeight = textHeight + gap + buttonHeight + 2 * g.v;
    g.text = QRect(2 * g.u, g.v, textWidth, textHeight);
    g.button =
        QRect(scaled(clientWidth - buttonWidth, 1, 2), g.v + textHeight + gap, buttonWidth, buttonHeight);
    g.screen = screen;
    g.box = QRect(centredPlace(screen, QSize(clientWidth, clientHeight)), QSize(clientWidth, clientHeight));
    return g;
}

void ShowInfoBox(const QString &text)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    QWidget *owner = boxOwner();
    const QFont font = QApplication::font("QMessageBox");
    const QString shown = drawnAsInAField(text);
    const InfoBoxGeometry g = infoBoxGeometry(QFontMetrics(font), shown, screenOf(owner)->geometry());
    InfoBox box(owner, font, shown, g);
    runModal(box, previous);
}

QString errorBoxText(const QString &message)
{
    const QByteArray bytes = message.toUtf8();
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) > '.')
        return message + QLatin1Char('.');
    return message;
}

void ShowError(const QString &message)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    ErrorBox box(boxOwner(), errorBoxText(message));
    runModal(box, previous);
}
