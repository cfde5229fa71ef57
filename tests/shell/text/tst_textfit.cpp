// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Whether a text surely cannot fit, decided without laying it out: false on
// the fitting side of each boundary, true one character or one line past it.
#include "shell/text/TextFit.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

class tst_TextFit : public QObject {
    Q_OBJECT
private slots:
    void fitBoundary_data();
    void fitBoundary();
};

namespace {

// Every character of a monospaced face has one advance, so that a line of n
// characters is exactly n advances wide.
QFont monospaced()
{
    QFont f("Liberation Mono");
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(12);
    f.setHintingPreference(QFont::PreferFullHinting);  // whole-pixel advances
    return f;
}

QString repeated(const QString &piece, int times)
{
    QString s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

}  // namespace

void tst_TextFit::fitBoundary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineLetters");  // the line width, in advances
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<bool>("tooLarge");
    // One paragraph, measured a piece of 256 characters at a time.
    QTest::newRow("3 lines of ink in 3 lines") << QString(30, u'x') << 10 << 3 << false;
    QTest::newRow("a letter more than 3 lines") << QString(31, u'x') << 10 << 3 << true;
    QTest::newRow("2 pieces exactly on 2 lines") << QString(512, u'x') << 256 << 2 << false;
    QTest::newRow("2 pieces and a letter on 2 lines") << QString(513, u'x') << 256 << 2 << true;
    QTest::newRow("blanks take no room") << QString(30, u'x') + QString(20, u' ') << 10 << 3 << false;
    // Each line feed starts a line.
    QTest::newRow("3 short lines in 3") << QString("a\nb\nc") << 10 << 3 << false;
    QTest::newRow("4 short lines in 3") << QString("a\nb\nc\nd") << 10 << 3 << true;
    QTest::newRow("3 lines, the last empty") << QString("a\nb\n") << 10 << 3 << false;
    QTest::newRow("4 lines, the last empty") << QString("a\nb\nc\n") << 10 << 3 << true;
    QTest::newRow("a full line before the feed")
        << repeated(QString(10, u'x') + "\n", 2) + "y" << 10 << 3 << false;
    QTest::newRow("a line past full before the feed")
        << QString(11, u'x') + "\n" + QString(10, u'x') + "\ny" << 10 << 3 << true;
    QTest::newRow("4 long lines in 3, caught before the end")
        << repeated(QString(300, u'x') + "\n", 4) << 300 << 3 << true;
    // Marks that take no width count as characters: no more than the lines
    // hold of the narrowest ASCII character (here every one is as wide).
    const QString accent(QChar(0x0301));
    QTest::newRow("a letter and 29 accents, 30 characters in 30")
        << "x" + repeated(accent, 29) << 10 << 3 << false;
    QTest::newRow("a letter and 30 accents, 31 characters in 30")
        << "x" + repeated(accent, 30) << 10 << 3 << true;
    QTest::newRow("110,000 accents on 70 lines of 1,000")
        << "a" + repeated(accent, 110'000) << 1000 << 70 << true;
    QTest::newRow("blanks are not counted") << "x" + QString(40, u' ') << 10 << 3 << false;
    // No room at all.
    QTest::newRow("empty text, no line") << QString() << 10 << 0 << true;
    QTest::newRow("empty text, one line") << QString() << 10 << 1 << false;
    QTest::newRow("no width") << QString("a") << 0 << 3 << true;
}

void tst_TextFit::fitBoundary()
{
    QFETCH(QString, text);
    QFETCH(int, lineLetters);
    QFETCH(int, maxLines);
    QFETCH(bool, tooLarge);
    const QFontMetrics fm(monospaced());
    const int advance = fm.horizontalAdvance(QLatin1Char('x'));
    QCOMPARE(fm.horizontalAdvance(QString(256, u'x')), 256 * advance);  // the premise
    QCOMPARE(surelyTooLarge(fm, text, lineLetters * advance, maxLines), tooLarge);
}

QTEST_MAIN(tst_TextFit)
#include "tst_textfit.moc"
