// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The main window while the desktop changes under it: the application's
// palette and style replaced at run time, as a platform theme does when the
// user switches between light and dark or picks another style.
#include "tests/support/Form1Test.h"

#include <QApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>
#include <qpa/qwindowsysteminterface.h>
#include <QPalette>
#include <QStyleFactory>
#include <QTest>
#include "shell/boxes/MessageBoxes.h"
#include "tests/support/ModalAnswer.h"
#include <QLabel>
#include <QMenuBar>
#include <QWindow>
#include <QStyle>

namespace {

// A desktop theme that the test changes at will: the platform's own theme
// with another palette and other fonts once `changed` is set.
class ChangingTheme : public QPlatformTheme {
public:
    // The wrapped theme is borrowed, not owned, and may be null; each override below tests for
    // that before forwarding.
    explicit ChangingTheme(QPlatformTheme *platform) : m_platform(platform) {}
    bool changed = false;
    QPalette newPalette;
    QFont newFont;

    const QPalette *palette(Palette type) const override
    {
        // Only the system palette is replaced. Requests for other palette types still get the
        // platform's answer, or null when there is no platform theme.
        if (changed && type == SystemPalette)
            return &newPalette;
        return m_platform ? m_platform->palette(type) : nullptr;
    }
    const QFont *font(Font type) const override
    {
        // Unlike the palette, the font is replaced for every type, so menu bar, message box and
        // label requests all get the same face. The caller receives a pointer to a member, valid
        // only while this object lives.
        if (changed)
            return &newFont;
        return m_platform ? m_platform->font(type) : nullptr;
    }
    QVariant themeHint(ThemeHint hint) const override
    {
        return m_platform ? m_platform->themeHint(hint) : QPlatformTheme::themeHint(hint);
    }

private:
    QPlatformTheme *m_platform;
};

// The desktop changes to `palette` and Liberation Serif 14 px, announced
// as a platform theme announces it, and changes back at the end of scope.
class DesktopChange {
public:
    // The wrapper takes the current theme here, before the body installs the wrapper in its place.
    // Read after that assignment, the pointer would lead the wrapper back to itself and forwarding
    // would never end.
    explicit DesktopChange(const QPalette &palette) : m_theme(QGuiApplicationPrivate::platform_theme)
    {
        m_theme.newPalette = palette;
        m_theme.newFont = QFont("Liberation Serif");
        m_theme.newFont.setPixelSize(14);
        m_theme.changed = true;
        m_saved = QGuiApplicationPrivate::platform_theme;
        QGuiApplicationPrivate::platform_theme = &m_theme;
        announce();
    }
    ~DesktopChange()
    {
        // With the flag cleared, the wrapper forwards everything, so this announcement makes Qt
        // read the platform's own values again. The global pointer is put back before the member
        // theme is destroyed, so it never dangles.
        m_theme.changed = false;
        announce();
        QGuiApplicationPrivate::platform_theme = m_saved;
    }

private:
    static void announce()
    {
        // Processing events straight away delivers whatever the announcement left queued, so code
        // after the constructor sees the change already applied.
        QWindowSystemInterface::handleThemeChange();
        QCoreApplication::processEvents();
    }
    ChangingTheme m_theme;
    QPlatformTheme *m_saved;
};

}  // namespace

class tst_DesktopChanges : public Form1Test {
    Q_OBJECT
private slots:
    // Qt Test calls the slot with the _data suffix first, then runs designedColoursHold once for
    // each row it added.
    void designedColoursHold_data();
    void designedColoursHold();
    void desktopFontReachesBoxesAndMenuBar();
};

void tst_DesktopChanges::designedColoursHold_data()
{
    // The string picks the branch in designedColoursHold. Both palette rows share the final else
    // there, where any string other than "light palette" gives the dark colours.
    QTest::addColumn<QString>("change");
    QTest::newRow("a light palette") << QString("light palette");
    QTest::newRow("a dark palette") << QString("dark palette");
    QTest::newRow("another style") << QString("style");
    QTest::newRow("a style sheet") << QString("sheet");
    QTest::newRow("the style's standard palette") << QString("standard");
    QTest::newRow("a theme change") << QString("theme");
    QTest::newRow("the theme's palette and font changed") << QString("theme palette");
    // As qt6ct applies a change of the desktop's settings.
    QTest::newRow("a palette set on every widget") << QString("every widget");
}

