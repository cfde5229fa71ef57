// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The information box's layout, measured on a 1024 x 768 screen in two
// fonts whose average letter width u and line height v are known: every
// figure below is the box's table worked by hand (halves round up).
#include "shell/boxes/InfoBoxLayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

class tst_InfoBoxLayout : public QObject {
    Q_OBJECT
private slots:
    void measures_data();
    void measures();
    void wrapsAtBlanksWithinHalfTheScreen();
    void fitsUpToTheRoomThenScrolls_data();
    void fitsUpToTheRoomThenScrolls();
    void scrollingHeightStaysInTheRoom();
};

namespace {

const QRect kScreen(0, 0, 1024, 768);

QFont sans(int pixels)
{
    QFont f("Liberation Sans");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    return f;
}

}  // namespace

void tst_InfoBoxLayout::measures_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    QTest::addColumn<QRect>("textPlace");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("box");
    // u 6, v 12: button 12.5u = 75 by 1.75v = 21, gap 1.25v = 15; client
    // 75 + 4u = 99 by 12 + 15 + 21 + 2v = 72; at ((1024 - 99) / 2, (768 - 72) / 2).
    QTest::newRow("short text, 11 px") << 11 << QString("Да") << 6 << 12 << QRect(12, 12, 15, 12)
                                       << QRect(12, 39, 75, 21) << QRect(462, 348, 99, 72);
    // u 7, v 14: button 87.5 -> 88 by 24.5 -> 25, gap 17.5 -> 18; client
    // 88 + 28 = 116 by 14 + 18 + 25 + 28 = 85; top (768 - 85) / 2 = 341.5 -> 341.
    QTest::newRow("short text, 12 px, halves round up")
        << 12 << QString("Да") << 7 << 14 << QRect(14, 14, 15, 14) << QRect(14, 46, 88, 25)
        << QRect(454, 341, 116, 85);
    // The text is wider than the button: client 243 + 28 = 271 wide, the
    // button centred at (271 - 88) / 2 = 91.5 -> 92, the box at
    // (1024 - 271) / 2 = 376.5 -> 376 (the box's place rounds toward zero).
    QTest::newRow("text wider than the button")
        << 12 << QString("Поздравляем!!! Вера, Победитель Турнира!") << 7 << 14 << QRect(14, 14, 243, 14)
        << QRect(92, 46, 88, 25) << QRect(376, 341, 271, 85);
}

void tst_InfoBoxLayout::measures()
{
    QFETCH(int, pixels);
    QFETCH(QString, text);
    QFETCH(int, u);
    QFETCH(int, v);
    QFETCH(QRect, textPlace);
    QFETCH(QRect, button);
    QFETCH(QRect, box);
    const QFontMetrics fm(sans(pixels));
    const InfoBoxGeometry g = infoBoxGeometry(fm, text, kScreen, kScreen);
    QCOMPARE(g.averageLetterWidth, u);
    QCOMPARE(g.lineHeight, v);
    QVERIFY(!g.scrolls);
    QCOMPARE(g.lines, QStringList{text});
    QCOMPARE(g.text, textPlace);
    QCOMPARE(g.button, button);
    QCOMPARE(g.box, box);
}

void tst_InfoBoxLayout::wrapsAtBlanksWithinHalfTheScreen()
{
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QString("Победитель%1").arg(i);
    const QString text = words.join(' ');
    const QFontMetrics fm(sans(12));
    const InfoBoxGeometry g = infoBoxGeometry(fm, text, kScreen, kScreen);
    QVERIFY(!g.scrolls);
    QVERIFY2(g.lines.size() > 2, "the text should need several lines");
    QCOMPARE(g.lines.join(' '), text);  // broken at blanks only, nothing lost
    int widest = 0;
    for (qsizetype i = 0; i < g.lines.size(); ++i) {
        const int width = fm.size(kInfoTextFlags, g.lines[i]).width();
        widest = std::max(widest, width);
        QVERIFY2(width <= kScreen.width() / 2, qPrintable(g.lines[i]));
        // Greedy: the next line's first word would not have fitted.
        if (i + 1 < g.lines.size()) {
            const QString longer = g.lines[i] + ' ' + g.lines[i + 1].section(' ', 0, 0);
            QVERIFY2(fm.size(kInfoTextFlags, longer).width() > kScreen.width() / 2, qPrintable(longer));
        }
    }
    QCOMPARE(g.text, QRect(14, 14, widest, int(g.lines.size()) * 14));
    QCOMPARE(g.box.size(), QSize(widest + 28, int(g.lines.size()) * 14 + 18 + 25 + 28));
}

