// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/Unit2.h"

#include "core/Version.h"
#include "shell/commands/CommandBoundary.h"
#include "shell/desktop/EmptyTitle.h"
#include "shell/desktop/KeptPalette.h"
#include "shell/lifetime/Lifetime.h"
#include "shell/boxes/ScreenPlacement.h"
#include "ui/Faces.h"
#include "ui/JpegImage.h"
#include "ui/Product.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QWindow>

#include <algorithm>

TAboutBox *AboutBox = nullptr;

namespace {

template <typename Control>
Control *make(QWidget *parent, const char *name, int left, int top)
{
    auto *c = new Control(parent);
    c->setObjectName(QLatin1String(name));
    c->move(left, top);
    return c;
}

TStaticText *staticText(QWidget *parent, const char *name, int left, int top, const QString &text)
{
    auto *st = make<TStaticText>(parent, name, left, top);
    st->setText(text);
    return st;
}

// Orca reads the lines of a dialog that opens, but only those of three words
// or more ("Разработчики Vantrel" is never heard). So the window's
// description is its whole text, line after line, top to bottom and left to
// right; and each line says it labels the window, which keeps Orca from
// reading it a second time among the dialog's lines.
void describeByItsLines(QWidget *window)
{
    QList<TTextLine *> lines = window->findChildren<TTextLine *>();
    const auto place = [window](const QWidget *w) { return w->mapTo(window, QPoint(0, 0)); };
    std::stable_sort(lines.begin(), lines.end(), [&](const QWidget *a, const QWidget *b) {
        const QPoint pa = place(a), pb = place(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList texts;
    for (TTextLine *line : lines) {
        line->setLabelFor(window);
        texts << line->shownText();
    }
    window->setAccessibleDescription(texts.join(QLatin1Char(' ')));
}

}  // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName("AboutBox");
    // A fixed frame with only a close box. An ordinary window, not a dialog:
    // a window manager keeps a dialog (transient for the main window, or
    // for the program) above the main window, which must come in front when
    // it is clicked. skipTaskBar keeps the program to one task-bar entry.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("О программе"));
    setModal(false);

    setFont(controlFont(QStringLiteral("MS Sans Serif"), 11, false));
    setAutoFillBackground(true);
    setFixedSize(552, 320);

    Label1 = make<TLabel>(this, "Label1", 328, 160);
    Label1->setText(QStringLiteral("разработчикам библиотеки Qt,"));

    // One pixel taller than the client area: its bottom edge is never seen.
    Panel1 = make<TPanel>(this, "Panel1", 0, 0);
    Panel1->resize(321, 321);

    // The ground is the system's button face and the label the system's
    // window text, also after the system's colours change.
    keepPalette(this, [this](QPalette &pal) {
        pal.setColor(QPalette::Window, pal.color(QPalette::Button));
        Label1->setTextColour(pal.color(QPalette::WindowText));
        Panel1->setColour(pal.color(QPalette::Button));
    });

    Image1 = make<TImage>(Panel1, "Image1", 0, 0);
    Image1->resize(321, 241);

    BitBtn1 = new TBitBtn(bkOK, Panel1);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(96, 280, 129, 25);
    // It always has the focus, so it is always the active button.
    BitBtn1->setActive(true);
    connect(BitBtn1, &QAbstractButton::clicked, this, &TAboutBox::BitBtn1Click);

    StaticText1 = staticText(this, "StaticText1", 368, 8,
                             QStringLiteral("Vantrel %1 beta").arg(QLatin1String(kProductVersion)));
    StaticText1->setSunken(true);
    StaticText2 =
        staticText(this, "StaticText2", 328, 32, QStringLiteral("Генератор турниров для всех видов игр. "));
    StaticText3 =
        staticText(this, "StaticText3", 328, 48, QStringLiteral("Программа распространяется бесплатно."));
    StaticText4 = staticText(this, "StaticText4", 48, 248,
                             QStringLiteral("Последние обновления на ") + QLatin1String(kProductWebAddress));
    StaticText5 = staticText(this, "StaticText5", 328, 72, QStringLiteral("Разработчики Vantrel"));
    StaticText6 = staticText(this, "StaticText6", 328, 88, QStringLiteral("Эл. почта: пока нет"));
    StaticText7 = staticText(this, "StaticText7", 328, 104,
                             QStringLiteral("Сайт: ") + QLatin1String(kProductWebAddress));
    StaticText8 =
        staticText(this, "StaticText8", 328, 136, QStringLiteral("Спасибо всем кто мне помогал, а именно:"));
    StaticText9 = staticText(this, "StaticText9", 328, 176, QStringLiteral("авторам libjpeg-turbo,"));
    StaticText10 = staticText(this, "StaticText10", 328, 192, QStringLiteral("авторам шрифтов Liberation"));
    StaticText11 = staticText(this, "StaticText11", 328, 208, QStringLiteral("и проекту Debian."));
    describeByItsLines(this);

    BitBtn1->setFocus();
}

void TAboutBox::setPictureData(const QByteArray &jpeg) { m_pictureData = jpeg; }

void TAboutBox::loadPicture()
{
    // Decoded once, at the first showing rather than at start-up. A picture
    // that does not decode leaves the bare panel.
    if (m_pictureLoaded)
        return;
    m_pictureLoaded = true;
    Image1->setImage(m_pictureData ? decodeJpeg(*m_pictureData) : aboutPicture());
}

void TAboutBox::showWindow()
{
    if (!m_placed) {
        m_placed = true;
        const QWidget *active = QApplication::activeWindow();
        QScreen *screen = active ? active->screen()
            : parentWidget()     ? parentWidget()->screen()
                                 : QGuiApplication::primaryScreen();
        if (screen) {
            setScreen(screen);
            move(centredPlace(screen->geometry(), size().grownBy(expectedFrame(this, parentWidget()))));
        }
    }
    skipTaskBar(this);
    // Qt adds a system menu to any window with a close box, which asks the
    // window manager for a menu button (the icon) on the caption bar.
    if (QWindow *own = windowHandle())
        own->setFlags(own->flags() & ~Qt::WindowSystemMenuHint);
    // Minimised by the window manager's own means, the window has no
    // task-bar entry to come back from: it comes back here.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    BitBtn1->setFocus(Qt::ActiveWindowFocusReason);
}

void TAboutBox::hideWindow()
{
    // Asks the window, which always agrees (closeEvent), and hides it.
    close();
}

void TAboutBox::BitBtn1Click()
{
    runCommand([] { CloseAboutWindow(); });
}

void TAboutBox::reject() {}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The buttons leave Enter to their window; here it can only mean
        // the one default button.
        if (!held) {
            BitBtn1->click();
            return;
        }
        break;
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_F4:
        // Usually the window manager's key; without one it still closes us
        // like the close box.
        if (held == Qt::AltModifier) {
            close();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    loadPicture();
    QDialog::showEvent(event);
}

void TAboutBox::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Back to the main window, unless we go because the program is being
    // minimised with it.
    if (!event->spontaneous())
        if (QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
            main && main->isVisible() && !main->isMinimized())
            main->activateWindow();
}

void TAboutBox::closeEvent(QCloseEvent *event)
{
    // Closing only hides; the instance lives until the program ends.
    event->accept();
}

void ShowAboutWindow()
{
    if (!AboutBox)
        AboutBox = new TAboutBox(mainWindow());
    AboutBox->showWindow();
}

void CloseAboutWindow()
{
    if (AboutBox)
        AboutBox->hideWindow();
}