void tst_DesktopChanges::designedColoursHold()
{
    QFETCH(QString, change);
    const QPalette before = QApplication::palette();
    const QString styleBefore = QApplication::style()->name();
    QWidget *client = form->centralWidget();
    // Samples three pixels of the client area and the label's text colour, after 20 ms of event
    // processing so that pending repaints and change events are handled. The same points are read
    // before and after the change, so the two lists compare entry by entry.
    const auto look = [&] {
        QTest::qWait(20);
        const QImage shot = client->grab().toImage();
        return QList<QRgb>{rgbAt(shot, 600, 300), rgbAt(shot, 80, 300), rgbAt(shot, 400, 540),
                           form->Label1->textColour().rgb()};
    };
    const QList<QRgb> was = look();
    if (change == "style") {
        QApplication::setStyle(QStyleFactory::create("Windows"));
    } else if (change == "sheet") {
        qApp->setStyleSheet("QToolTip { color: red }");
    } else if (change == "standard") {
        QApplication::setPalette(QApplication::style()->standardPalette());
    } else if (change == "theme palette") {
        QList<QRgb> now;
        {
            // The sample is taken inside this scope because the destructor undoes the change. The
            // comparison follows the scope, so the desktop is already back whether or not it
            // fails.
            DesktopChange desktop(QPalette(QColor(0xef, 0xef, 0xef)));
            now = look();
        }
        QCOMPARE(now, was);
        return;
    } else if (change == "every widget") {
        const QPalette grey(QColor(0xef, 0xef, 0xef));
        for (QWidget *w : QApplication::allWidgets())
            w->setPalette(grey);
    } else if (change == "theme") {
        // sendEvent delivers synchronously and does not take ownership, so one event on the stack
        // can serve all windows and then all widgets.
        QEvent e(QEvent::ThemeChange);
        for (QWindow *w : QGuiApplication::allWindows())
            QCoreApplication::sendEvent(w, &e);
        for (QWidget *w : QApplication::allWidgets())
            QCoreApplication::sendEvent(w, &e);
    } else {
        // Starts from the current palette and alters four roles, leaving the others alone. For the
        // light row Window becomes 0xefefef with black text, for the dark row 0x303030 with white
        // text.
        QPalette p = before;
        const bool light = change == "light palette";
        p.setColor(QPalette::Window, light ? QColor(0xef, 0xef, 0xef) : QColor(0x30, 0x30, 0x30));
        p.setColor(QPalette::WindowText, light ? Qt::black : Qt::white);
        p.setColor(QPalette::Base, light ? Qt::white : QColor(0x20, 0x20, 0x20));
        p.setColor(QPalette::Button, light ? QColor(0xe0, 0xe0, 0xe0) : QColor(0x40, 0x40, 0x40));
        QApplication::setPalette(p);
    }
    // Sample first, restore next, compare last: a failing QCOMPARE returns from the function at
    // once, and the altered application state would then leak into the following rows.
    const QList<QRgb> now = look();
    QApplication::setPalette(before);
    qApp->setStyleSheet(QString());
    // Restored by name because QApplication deletes the style it owned when another is set, so a
    // pointer saved earlier would dangle.
    if (change == "style")
        QApplication::setStyle(styleBefore);
    QCOMPARE(now, was);
}

// The desktop's fonts change while the program runs, announced as a platform
// theme announces them: a box opened afterwards and the menu bar take the
// new font, the window's controls keep their own faces.
void tst_DesktopChanges::desktopFontReachesBoxesAndMenuBar()
{
    // Starting condition: the menu bar follows the application's font for its class, with no face
    // of its own.
    QCOMPARE(form->MainMenu1->font(), QApplication::font(form->MainMenu1));
    const QFont windowFace = form->Edit1->font();
    const QFont labelFace = form->Label1->font();
    // The controls start at 11 px, so a control that wrongly took the desktop's 14 px font would
    // show up in the final comparisons.
    QCOMPARE(QFontInfo(windowFace).pixelSize(), 11);

    QFont infoFont, errorFont;
    // QFontInfo has no default constructor, so this holds a placeholder until the menu bar's font
    // is read below.
    QFontInfo bar{QFont()};
    QFont edit, button, label;
    {
        DesktopChange desktop(QApplication::palette());
        {
            // The handler copies the font out before Escape dismisses the box, so the later checks
            // do not need the box to exist.
            ModalAnswer answer([&](QWidget *box) {
                infoFont = box->findChild<QLabel *>("InfoText")->font();
                QTest::keyClick(box, Qt::Key_Escape);
            });
            ShowInfoBox("Поздравляем!!! Анна, Победитель Турнира!");
        }
        {
            ModalAnswer answer([&](QWidget *box) {
                // QMessageBox gives its text label this object name, which is how the label is
                // found here.
                errorFont = box->findChild<QLabel *>("qt_msgbox_label")->font();
                QTest::keyClick(box, Qt::Key_Escape);
            });
            ShowError("'abc' is not a valid floating point value");
        }
        // Read while the change is in force; the end of this scope brings the platform's fonts
        // back.
        bar = QFontInfo(form->MainMenu1->font());
        edit = form->Edit1->font();
        button = form->BitBtn1->font();
        label = form->Label1->font();
    }

    // QFontInfo reports the font actually matched, not the one requested, so Liberation Serif has
    // to be installed: a substitute family fails the check, and the message names the place,
    // family and size found.
    const std::pair<const char *, QFontInfo> seen[] = {
        {"information box", QFontInfo(infoFont)}, {"error box", QFontInfo(errorFont)}, {"menu bar", bar}};
    for (const auto &[what, font] : seen)
        QVERIFY2(font.family() == "Liberation Serif" && font.pixelSize() == 14,
                 qPrintable(QString("%1: %2 %3 px").arg(what, font.family()).arg(font.pixelSize())));
    QCOMPARE(edit, windowFace);
    // The button is held to the edit field's earlier face, so this also requires the two controls
    // to share one font.
    QCOMPARE(button, windowFace);
    QCOMPARE(label, labelFace);
}

QTEST_MAIN(tst_DesktopChanges)
#include "tst_desktopchanges.moc"
