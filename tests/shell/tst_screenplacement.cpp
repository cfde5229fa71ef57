// Where windows and boxes go on a screen.
#include "shell/ScreenPlacement.h"

#include <QTest>

// Checks centredPlace() against a table of screens and outer window sizes; Qt Test runs the test
// slot once per row of its _data slot.
class tst_ScreenPlacement : public QObject {
    Q_OBJECT
private slots:
    void centredPlace_data();
    void centredPlace();
};

void tst_ScreenPlacement::centredPlace_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("even leftover") << QRect(0, 0, 1024, 768) << QSize(556, 324) << QPoint(234, 222);
    // 1025 - 556 = 469 halves to 234, 769 - 324 = 445 to 222.
    QTest::newRow("odd leftover rounds down")
        << QRect(0, 0, 1025, 769) << QSize(556, 324) << QPoint(234, 222);
    QTest::newRow("exact fit") << QRect(0, 0, 556, 324) << QSize(556, 324) << QPoint(0, 0);
    // The height leftover, 301 - 324 = -23, gives 0 and not a negative y, so the top edge stays on
    // the screen.
    QTest::newRow("taller than the screen") << QRect(0, 0, 800, 301) << QSize(556, 324) << QPoint(122, 0);
    QTest::newRow("wider than the screen by one")
        << QRect(0, 0, 555, 400) << QSize(556, 324) << QPoint(0, 38);
    QTest::newRow("second monitor") << QRect(1920, 0, 1280, 1024) << QSize(556, 324)
                                    << QPoint(1920 + 362, 350);
    // Halving comes before adding the origin: 725 / 2 = 362, then -1281 + 362 = -919.
    QTest::newRow("monitor left of the primary")
        << QRect(-1281, -100, 1281, 1024) << QSize(556, 324) << QPoint(-1281 + 362, -100 + 350);
}

void tst_ScreenPlacement::centredPlace()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, place);
    // Without the leading :: the name would find this slot, which takes no arguments.
    QCOMPARE(::centredPlace(screen, outer), place);
}

QTEST_MAIN(tst_ScreenPlacement)
#include "tst_screenplacement.moc"
