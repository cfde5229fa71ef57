// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The command boundary: a command's failure shown in the error box after the
// window has shown what the command wrote before it failed.
#include "core/Score.h"
#include "shell/commands/CommandBoundary.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/WindowTest.h"

#include <QMessageBox>
#include <QTest>

#include <new>

// Runs a command that writes a partial result and then succeeds or throws, and checks what the
// window and the error box show. Each data row picks the failure and the expected box text. The
// command fills `written`, the second callback copies it to `shownOnScreen`, and the ModalAnswer
// callback records the box's state before pressing Return.
class tst_CommandBoundary : public WindowTest {
    Q_OBJECT
private slots:
    void commandBoundary_data();
    void commandBoundary();
};

void tst_CommandBoundary::commandBoundary_data()
{
    QTest::addColumn<int>(
        "failure");  // 0 none, 1 EConvertError after a partial write, 2 not a std::exception, 3 no memory
    QTest::addColumn<QByteArray>("message");  // of the EConvertError
    QTest::addColumn<QString>("boxText");
    // The explicit length of 41 bytes keeps what follows the NUL; without it the array would end
    // after '5.
    const QByteArray withNul("'5\0x' is not a valid floating point value", 41);
    // An empty boxText means that no box may appear.
    QTest::newRow("succeeds") << 0 << QByteArray() << QString();
    QTest::newRow("score that does not convert")
        << 1 << QByteArray("'abc' is not a valid floating point value")
        << QString("'abc' is not a valid floating point value.");
    QTest::newRow("score with a NUL byte: the rest kept, the NUL drawn as a blank")
        << 1 << withNul
        << QString("'5") + QChar(QChar::Nbsp) + QString("x' is not a valid floating point value.");
    QTest::newRow("something that is no std::exception")
        << 2 << QByteArray() << QString("Неизвестная ошибка.");
    QTest::newRow("memory that could not be had") << 3 << QByteArray() << QString("Не хватает памяти.");
}

void tst_CommandBoundary::commandBoundary()
{
    QFETCH(int, failure);
    QFETCH(QByteArray, message);
    QFETCH(QString, boxText);
    QString written;
    QString shownOnScreen;
    QString seenInBox;
    bool showRanBeforeBox = false;
    ModalAnswer answer([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        seenInBox = box->text();
        // Noted while the box is up: once runCommand has returned, the text is the same whichever
        // came first.
        showRanBeforeBox = shownOnScreen == "first winner";
        QTest::keyClick(box, Qt::Key_Return);
    });
    runCommand(
        [&] {
            // Written before any throw, so every row expects it on the screen, failed or not.
            written = "first winner";
            if (failure == 1)
                throw EConvertError(message.toStdString());
            // An int slips past a handler for std::exception.
            if (failure == 2)
                throw 42;
            if (failure == 3)
                throw std::bad_alloc();
        },
        [&] { shownOnScreen = written; });
    QCOMPARE(shownOnScreen, QString("first winner"));
    QCOMPARE(seenInBox, boxText);
    QCOMPARE(answer.answered(), !boxText.isEmpty());
    if (answer.answered())
        QVERIFY2(showRanBeforeBox, "the window should show the partial result under the box");
}

QTEST_MAIN(tst_CommandBoundary)
#include "tst_commandboundary.moc"
