// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// A user's text set apart inside the program's sentences, and the direction
// controls a cut line opens again.
#include "shell/text/BidiText.h"

#include <QTest>

namespace {

// Whether the explicit direction controls of `text` are all closed at its
// end, as the program's words after it need.
bool leavesNothingOpen(const QString &text)
{
    // The same tracker that the reopening cases test by themselves serves here as the judge of
    // what isolated() returns.
    OpenDirectionControls open;
    for (const QChar c : text)
        open.feed(c);
    return open.empty();
}

// PDI ends an isolate (FSI, RLI) along with whatever was opened inside it; PDF ends only the
// latest embedding or override (RLE, RLO) and never an isolate.
const QChar FSI(0x2068), PDI(0x2069), RLO(0x202E), RLI(0x2067), PDF(0x202C), RLE(0x202B);

}  // namespace

class tst_BidiText : public QObject {
    Q_OBJECT
private slots:
    void isolated_data();
    void isolated();
    void withUserTextIsolated_data();
    void withUserTextIsolated();
    void reopening_data();
    void reopening();
};

void tst_BidiText::isolated_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Cyrillic and digits stay as they are")
        << QString::fromUtf8("Анна 5, &x") << QString::fromUtf8("Анна 5, &x");
    QTest::newRow("empty") << QString() << QString();
    // Right-to-left letters are enough to be isolated, even with no control among them.
    QTest::newRow("Hebrew") << QString::fromUtf8("שלום") << FSI + QString::fromUtf8("שלום") + PDI;
    QTest::newRow("an override") << "a" + QString(RLO) + "b" << QString(FSI) + "a" + RLO + "b" + PDI;
    // The second FSI pairs with the stray PDI, so the first one still holds the RLO until the last
    // PDI. With a single FSI the stray end would close it and let the override out.
    QTest::newRow("a stray isolate end gets its own start")
        << "x" + QString(PDI) + RLO << QString(FSI) + FSI + "x" + PDI + RLO + PDI;
    // Two RLI left open and the added FSI make three isolates, hence three PDI.
    QTest::newRow("isolates left open are closed")
        << QString(RLI) + RLI + "a" << QString(FSI) + RLI + RLI + "a" + PDI + PDI + PDI;
    // A paragraph's end closes every isolate, so each side of the line feed needs its own pair.
    QTest::newRow("each paragraph on its own")
        << "a" + QString(RLO) + "\nb" + RLO << QString(FSI) + "a" + RLO + PDI + "\n" + FSI + "b" + RLO + PDI;
    QTest::newRow("a closed isolate needs no more")
        << QString(RLI) + "a" + PDI << QString(FSI) + RLI + "a" + PDI + PDI;
}

void tst_BidiText::isolated()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString result = ::isolated(text);
    QCOMPARE(result, expected);
    // Checked by paragraph, because the tracker forgets everything at a line feed and would miss a
    // control left open before one.
    for (const QString &paragraph : result.split(u'\n'))
        QVERIFY2(leavesNothingOpen(paragraph), "a control reaches past the isolate");
}

void tst_BidiText::withUserTextIsolated_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("expected");
    const QString r = QString(RLO) + "x";
    QTest::newRow("the user's part isolated") << "<<" + r + ">>"
                                              << "<<" + QString(FSI) + r + PDI + ">>";
    QTest::newRow("nothing to isolate") << QString("<<x>>") << QString("<<x>>");
    // The opening words do not match, so the sentence comes back unchanged even though it holds an
    // override.
    QTest::newRow("not the sentence's shape") << "<" + r + ">>"
                                              << "<" + r + ">>";
    // Three characters cannot hold both two-character marks; the next row has room for both with
    // nothing between.
    QTest::newRow("the words overlap") << QString("<<>") << QString("<<>");
    QTest::newRow("an empty user's part") << QString("<<>>") << QString("<<>>");
}

void tst_BidiText::withUserTextIsolated()
{
    QFETCH(QString, sentence);
    QFETCH(QString, expected);
    QCOMPARE(::withUserTextIsolated(sentence, "<<", ">>"), expected);
}

void tst_BidiText::reopening_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("open");
    QTest::newRow("nothing") << QString("abc") << QString();
    QTest::newRow("an isolate and an override in it") << QString(FSI) + "a" + RLO + "b" << QString(FSI) + RLO;
    QTest::newRow("an embedding closed") << QString(RLE) + "a" + PDF << QString();
    QTest::newRow("an isolate end closes what is in it") << QString(RLI) + RLO + RLE + "a" + PDI << QString();
    QTest::newRow("a stray isolate end closes nothing") << QString(RLO) + PDI << QString(RLO);
    // The PDF finds the FSI in its way and closes nothing, so both stay open, listed outermost
    // first.
    QTest::newRow("an embedding end stops at an isolate") << QString(RLE) + FSI + PDF << QString(RLE) + FSI;
    QTest::newRow("a paragraph end closes all") << QString(RLO) + FSI + "\n" << QString();
    // Of 130 openings 5 lie past the depth of 125, and the five PDF are spent on those. Forgetting
    // the extra openings instead would leave 120.
    QTest::newRow("no deeper than the bidi algorithm")
        << QString(130, RLO) + QString(5, PDF) << QString(125, RLO);
}

void tst_BidiText::reopening()
{
    QFETCH(QString, text);
    QFETCH(QString, open);
    OpenDirectionControls controls;
    for (const QChar c : text)
        controls.feed(c);
    QCOMPARE(controls.reopening(), open);
}

QTEST_GUILESS_MAIN(tst_BidiText)
#include "tst_biditext.moc"
