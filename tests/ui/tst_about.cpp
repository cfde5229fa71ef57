// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The about window: its controls, frame and picture, where it appears, and
// every way to close it or not.
#include "ui/Unit2.h"

#include "shell/desktop/EmptyTitle.h"
#include "shell/lifetime/Lifetime.h"
#include "ui/Faces.h"
#include "ui/Product.h"
#include "tests/support/WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// A main window stand-in that owns the about window, as the program's does,
// with one button to show that it stays usable.
struct Fixture {
    explicit Fixture(QScreen *screen = QGuiApplication::primaryScreen(),
                     std::optional<QByteArray> picture = std::nullopt)
    {
        main = std::make_unique<QWidget>();
        main->setObjectName("MainWindow");
        main->setScreen(screen);
        main->setGeometry(QRect(screen->geometry().topLeft() + QPoint(30, 40), QSize(300, 200)));
        mainButton = new QPushButton("main", main.get());
        mainButton->setGeometry(10, 10, 100, 30);
        box = new TAboutBox(main.get());
        if (picture)
            box->setPictureData(*picture);
        AboutBox = box;
        main->show();
        activate(main.get());
    }
    ~Fixture() { AboutBox = nullptr; }

    static bool activate(QWidget *w)
    {
        w->activateWindow();
        return waitActive(w);
    }

    // QTest::qWaitForWindowActive counts a dialog as active while its main
    // window is, so it cannot tell the two apart; this waits for the window
    // itself to hold the focus.
    static bool waitActive(QWidget *w)
    {
        return QTest::qWaitFor([w] {
            return w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle()
                && QApplication::activeWindow() == w;
        });
    }

    std::unique_ptr<QWidget> main;
    QPushButton *mainButton = nullptr;
    TAboutBox *box = nullptr;
};

QByteArray builtInPicture()
{
    QFile file(":/pictures/about.jpg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class tst_About : public WindowTest {
    Q_OBJECT
private slots:
    void initTestCase() override;

    void controls_data();
    void controls();
    void ourOwnLinesFitTheWindow();
    void heardWholeByScreenReaders();
    void frameColourAndFont();
    void followsTheSystemsColours_data();
    void followsTheSystemsColours();

    void pictureDecodedAtFirstShowingOnly();
    void corruptPictureLeavesBarePanel_data();
    void corruptPictureLeavesBarePanel();

    void firstShowingCentredOnActiveWindowsScreen_data();
    void firstShowingCentredOnActiveWindowsScreen();
    void laterShowingsAtLastPlace();
    void secondShowMovesNothing();

    void closingAndKeys_data();
    void closingAndKeys();
    void mainWindowStaysUsable();
    void goesAndComesBackWithMinimisedMainWindow();
};

void tst_About::initTestCase()
{
    WindowTest::initTestCase();
    // Both screens of the test platform (see main) and their window frames.
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens[0]->geometry(), QRect(0, 0, 1025, 769));
    QCOMPARE(screens[1]->geometry(), QRect(1025, 0, 600, 300));
}

// ---------------------------------------------------------------- controls

void tst_About::controls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("place");
    // The size of a control of fixed size; a label or static text takes
    // the size of its text in the window's font instead.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");  // empty: one of our own lines
    QTest::addColumn<bool>("sunken");

    const QString window = "AboutBox";
    const QString web = QString::fromLatin1(kProductWebAddress);
    auto row = [&](const char *name, const char *kind, const QString &parent, QPoint place, QSize size,
                   const QString &text, bool sunken = false) {
        QTest::newRow(name) << QString(kind) << parent << place << size << text << sunken;
    };
    row("Label1", "TLabel", window, {328, 160}, {}, {});
    row("Panel1", "TPanel", window, {0, 0}, {321, 321}, {});
    row("Image1", "TImage", "Panel1", {0, 0}, {321, 241}, {});
    row("BitBtn1", "TBitBtn", "Panel1", {96, 280}, {129, 25}, "OK");
    row("StaticText1", "TStaticText", window, {368, 8}, {}, "Vantrel 1.0 beta", true);
    row("StaticText2", "TStaticText", window, {328, 32}, {}, "Генератор турниров для всех видов игр. ");
    row("StaticText3", "TStaticText", window, {328, 48}, {}, "Программа распространяется бесплатно.");
    row("StaticText4", "TStaticText", window, {48, 248}, {}, "Последние обновления на " + web);
    row("StaticText5", "TStaticText", window, {328, 72}, {}, {});
    row("StaticText6", "TStaticText", window, {328, 88}, {}, {});
    row("StaticText7", "TStaticText", window, {328, 104}, {}, {});
    row("StaticText8", "TStaticText", window, {328, 136}, {}, "Спасибо всем кто мне помогал, а именно:");
    row("StaticText9", "TStaticText", window, {328, 176}, {}, {});
    row("StaticText10", "TStaticText", window, {328, 192}, {}, {});
    row("StaticText11", "TStaticText", window, {328, 208}, {}, {});
}

