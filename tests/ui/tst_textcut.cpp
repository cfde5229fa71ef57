// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The part of a line that a window can show: the whole of any line that
// fits, and of a longer one a beginning that already reaches as far as an
// X11 window can, or holds as many characters as that width holds of the
// face's narrowest; never a character split in two.
#include "shell/text/TextFit.h"
#include "ui/TextCut.h"
#include "ui/WindowLimit.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

class tst_TextCut : public QObject {
    Q_OBJECT
private slots:
    void reachingPart_data();
    void reachingPart();
};

void tst_TextCut::reachingPart_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("whole");
    const QString accents = QString(u'a') + QString(999'999, QChar(0x0301));
    const QString smiles = QString::fromUtf8("😀").repeated(20'000);

    QTest::newRow("a name") << 13 << QString::fromUtf8("Иванов Пётр") << true;
    QTest::newRow("a thousand letters") << 13 << QString(1000, u'ж') << true;
    QTest::newRow("a line as wide as a window can be") << 13 << QString(10'000, u'W') << false;
    QTest::newRow("a letter under a million accents") << 13 << accents << false;
    QTest::newRow("a thousand accents in a large face") << 200 << accents.left(1000) << false;
    QTest::newRow("a short line in a large face") << 200 << QString(100, u'W') << true;
    QTest::newRow("pairs of surrogates") << 13 << smiles << false;
    // Tabs are wider than any letter of the face.
    QTest::newRow("two thousand tabs") << 13 << QString(2000, u'\t') << false;
    QTest::newRow("three thousand tabs in a small face") << 4 << QString(3000, u'\t') << false;
}

void tst_TextCut::reachingPart()
{
    QFETCH(int, pixels);
    QFETCH(QString, line);
    QFETCH(bool, whole);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    const QFontMetrics fm(font);

    const QString part = ::reachingPart(fm, line);
    QCOMPARE(part == line, whole);
    QVERIFY(line.startsWith(part));
    QVERIFY(!part.isEmpty());
    QVERIFY(!part.back().isHighSurrogate());
    if (!whole) {
        // Cut for one of its two reasons, and not much further than either.
        const qsizetype most = kX11WindowLimit / narrowestAdvance(fm);
        const bool reaches = fm.horizontalAdvance(part) >= kX11WindowLimit;
        QVERIFY2(reaches || part.size() >= most, qPrintable(QString::number(part.size())));
        QVERIFY(part.size() <= std::max<qsizetype>(most, 2048) + 1);
    }
}

QTEST_MAIN(tst_TextCut)
#include "tst_textcut.moc"