void tst_InfoBoxLayout::fitsUpToTheRoomThenScrolls_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<int>("maxText");
    QTest::addColumn<bool>("scrolls");
    // Without a frame the room is the whole screen, 768 high. Less the
    // box's own 2v + 18 + 25 = 71 that leaves 697 for the text: 49 lines
    // of 14 (686).
    QTest::newRow("49 lines fit") << 49 << QMargins() << 697 << false;
    QTest::newRow("50 lines scroll") << 50 << QMargins() << 697 << true;
    QTest::newRow("a long line of 49 fits") << -49 << QMargins() << 697 << false;
    QTest::newRow("a long line of 50 scrolls") << -50 << QMargins() << 697 << true;
    // A frame of 20 + 5 pixels leaves 743 - 71 = 672: exactly 48 lines.
    const QMargins frame(1, 20, 1, 5);
    QTest::newRow("framed, 48 lines fit to the pixel") << 48 << frame << 672 << false;
    QTest::newRow("framed, 49 lines scroll") << 49 << frame << 672 << true;
}

void tst_InfoBoxLayout::fitsUpToTheRoomThenScrolls()
{
    QFETCH(int, lines);
    QFETCH(QMargins, frame);
    QFETCH(int, maxText);
    QFETCH(bool, scrolls);
    const QFontMetrics fm(sans(12));
    // Short lines, or (negative) one paragraph of words that wraps to as
    // many lines of half the screen.
    QString text;
    if (lines > 0) {
        QStringList many;
        for (int i = 0; i < lines; ++i)
            many << QString("line %1").arg(i);
        text = many.join('\n');
    } else {
        QString line;
        while (fm.size(kInfoTextFlags, line + " word").width() <= kScreen.width() / 2)
            line += line.isEmpty() ? "word" : " word";
        QStringList many;
        for (int i = 0; i < -lines; ++i)
            many << line;
        text = many.join(' ');
    }
    const InfoBoxGeometry g = infoBoxGeometry(fm, text, kScreen, kScreen, frame);
    QCOMPARE(g.maxText.height(), maxText);
    QCOMPARE(g.scrolls, scrolls);
    if (scrolls) {
        QVERIFY(g.lines.isEmpty());
        QCOMPARE(g.text.height(), maxText);
    } else {
        QCOMPARE(g.lines.size(), std::abs(lines));
        QCOMPARE(g.text.height(), std::abs(lines) * 14);
    }
    // The box with its frame inside the screen, centred where it fits.
    const QRect outer = g.box.marginsAdded(frame);
    QVERIFY(kScreen.contains(outer));
    QCOMPARE(outer.top(), (kScreen.height() - outer.height()) / 2);
}

void tst_InfoBoxLayout::scrollingHeightStaysInTheRoom()
{
    const QFontMetrics fm(sans(12));
    InfoBoxGeometry g = infoBoxGeometry(fm, QString(100'000, u'x'), kScreen, kScreen);
    QVERIFY(g.scrolls);
    for (auto [asked, got] : {std::pair{1, 14}, {14, 14}, {200, 200}, {697, 697}, {10'000, 697}}) {
        setScrollingHeight(g, asked);
        QCOMPARE(g.text.height(), got);
        QCOMPARE(g.box.height(), got + 18 + 25 + 28);
        QCOMPARE(g.button.top(), 14 + got + 18);
    }
}

QTEST_MAIN(tst_InfoBoxLayout)
#include "tst_infoboxlayout.moc"