void tst_About::controls()
{
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(bool, sunken);

    TAboutBox box;
    auto *c = box.findChild<QWidget *>(QTest::currentDataTag());
    QVERIFY(c);
    QCOMPARE(QString::fromLatin1(c->metaObject()->className()), kind);
    QCOMPARE(c->parentWidget()->objectName(), parent);
    QCOMPARE(c->pos(), place);
    // No control has a font of its own: all use the window's.
    QVERIFY(!c->testAttribute(Qt::WA_SetFont));
    QCOMPARE(c->font(), box.font());

    const QFontMetrics fm(box.font());
    if (auto *label = qobject_cast<TLabel *>(c)) {
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(c->size(), QSize(fm.horizontalAdvance(label->shownText()), fm.height()));
        QCOMPARE(label->textColour(), box.palette().color(QPalette::WindowText));
    } else if (auto *st = qobject_cast<TStaticText *>(c)) {
        if (!text.isEmpty())
            QCOMPARE(st->text(), text);
        QVERIFY(!st->text().isEmpty());
        QCOMPARE(st->shownText(), st->text());  // no mnemonic marks in any line
        QCOMPARE(c->size(), QSize(fm.horizontalAdvance(st->text()) + 4, fm.height() + 4));
        QCOMPARE(st->isSunken(), sunken);
    } else {
        QCOMPARE(c->size(), size);
    }
    if (auto *button = qobject_cast<TBitBtn *>(c)) {
        QCOMPARE(button->kind(), bkOK);
        QCOMPARE(button->text(), text);
    }

    // BitBtn1 is the one control that takes the focus.
    QCOMPARE(c->focusPolicy() != Qt::NoFocus, c == box.BitBtn1);
}

void tst_About::ourOwnLinesFitTheWindow()
{
    TAboutBox box;
    // The update line lies over the panel, and every control lies where the
    // window shows it whole, apart from the panel's hidden bottom edge.
    QCOMPARE(box.childAt(60, 256), box.StaticText4);
    QCOMPARE(box.childAt(150, 290), box.BitBtn1);
    for (QWidget *c : box.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (c == box.Panel1)
            continue;
        QVERIFY2(box.rect().contains(c->geometry()), qPrintable(c->objectName()));
    }
    // The right-hand lines do not run into each other sideways: each starts
    // right of the panel.
    for (TStaticText *st : {box.StaticText5, box.StaticText6, box.StaticText7, box.StaticText9,
                            box.StaticText10, box.StaticText11})
        QVERIFY(st->x() > box.Panel1->geometry().right());
    // The web line names the same address as the update line.
    QVERIFY(box.StaticText7->text().endsWith(QString::fromLatin1(kProductWebAddress)));
}

void tst_About::heardWholeByScreenReaders()
{
    TAboutBox box;
    // Every line once, as the window shows them top to bottom, left to right.
    const QString web = QString::fromLatin1(kProductWebAddress);
    const QStringList lines = {
        "Vantrel 1.0 beta",
        "Генератор турниров для всех видов игр. ",
        "Программа распространяется бесплатно.",
        "Разработчики Vantrel",
        "Эл. почта: пока нет",
        "Сайт: " + web,
        "Спасибо всем кто мне помогал, а именно:",
        "разработчикам библиотеки Qt,",
        "авторам libjpeg-turbo,",
        "авторам шрифтов Liberation",
        "и проекту Debian.",
        "Последние обновления на " + web,
    };
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QString("О программе"));
    QCOMPARE(window->text(QAccessible::Description), lines.join(' '));

    // Each line is still heard by itself, and labels the window, so that a
    // reader that reads the description leaves it out of the dialog's lines.
    const QList<TTextLine *> shown = box.findChildren<TTextLine *>();
    QCOMPARE(shown.size(), lines.size());
    for (TTextLine *line : shown) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(line);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), line->shownText());
        const auto relations = iface->relations(QAccessible::Label);
        QVERIFY2(relations.size() == 1 && relations[0].first == window
                     && relations[0].second == QAccessible::Label,
                 qPrintable(line->objectName()));
    }
}

