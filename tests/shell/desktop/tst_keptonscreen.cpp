// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// A window kept inside its screen (1280x1024, from the test's offscreen
// configuration), by its frame (offscreen's: 2 pixels each side), from the
// place it wants: as it grows and shrinks, and after the user moved it.
#include "shell/desktop/KeptOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

class tst_KeptOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void followsItsSize_data();
    void followsItsSize();
    void keepsWhereTheUserPutIt();

private:
    std::unique_ptr<QWidget> shownAt(QPoint place, QSize size, KeptOnScreen **kept)
    {
        auto w = std::make_unique<QWidget>();
        w->resize(size);
        *kept = new KeptOnScreen(w.get(), place);
        w->show();
        return w;
    }
};

void tst_KeptOnScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1280, 1024));
}

void tst_KeptOnScreen::followsItsSize_data()
{
    QTest::addColumn<QSize>("grown");
    QTest::addColumn<QPoint>("kept");
    QTest::newRow("still fits: unmoved") << QSize(1089, 937) << QPoint(187, 83);
    QTest::newRow("its frame a pixel past the right edge") << QSize(1090, 596) << QPoint(186, 83);
    QTest::newRow("a long name: as far left as needed") << QSize(1200, 596) << QPoint(76, 83);
    QTest::newRow("past the bottom") << QSize(793, 1000) << QPoint(187, 20);
    QTest::newRow("wider than the screen: its left edge") << QSize(4000, 596) << QPoint(0, 83);
    QTest::newRow("larger than the screen: its corner") << QSize(1400, 1100) << QPoint(0, 0);
}

// Widened and narrowed again, the window goes back to where it wants to be:
// the place it was moved from was the program's doing, not the user's.
void tst_KeptOnScreen::followsItsSize()
{
    QFETCH(QSize, grown);
    QFETCH(QPoint, kept);
    KeptOnScreen *k = nullptr;
    const auto w = shownAt(QPoint(187, 83), QSize(793, 596), &k);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTRY_COMPARE(w->pos(), QPoint(187, 83));
    w->resize(grown);
    QTRY_COMPARE(w->pos(), kept);
    w->resize(793, 596);
    QTRY_COMPARE(w->pos(), QPoint(187, 83));
    QCOMPARE(k->wantedPlace(), QPoint(187, 83));
}

void tst_KeptOnScreen::keepsWhereTheUserPutIt()
{
    KeptOnScreen *k = nullptr;
    const auto w = shownAt(QPoint(187, 83), QSize(793, 596), &k);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Moved by someone else, even partly off the screen: left there.
    w->move(900, 700);
    QTRY_COMPARE(k->wantedPlace(), QPoint(900, 700));
    QCOMPARE(w->pos(), QPoint(900, 700));
    // Its next change of size keeps it inside, from there.
    w->resize(800, 600);
    QTRY_COMPARE(w->pos(), QPoint(476, 420));
    w->resize(300, 200);
    QTRY_COMPARE(w->pos(), QPoint(900, 700));
}

QTEST_MAIN(tst_KeptOnScreen)
#include "tst_keptonscreen.moc"
