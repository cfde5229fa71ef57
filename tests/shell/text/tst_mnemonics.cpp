// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The "&" markers: what a reader hears and a width measure sees of a text is
// what Qt draws of it with Qt::TextShowMnemonic.
#include "shell/text/Mnemonics.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

class tst_Mnemonics : public QObject {
    Q_OBJECT
private slots:
    void shownText_data();
    void shownText();
};

namespace {

QFont font()
{
    QFont f("Liberation Sans");
    f.setPixelSize(20);
    return f;
}

// `text` drawn on white, black ink, rows above the underline only.
QImage drawn(const QString &text, int flags)
{
    const QFontMetrics fm(font());
    QImage img(800, fm.ascent(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, img.width(), fm.height()), Qt::AlignLeft | Qt::AlignTop | flags, text);
    return img;
}

}  // namespace

void tst_Mnemonics::shownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no marker") << QString("Выход") << QString("Выход");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("a marker underlines the next letter") << QString("&Файл") << QString("Файл");
    QTest::newRow("inside a word") << QString("A&B") << QString("AB");
    QTest::newRow("two draw one") << QString("A&&B") << QString("A&B");
    QTest::newRow("trailing marker is dropped") << QString("A&") << QString("A");
    QTest::newRow("a marker alone") << QString("&") << QString();
    QTest::newRow("two alone") << QString("&&") << QString("&");
    QTest::newRow("three: one drawn, one dropped") << QString("&&&") << QString("&");
    QTest::newRow("a marker before a blank") << QString("a& b") << QString("a b");
    QTest::newRow("in a congratulation") << QString("Поздравляем!!! A&B, Победитель Турнира!")
                                         << QString("Поздравляем!!! AB, Победитель Турнира!");
}

void tst_Mnemonics::shownText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(withoutMnemonics(text), shown);
    // What Qt draws of it, above the underline, is the shown text drawn
    // plainly: the same letters, as wide as the shown text measures.
    QCOMPARE(drawn(text, Qt::TextShowMnemonic), drawn(shown, 0));
}

QTEST_MAIN(tst_Mnemonics)
#include "tst_mnemonics.moc"