void tst_About::frameColourAndFont()
{
    Fixture f;
    TAboutBox &box = *f.box;
    QCOMPARE(box.windowTitle(), QString("О программе"));
    const Qt::WindowFlags flags = box.windowFlags();
    // An ordinary window: a window manager keeps no dialog below it.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    QVERIFY(
        !(flags
          & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
    QCOMPARE(box.minimumSize(), QSize(552, 320));
    QCOMPARE(box.maximumSize(), QSize(552, 320));
    QVERIFY(!box.isModal());

    // The face the layout asks for, drawn in its installed stand-in.
    QCOMPARE(box.font().family(), QString::fromLatin1(faceMapping("MS Sans Serif")->installed));
    QCOMPARE(QFontInfo(box.font()).pixelSize(), 11);
    QVERIFY(!box.font().bold());

    box.showWindow();
    QVERIFY(Fixture::waitActive(&box));
    QCOMPARE(box.size(), QSize(552, 320));
    // Owned by the main window (on X11 that makes no transient-for link for
    // an ordinary window; skipTaskBar keeps it off the task bar).
    QVERIFY(box.windowHandle()->transientParent() == f.main->windowHandle());

    const QColor face = QApplication::palette().color(QPalette::Button);
    const QImage shot = box.grab().toImage();
    QCOMPARE(shot.size(), QSize(552, 320));
    QCOMPARE(rgbAt(shot, 540, 300), face.rgb());  // the window's own client area
    QCOMPARE(rgbAt(shot, 200, 270), face.rgb());  // the panel below the update line
    QCOMPARE(box.Panel1->colour(), face);
    box.hideWindow();
}

// The system's colours change while the window is open: through the
// application's palette, or as qt6ct applies them, on every widget.
void tst_About::followsTheSystemsColours_data()
{
    QTest::addColumn<bool>("everyWidget");
    QTest::newRow("the application's palette") << false;
    QTest::newRow("a palette set on every widget") << true;
}

void tst_About::followsTheSystemsColours()
{
    QFETCH(bool, everyWidget);
    Fixture f;
    TAboutBox &box = *f.box;
    box.showWindow();
    QVERIFY(Fixture::waitActive(&box));
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xe0, 0xd0));
    if (everyWidget) {
        for (QWidget *w : QApplication::allWidgets())
            w->setPalette(dark);
    } else {
        QApplication::setPalette(dark);
    }
    QTest::qWait(50);
    const QImage shot = box.grab().toImage();
    const QRgb face = dark.color(QPalette::Button).rgb();
    QApplication::setPalette(before);
    box.hideWindow();
    QCOMPARE(rgbAt(shot, 540, 300), face);
    QCOMPARE(rgbAt(shot, 200, 270), face);
    QCOMPARE(box.Label1->textColour(), dark.color(QPalette::WindowText));
    QCOMPARE(box.StaticText2->textColour(), dark.color(QPalette::WindowText));
}

// ---------------------------------------------------------------- picture

void tst_About::pictureDecodedAtFirstShowingOnly()
{
    Fixture f;
    TAboutBox &box = *f.box;
    QVERIFY2(box.Image1->image().isNull(), "decoded before it was needed");

    box.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage picture = box.Image1->image();
    QCOMPARE(picture.size(), QSize(316, 238));

    const QRgb panel = box.Panel1->colour().rgb();
    const QImage shot = box.grab().toImage();
    // Drawn from the top-left corner at its own size; the panel shows in a
    // strip 5 pixels wide right of it and 3 pixels high below it.
    for (QPoint p : {QPoint(0, 0), QPoint(150, 100), QPoint(315, 237), QPoint(40, 237)})
        QCOMPARE(rgbAt(shot, p.x(), p.y()), rgbAt(picture, p.x(), p.y()));
    for (QPoint p : {QPoint(316, 100), QPoint(319, 10), QPoint(150, 238), QPoint(150, 240)})
        QCOMPARE(rgbAt(shot, p.x(), p.y()), panel);

    // Shown again, it is the same decoded picture, not a second decoding.
    box.hideWindow();
    box.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.Image1->image().cacheKey(), picture.cacheKey());
    box.hideWindow();
}

