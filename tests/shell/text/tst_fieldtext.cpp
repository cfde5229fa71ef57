// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// A text as an input field draws it: what QLineEdit shows as a blank is a
// no-break space, everything else stays; checked against a real field.
#include "shell/text/FieldText.h"

#include <QLineEdit>
#include <QTest>

class tst_FieldText : public QObject {
    Q_OBJECT
private slots:
    void drawnAsInAField_data();
    void drawnAsInAField();
};

void tst_FieldText::drawnAsInAField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drawn");
    const QChar nbsp(QChar::Nbsp);
    QTest::newRow("plain text stays") << QString("Анна 1,5") << QString("Анна 1,5");
    QTest::newRow("a NUL byte") << QString("5") + QChar(0) + "x" << QString("5") + nbsp + "x";
    QTest::newRow("the first and the last C0 control") << QString("\x01"
                                                                  "a\x1f")
                                                       << QString(nbsp) + "a" + nbsp;
    QTest::newRow("carriage return") << QString("a\rb") << QString("a") + nbsp + "b";
    QTest::newRow("line and paragraph separators") << QString("a") + QChar(QChar::LineSeparator) + "b"
            + QChar(QChar::ParagraphSeparator) << QString("a") + nbsp + "b" + nbsp;
    QTest::newRow("the tab stays") << QString("a\tb") << QString("a\tb");
    QTest::newRow("the line feed stays") << QString("a\nb") << QString("a\nb");
    QTest::newRow("blank and DEL stay") << QString(" \x7f ") << QString(" \x7f ");
    QTest::newRow("empty") << QString() << QString();
}

void tst_FieldText::drawnAsInAField()
{
    QFETCH(QString, text);
    QFETCH(QString, drawn);
    QCOMPARE(::drawnAsInAField(text), drawn);
    QCOMPARE(drawnDifferentlyInAField(text), drawn != text);
    // Where the field draws a blank, so does the text; the line feed aside,
    // which a field never holds.
    if (!text.contains(u'\n')) {
        QLineEdit field;
        field.setText(text);
        const QString shows = field.displayText();
        for (qsizetype i = 0; i < text.size(); ++i)
            QCOMPARE(shows[i] == u' ' && text[i] != u' ', drawn[i] == QChar(QChar::Nbsp));
    }
}

QTEST_MAIN(tst_FieldText)
#include "tst_fieldtext.moc"
