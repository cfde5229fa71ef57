// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The main window at a device pixel ratio of 2: everything doubles, and the
// button pictures come from their own 2x drawings, not from scaled 1x ones.
#include "tests/support/FindPicture.h"
#include "tests/support/WindowTest.h"
#include "ui/FitToChildren.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QTest>

class tst_Form1HiDpi : public WindowTest {
    Q_OBJECT
private slots:
    void scalesWholeWindow();
    void buttonPicturesAreTheSharpDrawings_data();
    void buttonPicturesAreTheSharpDrawings();
};

void tst_Form1HiDpi::scalesWholeWindow()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatio(), 2.0);
    QCOMPARE(form.centralWidget()->size(), QSize(793, 577));  // logical pixels
    const QImage shot = form.centralWidget()->grab().toImage();
    QCOMPARE(shot.size(), QSize(2 * 793, 2 * 577));
    // The X11 limit is in device pixels, so the logical cap halves.
    QCOMPARE(largestClientSize(&form).height(), 32767 / 2);
}

void tst_Form1HiDpi::buttonPicturesAreTheSharpDrawings_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::newRow("BitBtn1") << "BitBtn1" << int(bkOK);
    QTest::newRow("BitBtn2") << "BitBtn2" << int(bkAll);
    QTest::newRow("BitBtn4") << "BitBtn4" << int(bkIgnore);
    QTest::newRow("BitBtn7") << "BitBtn7" << int(bkClose);
}

void tst_Form1HiDpi::buttonPicturesAreTheSharpDrawings()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *b = form.findChild<TBitBtn *>(button);
    const QImage shot = b->grab().toImage();
    QCOMPARE(shot.size(), b->size() * 2);
    const QImage sharp = TBitBtn::glyph(TBitBtnKind(kind), 2);
    const QPoint at = find(shot, sharp);
    QVERIFY2(at.x() >= 0, "the 2x drawing is not on the button");
    // A 1x picture doubled would differ from the 2x drawing somewhere.
    const QImage doubled = TBitBtn::glyph(TBitBtnKind(kind), 1).scaled(sharp.size());
    QVERIFY(doubled != sharp);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_Form1HiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form1_hidpi.moc"