void tst_About::corruptPictureLeavesBarePanel_data()
{
    const QByteArray intact = builtInPicture();
    QVERIFY(intact.size() > 1000);
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("cut off in the middle") << intact.left(intact.size() / 2);
    QTest::newRow("headers only") << intact.left(700);
    QByteArray scrambled = intact;
    for (qsizetype i = intact.size() / 3; i < intact.size() * 2 / 3; ++i)
        scrambled[i] = char(0xff);
    QTest::newRow("markers where the scan should be") << scrambled;
    QTest::newRow("not a JPEG") << QByteArray("GIF89a, or so it says");
    QTest::newRow("nothing at all") << QByteArray();
}

void tst_About::corruptPictureLeavesBarePanel()
{
    QFETCH(QByteArray, data);
    Fixture f(QGuiApplication::primaryScreen(), data);
    TAboutBox &box = *f.box;
    box.showWindow();
    QVERIFY(Fixture::waitActive(&box));
    QVERIFY(box.Image1->image().isNull());
    QCOMPARE(QApplication::focusWidget(), box.BitBtn1);
    const QImage shot = box.grab().toImage();
    const QRgb panel = box.Panel1->colour().rgb();
    for (QPoint p : {QPoint(5, 5), QPoint(150, 100), QPoint(315, 237)})
        QCOMPARE(rgbAt(shot, p.x(), p.y()), panel);
    box.hideWindow();
}

// ---------------------------------------------------------------- place

void tst_About::firstShowingCentredOnActiveWindowsScreen_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QPoint>("place");  // of the frame's top-left corner
    // The outer size is 556 × 324 with the test platform's 2-pixel frame.
    QTest::newRow("primary, odd leftover") << 0 << QPoint(234, 222);
    QTest::newRow("second, lower than the window") << 1 << QPoint(1025 + 22, 0);
}

void tst_About::firstShowingCentredOnActiveWindowsScreen()
{
    QFETCH(int, screen);
    QFETCH(QPoint, place);
    QScreen *target = QGuiApplication::screens().at(screen);
    Fixture f(target);
    QCOMPARE(QApplication::activeWindow(), f.main.get());
    QCOMPARE(f.main->screen(), target);

    f.box->showWindow();
    QVERIFY(Fixture::waitActive(f.box));
    QCOMPARE(f.box->frameGeometry().size(), QSize(556, 324));
    QCOMPARE(f.box->screen(), target);
    QCOMPARE(f.box->frameGeometry().topLeft(), place);
    QCOMPARE(f.box->pos(), place);
    f.box->hideWindow();
}

void tst_About::laterShowingsAtLastPlace()
{
    Fixture f;
    TAboutBox &box = *f.box;
    box.showWindow();
    QVERIFY(Fixture::waitActive(&box));
    const QPoint centred = box.pos();

    // Where it was left, not centred again: neither after a plain close,
    // nor after the user moved it, nor with the main window on another
    // screen by then.
    box.hideWindow();
    QVERIFY(Fixture::activate(f.main.get()));
    box.showWindow();
    QVERIFY(Fixture::waitActive(&box));
    QCOMPARE(box.pos(), centred);

    const QPoint moved(61, 17);
    box.move(moved);
    box.hideWindow();
    QScreen *second = QGuiApplication::screens().at(1);
    f.main->move(second->geometry().topLeft() + QPoint(10, 10));
    QVERIFY(Fixture::activate(f.main.get()));
    box.showWindow();
    QVERIFY(Fixture::waitActive(&box));
    QCOMPARE(box.pos(), moved);
    box.hideWindow();
}

void tst_About::secondShowMovesNothing()
{
    Fixture f;
    ShowAboutWindow();
    QVERIFY(Fixture::waitActive(f.box));
    const QPoint moved(100, 120);
    f.box->move(moved);

    // The user goes back to the main window and chooses the command again.
    QVERIFY(Fixture::activate(f.main.get()));
    ShowAboutWindow();
    QVERIFY(Fixture::waitActive(f.box));
    QCOMPARE(f.box->pos(), moved);
    QCOMPARE(QApplication::focusWidget(), f.box->BitBtn1);
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += w->isVisible() && qobject_cast<TAboutBox *>(w);
    QCOMPARE(shown, 1);
    CloseAboutWindow();
}

