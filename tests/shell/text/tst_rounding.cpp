// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Whole numbers down and up without libm: the same values as std::floor and
// std::ceil, exactly, at the edges too (a zero's sign aside: nothing asks it).
#include "shell/text/Rounding.h"

#include <QTest>

#include <cmath>
#include <limits>

class tst_Rounding : public QObject {
    Q_OBJECT
private slots:
    void asLibm_data();
    void asLibm();
};

void tst_Rounding::asLibm_data()
{
    QTest::addColumn<double>("x");
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *name;
        double x;
    } rows[] = {
        {"zero", 0.0},
        {"a half", 0.5},
        {"minus a half", -0.5},
        {"whole", 3.0},
        {"minus whole", -3.0},
        {"just over whole", 0x1.0000000000001p+1},
        {"just under whole", 0x1.fffffffffffffp+0},
        {"a pixel at scale 1.75", (800 - 0.5) * 1.75},
        {"the tiniest", 0x1p-1074},
        {"minus the tiniest", -0x1p-1074},
        {"the last with a fraction", 0x1.fffffffffffffp+51},
        {"minus the last with a fraction", -0x1.fffffffffffffp+51},
        {"the first without", 0x1p+52},
        {"past what a 64-bit integer holds", 1e300},
        {"minus that", -1e300},
        {"infinity", inf},
        {"minus infinity", -inf},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.x;
}

void tst_Rounding::asLibm()
{
    QFETCH(double, x);
    // Exactly, not as QCOMPARE compares doubles.
    const auto same = [](double a, double b) { return a == b; };
    QVERIFY2(same(roundedDown(x), std::floor(x)), qPrintable(QString::number(roundedDown(x), 'a')));
    QVERIFY2(same(roundedUp(x), std::ceil(x)), qPrintable(QString::number(roundedUp(x), 'a')));
    QVERIFY(std::isnan(roundedDown(std::nan(""))));
    QVERIFY(std::isnan(roundedUp(std::nan(""))));
}

QTEST_MAIN(tst_Rounding)
#include "tst_rounding.moc"
