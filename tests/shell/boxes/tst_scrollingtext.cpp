// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The scrolling view of a text too large for a box: shown in pieces cut
// where a character ends, each read as the whole text reads, and copied as
// it was given, whatever part is selected; on the box's own ground.
#include "shell/text/BidiText.h"
#include "shell/text/FieldText.h"
#include "shell/boxes/ScrollingText.h"
#include "tests/support/LongText.h"
#include "tests/support/ReadingOrder.h"

#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <random>
#include <vector>

class tst_ScrollingText : public QObject {
    Q_OBJECT
private slots:
    void copiesTheTextAsGiven_data();
    void copiesTheTextAsGiven();
    void groundIsTheBoxsThroughPaletteChanges();
};

void tst_ScrollingText::copiesTheTextAsGiven_data()
{
    QTest::addColumn<QString>("text");
    const qsizetype piece = ScrollingText::kPieceLength;
    QTest::newRow("one long word") << longText(LongWord, 5 * piece + 7);
    QTest::newRow("many short words") << longText(ShortWords, 5 * piece + 7);
    QTest::newRow("many short lines") << longText(ManyLines, 5 * piece + 7);
    QTest::newRow("long and short lines")
        << longText(LongWord, 3 * piece) + "\n\nab\n" + longText(ShortWords, 3 * piece);
    QString pairs = longText(LongWord, piece - 1);
    for (int i = 0; i < 3 * piece; ++i)
        pairs += QString::fromUtf8("😀");  // a surrogate pair in UTF-16
    QTest::newRow("surrogate pairs across the cuts") << pairs;
    QTest::newRow("a NUL byte is copied as it is")
        << longText(LongWord, piece) + QChar(0) + longText(ShortWords, piece);
    QTest::newRow("short") << QString("ab");
    // What the user sees as one character stays in one piece.
    QTest::newRow("a letter and its breve at the cut")
        << longText(LongWord, piece - 1) + QString::fromUtf8("и\u0306") + longText(LongWord, piece);
    QTest::newRow("a blank and its accent at the cut")
        << longText(ShortWords, piece - 1) + QString::fromUtf8(" \u0301") + longText(LongWord, piece);
    QTest::newRow("a flag at the cut")
        << longText(LongWord, piece - 2) + QString::fromUtf8("🇷🇺") + longText(LongWord, piece);
    QTest::newRow("a joined emoji at the cut")
        << longText(LongWord, piece - 3) + QString::fromUtf8("👩‍💻") + longText(LongWord, piece);
    QString flags;
    for (int i = 0; i < piece; ++i)
        flags += QString::fromUtf8("🇷🇺");
    QTest::newRow("a long row of flags") << "x" + flags;
    QTest::newRow("one letter with more accents than a piece holds")
        << "a" + QString(piece + 9, QChar(0x0301));
    // A piece that begins right-to-left still reads as the whole text.
    QTest::newRow("Hebrew at the cut")
        << longText(LongWord, piece) + QString::fromUtf8("שלום עולם ") + longText(ShortWords, piece);
    // An override opened in one piece goes on in the next, and an isolate
    // opened in the first piece still ends in the last.
    QTest::newRow("an override across the cut")
        << QString::fromUtf8("a\u202E") + longText(LongWord, 2 * piece) + QChar(0x202C) + "bc";
    QTest::newRow("an isolated score ended in the last piece") << "'"
            + isolated(longText(LongWord, 2 * piece) + QChar(0x202E) + "abc")
            + "' is not a valid floating point value.";
}

