// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// What the window system is told of a caption: whole while short, cut at a
// character's end after kLongestCaption units, isolated, "[*]" kept.
#include "shell/text/CaptionText.h"

#include <QTest>
#include <QTextBoundaryFinder>

// Captions up to kLongestCaption UTF-16 units are compared whole with the text expected for them.
// Longer ones are checked by their length, their beginning and the ellipsis at their end, so a row
// needs to give only how many units survive the cut.
class tst_CaptionText : public QObject {
    Q_OBJECT
private slots:
    void shortCaptions_data();
    void shortCaptions();
    void longCaptionsAreCut_data();
    void longCaptionsAreCut();
};

void tst_CaptionText::shortCaptions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("told");
    QTest::newRow("a name") << QString::fromUtf8("Весенний кубок") << QString::fromUtf8("Весенний кубок");
    // Qt reads a single "[*]" in a window title as the place of the modified mark and a doubled
    // one as the plain characters.
    QTest::newRow("the unsaved mark stands for itself") << QString("a[*]b") << QString("a[*][*]b");
    QTest::newRow("right-to-left isolated")
        << QString::fromUtf8("שלום") << QChar(0x2068) + QString::fromUtf8("שלום") + QChar(0x2069);
    QTest::newRow("exactly the longest") << QString(kLongestCaption, u'x') << QString(kLongestCaption, u'x');
}

void tst_CaptionText::shortCaptions()
{
    QFETCH(QString, caption);
    QFETCH(QString, told);
    QCOMPARE(captionForWindowSystem(caption), told);
}

void tst_CaptionText::longCaptionsAreCut_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qsizetype>("kept");
    const qsizetype n = kLongestCaption;
    QTest::newRow("one unit more") << QString(n + 1, u'x') << n;
    QTest::newRow("seventeen megabytes") << QString(17 << 20, u'x') << n;
    // A letter with its accent across the limit goes whole or not at all.
    QTest::newRow("an accent at the limit") << QString(n, u'x') + QChar(0x0301) << n - 1;
    const QString flag = QString::fromUtf8("🇷🇺");
    // A flag is two surrogate pairs, 4 units. The first one runs from n - 2 to n + 2, so the cut
    // falls back to its start.
    QTest::newRow("a flag across the limit") << QString(n - 2, u'x') + flag + flag << n - 2;
    QTest::newRow("a surrogate pair across the limit")
        << QString(n - 1, u'x') + QString::fromUtf8("😀") << n - 1;
    // The whole text is one character to a reader, with no boundary to fall back to, so it is cut
    // at the limit itself and not down to nothing.
    QTest::newRow("one grapheme longer than the limit") << "a" + QString(n + 5, QChar(0x0301)) << n;
}

void tst_CaptionText::longCaptionsAreCut()
{
    QFETCH(QString, caption);
    QFETCH(qsizetype, kept);
    const QString told = captionForWindowSystem(caption);
    // The one unit more is the ellipsis, which is not counted in the limit.
    QCOMPARE(told.size(), kept + 1);
    QVERIFY(told.startsWith(QStringView(caption).left(kept)));
    QCOMPARE(told.back(), QChar(0x2026));
}

QTEST_GUILESS_MAIN(tst_CaptionText)
#include "tst_captiontext.moc"
