// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The main window on a real X server, with or without a window manager (run
// by tests/e2e/x11_window.sh): what the window system is told of a huge
// tournament name, and where a window widened by a long name stands.

#include "shell/text/CaptionText.h"
#include "tests/support/Form1Test.h"
#include "ui/FitToChildren.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_connection_t *x11()
{
    auto *native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(x11(), 0, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void *)> reply(
        xcb_intern_atom_reply(x11(), cookie, nullptr), std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of the window as the X server holds it; a round trip, so a
// broken connection shows here at the latest.
QByteArray windowProperty(QWidget *w, const char *name, xcb_atom_t type)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(x11(), 0, xcb_window_t(w->winId()), atom(name), type, 0, 1 << 24);
    std::unique_ptr<xcb_get_property_reply_t, void (*)(void *)> reply(
        xcb_get_property_reply(x11(), cookie, nullptr), std::free);
    if (!reply)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QByteArray netWmName(QWidget *w) { return windowProperty(w, "_NET_WM_NAME", atom("UTF8_STRING")); }

// Whether a window manager runs on the display.
bool windowManagerRuns()
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x11())).data->root;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(x11(), 0, root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, void (*)(void *)> reply(
        xcb_get_property_reply(x11(), cookie, nullptr), std::free);
    return reply && xcb_get_property_value_length(reply.get()) > 0;
}

}  // namespace

class tst_X11Window : public Form1Test {
    Q_OBJECT
protected slots:
    // Without a window manager nobody activates the window: shown and
    // exposed is all these tests need.
    void init() override
    {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

private slots:
    void initTestCase();
    void hugeTournamentNameIsCutForTheWindowSystem();
    void taskBarEntryKeepsTheProgramsName();
    void longNamesKeepTheLeftPartOnTheScreen_data();
    void longNamesKeepTheLeftPartOnTheScreen();
};

void tst_X11Window::initTestCase()
{
    if (!x11())
        QSKIP("not on X11");
    qInfo("window manager: %s", windowManagerRuns() ? "yes" : "none");
}

// Past 16 MiB the caption no longer fits in one X request, and the broken
// connection ends the program: the window system gets a bounded caption,
// the table and the slots the whole name.
void tst_X11Window::hugeTournamentNameIsCutForTheWindowSystem()
{
    // 17 MiB in UTF-8, as the caption goes to the server.
    const QString name = QString::fromUtf8("Кубок ") + QString((17 << 20) / 2, QChar(0x0436));
    form->Edit23->setText(name);
    QTest::mouseClick(form->BitBtn5, Qt::LeftButton);
    QTest::qWait(200);

    const QByteArray told = netWmName(form.get());
    QVERIFY2(!told.isEmpty(), "no caption on the X server");
    QVERIFY2(told.size() <= (kLongestCaption + 1) * 3, qPrintable(QString("%1 bytes").arg(told.size())));
    QVERIFY(name.startsWith(QString::fromUtf8(told).chopped(1)));
    QCOMPARE(form->Label28->text().size(), name.size());
    QCOMPARE(QString::fromStdString(form->Bracket.WindowCaption).size(), name.size());
    QCOMPARE(QString::fromStdString(form->Bracket.TitleLine).size(), name.size());
}

// The caption follows the tournament; the names a task bar may show stay
// the program's.
void tst_X11Window::taskBarEntryKeepsTheProgramsName()
{
    form->Edit23->setText(QString::fromUtf8("Весенний кубок"));
    QTest::mouseClick(form->BitBtn5, Qt::LeftButton);
    QTRY_COMPARE(QString::fromUtf8(netWmName(form.get())), QString::fromUtf8("Весенний кубок"));
    QCOMPARE(windowProperty(form.get(), "_NET_WM_ICON_NAME", atom("UTF8_STRING")), QByteArray("Vantrel"));
    QCOMPARE(windowProperty(form.get(), "WM_ICON_NAME", XCB_ATOM_STRING), QByteArray("Vantrel"));
}

void tst_X11Window::longNamesKeepTheLeftPartOnTheScreen_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("349 characters") << 349;
    QTest::newRow("100 KB") << 100 * 1024;
}

// The window grows with its labels; whatever the window manager does with
// so wide a window, the panel with the fields and the round buttons stay
// where the mouse reaches them.
void tst_X11Window::longNamesKeepTheLeftPartOnTheScreen()
{
    QFETCH(int, length);
    const QString name(length, u'W');
    form->Edit23->setText(name);
    form->Edit15->setText(name);
    QTest::mouseClick(form->BitBtn5, Qt::LeftButton);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QVERIFY(form->width() > 793);

    // The window manager places the window after the resize: give it time,
    // then ask the X server where the controls are (mapToGlobal asks it).
    QTest::qWait(500);
    const QRect screen = form->screen()->availableVirtualGeometry();
    const auto onScreen = [&](QWidget *w) {
        return screen.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    };
    const QString place = QString("the window %1 wide, its panel at x = %2")
                              .arg(form->frameGeometry().width())
                              .arg(form->Panel1->mapToGlobal(QPoint(0, 0)).x());
    QVERIFY2(onScreen(form->Panel1), qPrintable(place));
    QVERIFY2(onScreen(form->BitBtn4), qPrintable(place));
    // The design's sizing holds up to the cap: the title line's end.
    QCOMPARE(form->centralWidget()->width(),
             std::min(form->Label28->geometry().right() + 1, largestClientSize(form.get()).width()));
}

QTEST_MAIN(tst_X11Window)
#include "tst_x11window.moc"