// ---------------------------------------------------------------- closing

enum class Act { Key, ClickOk, CloseBox };
Q_DECLARE_METATYPE(Act)

void tst_About::closingAndKeys_data()
{
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closes");
    QTest::newRow("OK clicked") << Act::ClickOk << 0 << 0 << true;
    QTest::newRow("close box") << Act::CloseBox << 0 << 0 << true;
    QTest::newRow("Enter") << Act::Key << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("keypad Enter") << Act::Key << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Space") << Act::Key << int(Qt::Key_Space) << 0 << true;
    QTest::newRow("Alt+F4") << Act::Key << int(Qt::Key_F4) << int(Qt::AltModifier) << true;
    QTest::newRow("Esc") << Act::Key << int(Qt::Key_Escape) << 0 << false;
    QTest::newRow("Tab") << Act::Key << int(Qt::Key_Tab) << 0 << false;
    QTest::newRow("Shift+Tab") << Act::Key << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
}

void tst_About::closingAndKeys()
{
    QFETCH(Act, act);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closes);

    Fixture f;
    QPointer<TAboutBox> box = f.box;
    box->showWindow();
    QVERIFY(Fixture::waitActive(box));
    box->move(77, 66);
    QCOMPARE(QApplication::focusWidget(), box->BitBtn1);

    switch (act) {
    case Act::Key:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        break;
    case Act::ClickOk:
        QTest::mouseClick(box->BitBtn1, Qt::LeftButton);
        break;
    case Act::CloseBox:
        box->windowHandle()->close();  // what the window manager's close request does
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(box, "the about window was destroyed");

    if (closes) {
        QVERIFY(box->isHidden());
        QTRY_COMPARE(QApplication::activeWindow(), f.main.get());
        QVERIFY(f.main->isVisible());
        // Hidden, not gone: it comes back where it was.
        box->showWindow();
        QVERIFY(Fixture::waitActive(box));
        QCOMPARE(box->pos(), QPoint(77, 66));
    } else {
        QVERIFY(box->isVisible());
        QCOMPARE(QApplication::activeWindow(), box.data());
        QCOMPARE(QApplication::focusWidget(), box->BitBtn1);
    }
    box->hideWindow();
}

void tst_About::mainWindowStaysUsable()
{
    Fixture f;
    QSignalSpy pressed(f.mainButton, &QAbstractButton::clicked);
    ShowAboutWindow();
    QVERIFY(Fixture::waitActive(f.box));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(f.main->isEnabled());

    // A click on the main window brings it forward; the about window stays
    // open behind it and the main window's controls work.
    QVERIFY(Fixture::activate(f.main.get()));
    QTest::mouseClick(f.mainButton, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    QVERIFY(f.box->isVisible());
    CloseAboutWindow();
}

void tst_About::goesAndComesBackWithMinimisedMainWindow()
{
    Fixture f;
    setMainWindow(f.main.get());
    ShowAboutWindow();
    QVERIFY(Fixture::waitActive(f.box));
    const QPoint place(90, 80);
    f.box->move(place);

    // Minimising the program hides the about window without closing it. Its
    // going must not activate the minimised main window, which on a desktop
    // would bring it straight back.
    f.main->showMinimized();
    QVERIFY(f.box->isHidden());
    QTest::qWait(50);
    QVERIFY(f.main->isMinimized());
    QVERIFY(QApplication::activeWindow() != f.main.get());

    f.main->showNormal();
    QTRY_VERIFY(f.box->isVisible());
    QCOMPARE(f.box->pos(), place);
    CloseAboutWindow();
    setMainWindow(nullptr);
}

int main(int argc, char *argv[])
{
    // Two screens of different sizes, and frames round the windows, so that
    // centring on the right screen by the outer size can be told apart.
    QTemporaryFile config;
    if (!config.open())
        return 2;
    config.write(R"({ "windowFrameMargins": true, "screens": [
        { "name": "first", "x": 0, "y": 0, "width": 1025, "height": 769 },
        { "name": "second", "x": 1025, "y": 0, "width": 600, "height": 300 } ] })");
    config.flush();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));

    QApplication app(argc, argv);
    tst_About test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about.moc"