void tst_ScrollingText::copiesTheTextAsGiven()
{
    QFETCH(QString, text);
    ScrollingText view(text);
    view.resize(400, 300);
    QCOMPARE(view.text(), text);

    // Where each position of the view's document comes from in the text, by
    // walking both: a block end that stands for no line feed is a cut, and
    // the block after it opens again the direction controls open there.
    const QString drawn = drawnAsInAField(text);
    const Qt::LayoutDirection whole = drawn.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, drawn);
    std::vector<qsizetype> from;  // document position -> index in the text
    OpenDirectionControls open;
    qsizetype i = 0;
    int cuts = 0;
    bool afterCut = false;
    for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next()) {
        QString blockText = b.text();
        QVERIFY2(blockText.size() <= ScrollingText::kPieceLength + 125, "a piece longer than a piece");
        QVERIFY2(blockText.isEmpty() || !blockText.back().isHighSurrogate(), "a surrogate pair cut in two");
        // As the view lays the piece out to draw it.
        view.document()->documentLayout()->blockBoundingRect(b);
        QTextLayout *layout = b.layout();
        QVERIFY(layout && layout->lineCount() > 0);
        QCOMPARE(layout->textOption().textDirection(), whole);
        if (afterCut) {
            const QString reopened = open.reopening();
            QVERIFY2(blockText.startsWith(reopened), "the piece does not open the controls open at its cut");
            for (qsizetype k = 0; k < reopened.size(); ++k)
                from.push_back(i);
            blockText.remove(0, reopened.size());
        }
        for (QChar c : blockText) {
            from.push_back(i);
            QVERIFY(i < drawn.size());
            QCOMPARE(c, drawn[i] == u'\n' ? QChar(QChar::LineSeparator) : drawn[i]);
            open.feed(drawn[i]);
            ++i;
        }
        from.push_back(i);  // the block end
        afterCut = false;
        if (b.next().isValid()) {
            if (i < drawn.size() && drawn[i] == u'\n') {
                open.feed(drawn[i]);
                ++i;
            } else {
                ++cuts;
                afterCut = true;
                QTextBoundaryFinder at = graphemes;
                at.setPosition(i);
                const bool longGrapheme = at.toPreviousBoundary() <= i - ScrollingText::kPieceLength;
                at.setPosition(i);
                QVERIFY2(at.isAtBoundary() || longGrapheme,
                         qPrintable(QString("a cut inside a character at %1").arg(i)));
            }
        }
    }
    QCOMPARE(i, text.size());
    if (text.size() > 4 * ScrollingText::kPieceLength)
        QVERIFY2(cuts > 0 || text.contains(u'\n'), "a long line should be cut into pieces");
    // The program's words after an isolated score read in order in the
    // piece they end.
    const QString words = "' is not a valid floating point value.";
    if (text.endsWith(words))
        QVERIFY(programWordsReadInOrder(view.document()->lastBlock().text(), view.font(), 0, words.size()));

    QCOMPARE(copiedWhole(&view), text);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, int(from.size()) - 1);
    for (int k = 0; k < 50; ++k) {
        int a = position(random), b = position(random);
        if (a == b)
            continue;  // nothing selected: nothing is copied
        if (a > b)
            std::swap(a, b);
        QTextCursor c(view.document());
        c.setPosition(a);
        c.setPosition(b, QTextCursor::KeepAnchor);
        view.setTextCursor(c);
        view.copy();
        QCOMPARE(QApplication::clipboard()->text(), text.mid(from[a], from[b] - from[a]));
    }
}

// The text lies on the box's ground, not on a field's white, also after a
// theme (qt6ct, for one) has set its palette on the view itself.
void tst_ScrollingText::groundIsTheBoxsThroughPaletteChanges()
{
    ScrollingText view(QStringLiteral("текст"));
    QCOMPARE(view.palette().color(QPalette::Base), view.palette().color(QPalette::Window));
    QPalette theme(QColor(0x30, 0x30, 0x30));
    theme.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    theme.setColor(QPalette::Base, Qt::white);
    view.setPalette(theme);
    QCOMPARE(view.palette().color(QPalette::Base), QColor(0x20, 0x20, 0x20));
    QApplication::setPalette(theme);
    QCOMPARE(view.palette().color(QPalette::Base), QColor(0x20, 0x20, 0x20));
}

QTEST_MAIN(tst_ScrollingText)
#include "tst_scrollingtext.moc"
