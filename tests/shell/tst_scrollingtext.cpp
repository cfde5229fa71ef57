// The scrolling view of a text too large for a box: shown in pieces, and
// copied as it was given, whatever part is selected.
#include "shell/FieldText.h"
#include "shell/ScrollingText.h"
#include "tests/support/LongText.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <random>
#include <vector>

class tst_ScrollingText : public QObject {
    Q_OBJECT
private slots:
    void copiesTheTextAsGiven_data();
    void copiesTheTextAsGiven();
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
}

void tst_ScrollingText::copiesTheTextAsGiven()
{
    QFETCH(QString, text);
    ScrollingText view(text);
    view.resize(400, 300);
    QCOMPARE(view.text(), text);

    // Where each position of the view's document comes from in the text, by
    // walking both: a block end that stands for no line feed is a cut.
    const QString drawn = drawnAsInAField(text);
    std::vector<qsizetype> from;  // document position -> index in the text
    std::vector<int> blockEnds;  // document positions of every block end
    qsizetype i = 0;
    int cuts = 0;
    for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next()) {
        const QString blockText = b.text();
        QVERIFY2(blockText.size() <= ScrollingText::kPieceLength, "a piece longer than a piece");
        QVERIFY2(blockText.isEmpty() || !blockText.back().isHighSurrogate(), "a surrogate pair cut in two");
        for (QChar c : blockText) {
            from.push_back(i);
            QVERIFY(i < drawn.size());
            QCOMPARE(c, drawn[i] == u'\n' ? QChar(QChar::LineSeparator) : drawn[i]);
            ++i;
        }
        blockEnds.push_back(int(from.size()));
        from.push_back(i);  // the block end
        if (b.next().isValid()) {
            if (i < drawn.size() && drawn[i] == u'\n')
                ++i;
            else
                ++cuts;
        }
    }
    QCOMPARE(i, text.size());
    if (text.size() > 4 * ScrollingText::kPieceLength)
        QVERIFY2(cuts > 0 || text.contains(u'\n'), "a long line should be cut into pieces");

    QCOMPARE(copiedWhole(&view), text);
    const auto copied = [&](int a, int b) {
        QTextCursor c(view.document());
        c.setPosition(a);
        c.setPosition(b, QTextCursor::KeepAnchor);
        view.setTextCursor(c);
        view.copy();
        return QApplication::clipboard()->text();
    };
    // Every selection that starts or ends at, or one either side of, each
    // piece's edge, with a neighbour edge or the text's ends as the other end.
    const int last = int(from.size()) - 1;
    for (size_t k = 0; k < blockEnds.size(); ++k) {
        const int edge = blockEnds[k];
        const int previous = k > 0 ? blockEnds[k - 1] : 0;
        const int next = k + 1 < blockEnds.size() ? blockEnds[k + 1] : last;
        for (int a : {edge - 1, edge, edge + 1})
            for (int b : {0, previous, edge - 1, edge, edge + 1, next, last}) {
                if (a < 0 || b < 0 || a > last || b > last || a == b)
                    continue;
                const int lo = std::min(a, b), hi = std::max(a, b);
                QVERIFY2(copied(a, b) == text.mid(from[lo], from[hi] - from[lo]),
                         qPrintable(QString("selection %1..%2 at the edge at %3").arg(a).arg(b).arg(edge)));
            }
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, int(from.size()) - 1);
    for (int k = 0; k < 50; ++k) {
        int a = position(random), b = position(random);
        if (a == b)
            continue;  // nothing selected: nothing is copied
        if (a > b)
            std::swap(a, b);
        QCOMPARE(copied(a, b), text.mid(from[a], from[b] - from[a]));
    }
}

QTEST_MAIN(tst_ScrollingText)
#include "tst_scrollingtext.moc"
