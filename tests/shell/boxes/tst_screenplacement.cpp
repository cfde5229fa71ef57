// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Where windows and boxes go on a screen.
#include "shell/boxes/ScreenPlacement.h"

#include <QTest>

class tst_ScreenPlacement : public QObject {
    Q_OBJECT
private slots:
    void centredPlace_data();
    void centredPlace();
    void keptInside_data();
    void keptInside();
    void keptInsideScaled_data();
    void keptInsideScaled();
    void deviceSafeArea_data();
    void deviceSafeArea();
    void boxArea();
};

void tst_ScreenPlacement::centredPlace_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("even leftover") << QRect(0, 0, 1024, 768) << QSize(556, 324) << QPoint(234, 222);
    QTest::newRow("odd leftover rounds down")
        << QRect(0, 0, 1025, 769) << QSize(556, 324) << QPoint(234, 222);
    QTest::newRow("exact fit") << QRect(0, 0, 556, 324) << QSize(556, 324) << QPoint(0, 0);
    QTest::newRow("taller than the screen") << QRect(0, 0, 800, 301) << QSize(556, 324) << QPoint(122, 0);
    QTest::newRow("wider than the screen by one")
        << QRect(0, 0, 555, 400) << QSize(556, 324) << QPoint(0, 38);
    QTest::newRow("second monitor") << QRect(1920, 0, 1280, 1024) << QSize(556, 324)
                                    << QPoint(1920 + 362, 350);
    QTest::newRow("monitor left of the primary")
        << QRect(-1281, -100, 1281, 1024) << QSize(556, 324) << QPoint(-1281 + 362, -100 + 350);
}

void tst_ScreenPlacement::centredPlace()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, place);
    QCOMPARE(::centredPlace(screen, outer), place);
}

void tst_ScreenPlacement::keptInside_data()
{
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("kept");
    // Inside the area (32, 32) to (991, 735).
    QTest::newRow("inside: unmoved") << QPoint(100, 100) << QSize(200, 100) << QPoint(100, 100);
    QTest::newRow("right edge exactly on the area's")
        << QPoint(792, 100) << QSize(200, 100) << QPoint(792, 100);
    QTest::newRow("a pixel past the right") << QPoint(793, 100) << QSize(200, 100) << QPoint(792, 100);
    QTest::newRow("a pixel past the bottom") << QPoint(100, 637) << QSize(200, 100) << QPoint(100, 636);
    QTest::newRow("left of the area") << QPoint(0, 100) << QSize(200, 100) << QPoint(32, 100);
    QTest::newRow("above the area") << QPoint(100, 10) << QSize(200, 100) << QPoint(100, 32);
    QTest::newRow("larger than the area: its top-left corner")
        << QPoint(500, 500) << QSize(2000, 2000) << QPoint(32, 32);
}

void tst_ScreenPlacement::keptInside()
{
    QFETCH(QPoint, place);
    QFETCH(QSize, outer);
    QFETCH(QPoint, kept);
    QCOMPARE(::keptInside(QRect(32, 32, 960, 704), place, outer), kept);
}

void tst_ScreenPlacement::keptInsideScaled_data()
{
    QTest::addColumn<QRect>("screen");  // in units, as Qt gives it; the area is the whole screen
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("kept");
    // 1366 / 1.5 rounds to 911 units; 118 + 793 units would end on device
    // pixel 1367, past the screen's 1366.
    QTest::newRow("1366 at 1.5: pulled back off the last pixel")
        << QRect(0, 0, 911, 512) << 1.5 << QPoint(187, 83) << QSize(793, 596) << QPoint(117, 0);
    QTest::newRow("1920x1080 at 1.75: inside the fewest pixels of 617 units")
        << QRect(0, 0, 1097, 617) << 1.75 << QPoint(187, 83) << QSize(793, 596) << QPoint(187, 20);
    QTest::newRow("fits: unmoved") << QRect(0, 0, 1280, 720) << 2.0 << QPoint(187, 83) << QSize(793, 596)
                                   << QPoint(187, 83);
    QTest::newRow("at scale 1 no pixel is lost")
        << QRect(0, 0, 800, 600) << 1.0 << QPoint(187, 83) << QSize(793, 596) << QPoint(7, 4);
    QTest::newRow("second monitor at 2, from its own corner")
        << QRect(1280, 0, 1280, 800) << 2.0 << QPoint(2140, 50) << QSize(793, 596) << QPoint(1766, 50);
    QTest::newRow("larger than the screen: its corner")
        << QRect(0, 0, 911, 512) << 1.5 << QPoint(187, 83) << QSize(1000, 600) << QPoint(0, 0);
}

void tst_ScreenPlacement::keptInsideScaled()
{
    QFETCH(QRect, screen);
    QFETCH(qreal, scale);
    QFETCH(QPoint, place);
    QFETCH(QSize, outer);
    QFETCH(QPoint, kept);
    const QPoint got = ::keptInside(screen, screen, place, outer, scale);
    QCOMPARE(got, kept);
    // Whatever Qt's rounding, the frame's last device pixel is on the screen.
    QVERIFY(qRound((got.x() - screen.left()) * scale) + qRound(outer.width() * scale)
                <= qRound(screen.width() * scale)
            || outer.width() > screen.width());
}

void tst_ScreenPlacement::deviceSafeArea_data()
{
    // A screen of `device` pixels, at `scale`, as Qt gives it in units.
    QTest::addColumn<QSize>("device");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("safe");
    QTest::newRow("scale 1: the whole area") << QSize(800, 600) << 1.0 << QSize(800, 600);
    // 267 units at 3 are 801 pixels; 200 units could have come from 599.
    QTest::newRow("800x600 at 3: 267x200 units") << QSize(800, 600) << 3.0 << QSize(266, 199);
    QTest::newRow("1366x768 at 1.5: 911 units, a unit spare for rounding")
        << QSize(1366, 768) << 1.5 << QSize(909, 511);
    QTest::newRow("1920x1080 at 1.75") << QSize(1920, 1080) << 1.75 << QSize(1095, 615);
    QTest::newRow("2560x1440 at 2: 2559 pixels make 1280 units too")
        << QSize(2560, 1440) << 2.0 << QSize(1279, 719);
}

void tst_ScreenPlacement::deviceSafeArea()
{
    QFETCH(QSize, device);
    QFETCH(qreal, scale);
    QFETCH(QSize, safe);
    // Qt's screen in units: the device size divided and rounded.
    const QRect screen(QPoint(0, 0), QSize(qRound(device.width() / scale), qRound(device.height() / scale)));
    const QRect got = ::deviceSafeArea(screen, screen, scale);
    QCOMPARE(got.size(), safe);
    // A box as large as the safe area, wherever Qt rounds its size, ends
    // on the screen.
    QVERIFY(qRound(got.width() * scale) <= device.width());
    QVERIFY(qRound(got.height() * scale) <= device.height());
}

void tst_ScreenPlacement::boxArea()
{
    // No frame, no margin: the whole available area.
    QCOMPARE(::boxArea(QRect(0, 0, 1024, 768), {}), QRect(0, 0, 1024, 768));
    // A frame of 4 pixels with a 20-pixel title bar, on a second screen.
    QCOMPARE(::boxArea(QRect(1920, 24, 1280, 1000), QMargins(4, 20, 4, 4)), QRect(1924, 44, 1272, 976));
}

QTEST_MAIN(tst_ScreenPlacement)
#include "tst_screenplacement.moc"
