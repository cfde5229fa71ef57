// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The information box and the error box, driven as a user would drive them:
// each box is answered from a timer.
#include "shell/text/FieldText.h"
#include "shell/boxes/InfoBoxLayout.h"
#include "shell/lifetime/Lifetime.h"
#include "shell/boxes/MessageBoxes.h"
#include "shell/boxes/ScrollingText.h"
#include "tests/support/BoxSeen.h"
#include "tests/support/LongText.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/WindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWindow>

#include <QTemporaryFile>

#include <cmath>

namespace {

// Opens the information box and the error box through ShowInfoBox and ShowError and compares what
// stands on the screen with expectations worked out separately. Those calls return once the box is
// closed, so a ModalAnswer is set up beforehand; its callback looks at the open box, copies what
// it finds into the test's locals and closes the box, and the checks follow after the call. The
// helpers supply the expected side: the designed sizes, a plain drawing of a line, and an owner
// window registered through setMainWindow. The full stop rule is checked directly on errorBoxText.
// main prepares the offscreen screen before QApplication exists, since the platform is chosen
// there.
QFont messageFont() { return QApplication::font("QMessageBox"); }

// The width of a line as Qt lays it out (what a painter draws), which may
// exceed the sum of its rounded advances by a pixel.
int textWidthOf(const QFontMetrics &fm, const QString &line)
{
    return fm.size(Qt::TextSingleLine, line).width();
}

// Where `picture` differs from the same line drawn plainly in the box's font
// and colours: the bounding box of the difference, empty if none.
QRect differenceFromPlain(const QImage &picture, const QString &plain, const QColor &ink)
{
    // Both pictures must be in one pixel format, or equal colours could compare as different
    // values.
    QImage drawn = picture.convertToFormat(QImage::Format_RGB32);
    QImage expected(drawn.size(), QImage::Format_RGB32);
    // The background colour is read from the top right pixel of the picture, so that corner must
    // hold no ink.
    expected.fill(drawn.pixel(drawn.width() - 1, 0));
    {
        // The block ends the painter before the pixels of its image are read.
        QPainter p(&expected);
        p.setFont(messageFont());
        p.setPen(ink);
        p.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignTop, plain);
    }
    // Starts as a null rectangle, and uniting with null gives the other operand. Differences at
    // (3,4) and (7,9) therefore end as a rectangle 5 wide and 6 high at (3,4).
    QRect diff;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y))
                diff |= QRect(x, y, 1, 1);
    return diff;
}

// Waits until `box` is active and stands still: under a window manager a box
// is placed once more when its frame is known, by the time it is active.
void settle(QWidget *box)
{
    // On a timeout the macro records the failure and returns from settle; the callback that called
    // it goes on.
    QTRY_VERIFY_WITH_TIMEOUT(box->isActiveWindow(), 5000);
    // A default QRect has no size, so it differs from a real frame and the loop runs at least
    // once. It ends when two readings 60 ms apart agree, and has no time limit of its own.
    for (QRect before; before != box->frameGeometry();) {
        before = box->frameGeometry();
        QTest::qWait(60);
    }
}

// A shown main window for the boxes to open over, as they do in the program:
// under a window manager its frame is the one a box is expected to get.
class Owner {
public:
    Owner()
    {
        m_window.resize(200, 100);
        m_window.show();
        m_window.activateWindow();
        // Registered by address, so an Owner has to outlive the boxes opened over it. The tests
        // declare it before their ModalAnswer and keep it to the end of the function.
        setMainWindow(&m_window);
    }
    ~Owner()
    {
        // Unregistered before the member window is destroyed, so that no box is opened later over
        // a window that is gone.
        setMainWindow(nullptr);
        m_window.hide();
    }
    // Shown, active, and framed if it is going to be.
    bool ready()
    {
        // False means the window did not become active within Qt Test's default wait; the tests
        // then stop before opening a box.
        if (!QTest::qWaitForWindowActive(&m_window))
            return false;
        QTest::qWait(100);  // a window manager's frame extents follow the mapping
        return true;
    }
    // The address given to setMainWindow belongs to this one object, and a copy's destructor would
    // unregister it too early.
    Owner(const Owner &) = delete;
    Owner &operator=(const Owner &) = delete;

private:
    QWidget m_window;
};

// `count` words of five to nine letters, blank-separated.
QString words(int count)
{
    QStringList w;
    // The number makes the words differ in length as well as in content: слово0 has six
    // characters, слово2999 has nine. Wrapped lines therefore break at varying places.
    for (int i = 0; i < count; ++i)
        w << QString("слово%1").arg(i);
    return w.join(' ');
}

// `count` short lines.
QString lines(int count)
{
    QStringList l;
    // Joined without a trailing newline, so the number of lines is exactly the count: lines(2) is
    // "строка 0", a newline and "строка 1".
    for (int i = 0; i < count; ++i)
        l << QString("строка %1").arg(i);
    return l.join('\n');
}

// The information box's client size as its layout lays `text` out with no
// limit of room (tst_infoboxlayout holds the measures themselves): what the
// box must be wherever that fits the screen.
QSize designedInfoBox(const QString &text, const QRect &screen)
{
    // 1 << 20 is 1,048,576 pixels each way, handed over as the room available. The real screen
    // still goes in as the third argument, so what the layout derives from the screen stays as in
    // the program.
    const QRect unlimited(0, 0, 1 << 20, 1 << 20);
    const InfoBoxGeometry g =
        infoBoxGeometry(QFontMetrics(messageFont()), drawnAsInAField(text), screen, unlimited);
    return g.box.size();
}

// The client size of the stock message box for `text`, and whether its label
// draws all of it; empty when it does not fit `available` frame included.
QSize stockErrorBox(const QString &text, const QRect &available, bool *showsAll)
{
    QMessageBox stock(QMessageBox::Critical, "Vantrel", text, QMessageBox::Ok);
    // Without this Qt guesses the format, and a text that looks like markup would be laid out as
    // rich text with another size.
    stock.setTextFormat(Qt::PlainText);
    // The stock box settles its size when it is shown, and its frame is not known before that
    // either. It is shown without a modal loop, so the function goes straight on to measure it.
    stock.show();
    const QSize size = stock.size();
    const QRect frame = stock.frameGeometry();
    auto *label = stock.findChild<QLabel *>("qt_msgbox_label");
    // The height of 1 << 20 leaves the width as the one limit: the text wraps as in the label, and
    // the resulting height tells whether the label cuts off the bottom.
    const QRect ink = QFontMetrics(label->font())
                          .boundingRect(QRect(0, 0, label->width(), 1 << 20), Qt::TextWordWrap, text);
    *showsAll = ink.width() <= label->width() && ink.height() <= label->height();
    stock.hide();
    // An unfitting box is reported as a default QSize, which is invalid; boxesFitTheirRoom asks
    // isValid() for that reason. showsAll is written in both cases and must not be null.
    return frame.width() <= available.width() && frame.height() <= available.height() ? size : QSize();
}

}  // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: the latter fills a table,
// and the test then runs once for each row. infoBoxBlocksOtherWindows has no table and runs once.
class tst_MessageBoxes : public WindowTest {
    Q_OBJECT
private slots:
    void infoBoxStandsWhereItsLayoutSays_data();
    void infoBoxStandsWhereItsLayoutSays();
    void infoBoxMnemonic_data();
    void infoBoxMnemonic();
    void infoBoxDismissal_data();
    void infoBoxDismissal();
    void infoBoxBlocksOtherWindows();
    void fullStop_data();
    void fullStop();
    void errorBox_data();
    void errorBox();
    void boxesDrawTextAsAFieldDoes_data();
    void boxesDrawTextAsAFieldDoes();
    void longTextsFitTheScreen_data();
    void longTextsFitTheScreen();
    void boxesFitTheirRoom_data();
    void boxesFitTheirRoom();
    void boxesFollowAStyleSheet_data();
    void boxesFollowAStyleSheet();
};

void tst_MessageBoxes::infoBoxStandsWhereItsLayoutSays_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QString("Готово");
    QTest::newRow("shorter than the button") << QString("Да");
    QStringList words;
    // Forty words of 11 or 12 characters, with blanks between them, make a line of about 500
    // characters that has to be broken.
    for (int i = 0; i < 40; ++i)
        words << QString("Победитель%1").arg(i);
    QTest::newRow("long, wraps at blanks") << words.join(' ');
}

// The box puts its text, its button and itself where infoBoxGeometry laid
// them out (tst_infoboxlayout holds the measures themselves), the frame
// included, in the middle of the screen.
void tst_MessageBoxes::infoBoxStandsWhereItsLayoutSays()
{
    QFETCH(QString, text);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Laid out from the same font, text and screen as the box should use, before the box opens. No
    // frame is passed, so the frame is checked separately through its position below.
    const InfoBoxGeometry g =
        infoBoxGeometry(QFontMetrics(messageFont()), text, screen->geometry(), screen->availableGeometry());
    // The text and button places compared below are those of a box that shows its text in full, so
    // a scrolling layout would make the comparison meaningless.
    QVERIFY(!g.scrolls);

    BoxSeen seen;
    ModalAnswer answer([&](QWidget *box) {
        // Looking earlier could record a place the window manager is about to change.
        settle(box);
        seen = lookAtBox(box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowInfoBox(text);
    QVERIFY(answer.answered());
    QVERIFY(!answer.forced());

    // Guards the row itself: with a small font or a wide screen the text might not wrap, and the
    // row would no longer test what its name says.
    if (QTest::currentDataTag() == QByteArray("long, wraps at blanks"))
        QVERIFY2(g.lines.size() > 2, "the test text should need several lines");
    QCOMPARE(seen.textPlace, g.text);
    QCOMPARE(seen.button, g.button);
    QCOMPARE(seen.geometry.size(), g.box.size());
    // The whole screen counts here, not the available area. The integer division drops a half: a
    // frame 271 wide on a screen 1280 wide stands at 1009 / 2 = 504.
    const QRect s = screen->geometry();
    QCOMPARE(seen.frame.topLeft(),
             QPoint((s.width() - seen.frame.width()) / 2, (s.height() - seen.frame.height()) / 2));
    QCOMPARE(seen.spokenText, text);
}

void tst_MessageBoxes::infoBoxMnemonic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("underlined");  // index in `shown`, -1 for none
    QTest::newRow("& underlines the next letter") << QString("A&B") << QString("AB") << 1;
    QTest::newRow("&& draws one &") << QString("A&&B") << QString("A&B") << -1;
    // The index counts characters as shown, without the ampersand: the eleven letters and three
    // exclamation marks take 0 to 13, the blank 14, A 15 and B 16.
    QTest::newRow("in a congratulation") << QString("Поздравляем!!! A&B, Победитель Турнира!")
                                         << QString("Поздравляем!!! AB, Победитель Турнира!") << 16;
}

void tst_MessageBoxes::infoBoxMnemonic()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, underlined);
    const QFontMetrics fm(messageFont());

    BoxSeen seen;
    ModalAnswer answer([&](QWidget *box) {
        seen = lookAtBox(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowInfoBox(text);
    QVERIFY(answer.answered());

    QCOMPARE(seen.spokenText, shown);
    // The ampersand must take no room: the text's place is as wide as the line without it.
    QCOMPARE(seen.textPlace.width(), textWidthOf(fm, shown));
    // Drawn as the plain text plus an underline below the one letter.
    const QRect extra = differenceFromPlain(seen.textPicture, shown, seen.textColour);
    // A row with -1 expects no underline, so a single pixel beyond the plain text fails it.
    if (underlined < 0) {
        QVERIFY2(extra.isEmpty(), "nothing but the text should be drawn");
    } else {
        QVERIFY2(!extra.isEmpty(), "the mnemonic letter should be underlined");
        // The letter's span is the advance of the text before it up to the advance including it.
        // For "AB" with index 1 that is from the width of "A" to the width of "AB".
        const int from = fm.horizontalAdvance(shown.left(underlined));
        const int to = fm.horizontalAdvance(shown.left(underlined + 1));
        // One pixel of slack on either side: right() is the last column inside, so a letter
        // spanning 7 to 14 covers columns 7 to 13 and ink in 6 to 14 passes. The ink may begin one
        // pixel above the baseline row at the highest, which rejects differences in the letters
        // themselves.
        QVERIFY2(extra.left() >= from - 1 && extra.right() <= to && extra.top() > fm.ascent() - 2,
                 qPrintable(QString("extra ink at x %1..%2, y %3..%4; letter at x %5..%6, baseline %7")
                                .arg(extra.left())
                                .arg(extra.right())
                                .arg(extra.top())
                                .arg(extra.bottom())
                                .arg(from)
                                .arg(to)
                                .arg(fm.ascent())));
    }
}

void tst_MessageBoxes::infoBoxDismissal_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"Enter", "Return", "Space", "Esc", "click", "close box"})
        QTest::newRow(way) << QString(way);
}

void tst_MessageBoxes::infoBoxDismissal()
{
    QFETCH(QString, way);
    bool acted = false;
    BoxSeen seen;
    ModalAnswer answer([&](QWidget *box) {
        seen = lookAtBox(box);
        auto *ok = box->findChild<QPushButton *>();
        // Set before the box is answered, so it tells that the callback ran even if the chosen way
        // fails to close the box; that second case is left to forced().
        acted = true;
        // Keys go to the widget that has the focus inside the box, as they would from a keyboard.
        // The Enter of the keypad is a key code of its own and carries the keypad modifier, so it
        // is a separate row from Return.
        if (way == "Enter")
            QTest::keyClick(box->focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        else if (way == "Return")
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        else if (way == "Space")
            QTest::keyClick(box->focusWidget(), Qt::Key_Space);
        else if (way == "Esc")
            QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
        else if (way == "click")
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->windowHandle()->close();
    });
    ShowInfoBox("Турнир");
    QVERIFY(acted);
    QVERIFY2(!answer.forced(), "the box stayed open");
    // Once ShowInfoBox has returned, no modal window may be left to block the program.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(seen.title, QString("Vantrel"));
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.buttonText, QString("OK"));
    QVERIFY(seen.buttonHasFocus);
    QVERIFY(seen.buttonIsDefault);
}

void tst_MessageBoxes::infoBoxBlocksOtherWindows()
{
    QWidget main;
    auto *button = new QPushButton("press", &main);
    button->resize(100, 30);
    // Counts presses over the whole test, so the final count of 1 also confirms that nothing
    // queued behind the box was delivered late.
    QSignalSpy pressed(button, &QPushButton::clicked);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    setMainWindow(&main);
    // The focus makes Space a press of this button if the key were to get through the box.
    button->setFocus();

    // Stands for a command that is busy when the box opens: the box has to show an arrow, and the
    // waiting cursor has to be back when it closes.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BoxSeen seen;
    // -1 differs from the expected 0, so a callback that never ran cannot pass as a blocked click.
    int clicksWhileOpen = -1;
    int keysWhileOpen = -1;
    ModalAnswer answer([&](QWidget *box) {
        seen = lookAtBox(box);
        // Through the window, as the display delivers them.
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        clicksWhileOpen = int(pressed.count());
        QTest::keyClick(main.windowHandle(), Qt::Key_Space);
        keysWhileOpen = int(pressed.count());
        QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
    });
    ShowInfoBox("Подождите");
    // Read before the override is taken off again; -1 stands for no override cursor at all, which
    // would mean the box removed more than its own.
    const int cursorAfter = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
    QApplication::restoreOverrideCursor();
    // Undone before the checks, because a failing check returns from the function at once and the
    // window on the stack goes with it.
    setMainWindow(nullptr);

    QCOMPARE(clicksWhileOpen, 0);
    QCOMPARE(keysWhileOpen, 0);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(seen.transientParent, main.windowHandle());
    QCOMPARE(seen.cursorShape, int(Qt::ArrowCursor));
    QCOMPARE(cursorAfter, int(Qt::WaitCursor));
    // The window system hands activation back some time after the box closes, so this is polled
    // rather than checked once.
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    QCOMPARE(pressed.count(), 1);  // the same click works once the box is gone
}

void tst_MessageBoxes::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // The rows fix the rule by the last character's code: from the blank (0x20) to the full stop
    // (0x2E) nothing is added, and above that a full stop is. The slash is 0x2F, the first to get
    // one, and "why?" becomes "why?." by the same rule.
    QTest::newRow("full stop") << QString("Готово.") << QString("Готово.");
    QTest::newRow("exclamation") << QString("Ура!") << QString("Ура!");
    QTest::newRow("parenthesis") << QString("(нет)") << QString("(нет)");
    QTest::newRow("apostrophe") << QString("'abc'") << QString("'abc'");
    QTest::newRow("blank") << QString("abc ") << QString("abc ");
    QTest::newRow("Latin letter") << QString("'abc' is not a valid floating point value")
                                  << QString("'abc' is not a valid floating point value.");
    QTest::newRow("digit") << QString("code 7") << QString("code 7.");
    QTest::newRow("colon") << QString("reason:") << QString("reason:.");
    QTest::newRow("question mark") << QString("why?") << QString("why?.");
    QTest::newRow("slash, just above the full stop") << QString("a/") << QString("a/.");
    QTest::newRow("Cyrillic letter") << QString("Ошибка") << QString("Ошибка.");
    // With no last character to judge, the text stays empty instead of becoming a lone full stop.
    QTest::newRow("empty") << QString() << QString();
}

void tst_MessageBoxes::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void tst_MessageBoxes::errorBox_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"Return", "Esc", "click"})
        QTest::newRow(way) << QString(way);
}

void tst_MessageBoxes::errorBox()
{
    QFETCH(QString, way);
    BoxSeen seen;
    ModalAnswer answer([&](QWidget *w) {
        // The error box has to be a QMessageBox; its icon and standard buttons are compared below.
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        settle(box);
        seen = lookAtBox(box);
        if (way == "Return")
            QTest::keyClick(box, Qt::Key_Return);
        else if (way == "Esc")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
    });
    ShowError("'abc' is not a valid floating point value");
    QVERIFY(answer.answered());
    QVERIFY2(!answer.forced(), "the box stayed open");
    QCOMPARE(seen.title, QString("Vantrel"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.standardButtons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(seen.text, QString("'abc' is not a valid floating point value."));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect geometry = seen.frame;
    // Centred, give or take the rounding of a half.
    QVERIFY2(std::abs(geometry.center().x() - screen.center().x()) <= 1,
             qPrintable(QString("%1,%2 %3x%4")
                            .arg(geometry.x())
                            .arg(geometry.y())
                            .arg(geometry.width())
                            .arg(geometry.height())));
    // center() is itself rounded to whole pixels. The middle of a screen 1024 high is row 511; a
    // frame 85 high centred at 469.5 may stand at 469 or 470, giving 511 or 512, and both pass.
    QVERIFY2(std::abs(geometry.center().y() - screen.center().y()) <= 1,
             qPrintable(QString::number(geometry.y())));
}

void tst_MessageBoxes::boxesDrawTextAsAFieldDoes_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("text");
    // Added as a character because a NUL inside a literal would end the QString made from it.
    const QChar nul(0);
    for (bool errorBox : {true, false}) {
        const char *box = errorBox ? "error box: " : "information box: ";
        QTest::newRow(qPrintable(box + QString("a NUL byte")))
            << errorBox << QString("'5") + nul + QString("x' is not a valid floating point value");
        QTest::newRow(qPrintable(box + QString("NUL bytes at both ends")))
            << errorBox << nul + QString("x") + nul;
        // The literal is split because a hex escape takes in all hex digits that follow: unsplit,
        // the letter b would become part of the first escape.
        QTest::newRow(qPrintable(box + QString("other control characters"))) << errorBox
                                                                             << QString("a\x01"
                                                                                        "b\x1f"
                                                                                        "\rc");
        QTest::newRow(qPrintable(box + QString("line and paragraph separators")))
            << errorBox
            << QString("a") + QChar(QChar::LineSeparator) + "b" + QChar(QChar::ParagraphSeparator) + "c";
    }
}

void tst_MessageBoxes::boxesDrawTextAsAFieldDoes()
{
    QFETCH(bool, errorBox);
    QFETCH(QString, text);
    // The picture of the box's text, and the box's own text.
    const auto show = [&](const QString &t, QString *kept) {
        // Stays null if the label is not found, which the isNull check after both calls reports.
        QImage picture;
        ModalAnswer answer([&](QWidget *box) {
            QLabel *label = box->findChild<QLabel *>(errorBox ? "qt_msgbox_label" : "InfoText");
            QVERIFY(label);
            picture = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (kept)
                *kept = errorBox ? qobject_cast<QMessageBox *>(box)->text() : label->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        if (errorBox)
            ShowError(t);
        else
            ShowInfoBox(t);
        return picture;
    };
    // What the box is given: the error box adds its full stop first.
    const QString given = errorBox ? errorBoxText(text) : text;
    // The reference is a real line edit: text() gives back what was set, displayText() gives what
    // it draws.
    QLineEdit field;
    field.setText(given);
    QCOMPARE(field.text(), given);  // the field keeps every character
    const QString fieldShows = field.displayText();
    // A row whose text the field draws unchanged would prove nothing about the substitution.
    QVERIFY(fieldShows != given);

    // Each character the field draws as a blank is a no-break space in the
    // box: drawn the same, and no more a place to wrap than it was.
    QString expectedText = given;
    // Goes by index, which relies on the field replacing characters one for one: where "a", 0x01,
    // "b" is shown with a blank in the middle, the expected text has a no-break space at index 1
    // and keeps both letters.
    for (qsizetype i = 0; i < given.size(); ++i)
        if (fieldShows[i] != given[i])
            expectedText[i] = QChar(QChar::Nbsp);

    QString kept;
    // The first call shows the raw text, the second the field's version of it. For the error box
    // that version already ends as errorBoxText left it, so no second full stop is added and the
    // two pictures can be compared.
    const QImage drawn = show(text, &kept);
    const QImage expected = show(fieldShows, nullptr);
    QCOMPARE(kept, expectedText);
    QVERIFY(!drawn.isNull());
    // Equal sizes are needed before the loops, which use one picture's bounds to read both.
    QCOMPARE(drawn.size(), expected.size());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(
                    QString("the box draws the text otherwise than the field at %1,%2").arg(x).arg(y)));
}

void tst_MessageBoxes::longTextsFitTheScreen_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scrolls");
    const struct {
        TextShape shape;
        const char *name;
    } shapes[] = {{LongWord, "one long word"}, {ShortWords, "many short words"}, {ManyLines, "many lines"}};
    // Two boxes, three shapes and two lengths, 1,024 and 1,048,576, make twelve rows; ten are
    // expected to scroll, the two with a kilobyte of short words are not.
    for (bool errorBox : {true, false})
        for (const auto &shape : shapes)
            for (qsizetype length : {qsizetype(1) << 10, qsizetype(1) << 20})
                QTest::newRow(qPrintable(QString("%1, %2, %3")
                                             .arg(errorBox ? "error box" : "information box", shape.name,
                                                  length < (1 << 20) ? "1 KB" : "1 MB")))
                    << errorBox
                    << longText(shape.shape, length)
                    // A kilobyte of short words fits the screen: it must not scroll.
                    << (length >= (1 << 20) || shape.shape != ShortWords);
}

void tst_MessageBoxes::longTextsFitTheScreen()
{
    QFETCH(bool, errorBox);
    QFETCH(QString, text);
    QFETCH(bool, scrolls);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QString whole = errorBox ? errorBoxText(text) : text;
    Owner owner;
    // The box's frame and place depend on the window it opens over, so that window must be active
    // first.
    QVERIFY(owner.ready());

    QRect frame, okPlace;
    bool okShown = false, scrolled = false;
    QString shownWhole, copied;
    int laidOutBlocks = -1, visibleLines = 0;
    ModalAnswer answer([&](QWidget *box) {
        settle(box);
        frame = box->frameGeometry();
        auto *ok = errorBox ? qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)
                            : box->findChild<QPushButton *>("OK");
        QVERIFY(ok);
        // The box takes the keyboard once it is activated, a moment after it opens.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == ok, 5000);
        // A button can be visible and still be laid out beyond the box's edge, so its rectangle is
        // mapped into the box and checked there; the global one is for the check against the
        // screen.
        okShown = ok->isVisible() && box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()));
        okPlace = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        // The view may exist without being in use, so it is its visibility that decides whether
        // the box scrolls.
        if (auto *view = box->findChild<ScrollingText *>(); view && view->isVisible()) {
            scrolled = true;
            shownWhole = view->text();
            laidOutBlocks = 0;
            // A block that has not been laid out has no lines, so this counts the pieces for which
            // the work was really done.
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
                laidOutBlocks += b.layout()->lineCount() > 0;
            // The extra one is for a line cut by the lower edge: a view 300 high with lines of 14
            // holds 21 whole lines and part of another, 22 in all.
            visibleLines = view->viewport()->height() / view->fontMetrics().height() + 1;
            copied = copiedWhole(view);
        } else {
            auto *label = box->findChild<QLabel *>(errorBox ? "qt_msgbox_label" : "InfoText");
            QVERIFY(label);
            shownWhole = label->text();
            copied = shownWhole;
        }
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    if (errorBox)
        ShowError(text);
    else
        ShowInfoBox(text);
    QVERIFY(answer.answered());
    QVERIFY2(!answer.forced(), "Enter did not close the box");

    QVERIFY2(available.contains(frame),
             qPrintable(QString("the box at %1,%2 %3x%4")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
    QVERIFY2(okShown && available.contains(okPlace), "the OK button is not shown on the screen");
    // The sizes are compared first for a readable figure. The texts then go through QVERIFY, which
    // on a mismatch names the expression and does not print a megabyte.
    QCOMPARE(shownWhole.size(), whole.size());
    QVERIFY(shownWhole == whole);
    QVERIFY2(copied == whole, "copying the text gives something else");
    QCOMPARE(scrolled, scrolls);
    if (text.size() >= (1 << 20)) {
        // Laid out lazily: what was drawn, not the megabyte.
        QVERIFY2(
            laidOutBlocks <= visibleLines + 1,
            qPrintable(
                QString("%1 pieces laid out for %2 visible lines").arg(laidOutBlocks).arg(visibleLines)));
    }
}

void tst_MessageBoxes::boxesFitTheirRoom_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("text");
    // False: more characters than the box lays out (they scroll), so the
    // designed box is not asked for.
    QTest::addColumn<bool>("laidOut");
    const auto score = [](const QString &s) { return "'" + s + "' is not a valid floating point value"; };
    const auto congratulation = [](const QString &name) {
        return QString("Поздравляем!!! %1, Победитель Турнира!").arg(name);
    };
    // The steps are small so that some lengths land close to the limit, where a box just fits or
    // just does not.
    for (int n = 500; n <= 3000; n += 250)
        QTest::newRow(qPrintable(QString("error box, %1 words").arg(n))) << true << score(words(n)) << true;
    for (int n = 50; n <= 200; n += 25) {
        QTest::newRow(qPrintable(QString("error box, %1 lines").arg(n))) << true << score(lines(n)) << true;
        QTest::newRow(qPrintable(QString("information box, %1 lines").arg(n))) << false << lines(n) << true;
    }
    // Names and numbers without a blank offer no place to break at words, so the width is what is
    // tried here.
    for (int n : {50, 99, 150, 200, 300}) {
        QTest::newRow(qPrintable(QString("error box, %1 digits and an x").arg(n)))
            << true << score(QString(n, u'9') + "x") << true;
        QTest::newRow(qPrintable(QString("information box, a name of %1 letters").arg(n)))
            << false << congratulation(QString(n, u'Ж')) << true;
    }
    QTest::newRow("information box, a name of 160 Latin letters")
        << false << congratulation(QString(160, u'a')) << true;
    // The names carry the line breaks, so the text has n lines: the first begins with the greeting
    // and the last ends with the title.
    for (int n : {20, 64, 66})
        QTest::newRow(qPrintable(QString("information box, %1 lines of names").arg(n)))
            << false << congratulation(lines(n)) << true;
    // One letter with 60,000 combining accents: 60,001 characters that occupy hardly any width, so
    // a limit judged by width alone would not catch it.
    const QString accents = "a" + QString(60000, QChar(0x0301));
    QTest::newRow("error box, a letter and 60,000 accents") << true << score(accents) << false;
    QTest::newRow("information box, a letter and 60,000 accents") << false << accents << false;
}

// For every length: the box and its OK button inside the available area,
// every character drawn inside the box's label or in its scrolling view, and
// wherever the box as designed fits the available area, that box exactly:
// the information box by its measures, the error box as the stock box is.
void tst_MessageBoxes::boxesFitTheirRoom()
{
    QFETCH(bool, errorBox);
    QFETCH(QString, text);
    QFETCH(bool, laidOut);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QString whole = errorBox ? errorBoxText(text) : text;
    Owner owner;
    QVERIFY(owner.ready());

    bool stockShowsAll = false;
    QSize designed;
    // The stock box is shown, measured and hidden before the real one opens. drawnAsInAField is
    // applied here for the error box, while designedInfoBox applies it itself.
    if (laidOut)
        designed = errorBox ? stockErrorBox(drawnAsInAField(whole), available, &stockShowsAll)
                            : designedInfoBox(whole, screen->geometry());

    QRect frame, client, okPlace, labelPlace, inkPlace;
    bool okShown = false, scrolled = false, scrollsSideways = true;
    QString viewText;
    ModalAnswer answer([&](QWidget *box) {
        settle(box);
        // Both rectangles are kept because their difference is the size of the window's frame,
        // needed below to judge whether the designed client area fits.
        frame = box->frameGeometry();
        client = box->geometry();
        auto *ok = box->findChild<QPushButton *>();
        QVERIFY(ok);
        okShown = ok->isVisible();
        okPlace = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        if (auto *view = box->findChild<ScrollingText *>(); view && view->isVisible()) {
            scrolled = true;
            viewText = view->text();
            // Each line laid out for the view is as wide as the view at most.
            scrollsSideways = false;
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
                for (int i = 0; b.layout() && i < b.layout()->lineCount(); ++i)
                    scrollsSideways |= b.layout()->lineAt(i).naturalTextWidth() > view->viewport()->width();
        } else {
            auto *label = box->findChild<QLabel *>(errorBox ? "qt_msgbox_label" : "InfoText");
            QVERIFY(label);
            labelPlace = label->rect();
            // The ink of the text as a painter draws it in the label's width
            // and flags, on a canvas far larger than the label.
            QImage canvas(label->width() + 4000, label->height() + 4000, QImage::Format_RGB32);
            // Black on white lets any pixel that is not pure white count as ink, the pale edges of
            // smoothed letters included.
            canvas.fill(Qt::white);
            {
                QPainter p(&canvas);
                p.setFont(label->font());
                p.setPen(Qt::black);
                const int flags =
                    errorBox ? int(Qt::TextWordWrap) : int(Qt::TextWordWrap | Qt::TextShowMnemonic);
                // The rectangle is as high as the canvas, so text that needs more height than the
                // label runs on below and shows up outside labelPlace. Both start at (0,0), so
                // they compare directly.
                p.drawText(QRect(0, 0, label->width(), canvas.height()), flags,
                           errorBox ? label->text() : drawnAsInAField(whole));
            }
            for (int y = 0; y < canvas.height(); ++y) {
                // Rows are read directly because the canvas has millions of pixels; RGB32 stores
                // one QRgb for each.
                const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
                for (int x = 0; x < canvas.width(); ++x)
                    if (row[x] != qRgb(255, 255, 255))
                        inkPlace |= QRect(x, y, 1, 1);
            }
        }
        QTest::keyClick(box, Qt::Key_Escape);
    });
    if (errorBox)
        ShowError(text);
    else
        ShowInfoBox(text);
    QVERIFY(answer.answered());
    QVERIFY2(!answer.forced(), "Enter did not close the box");

    const auto rect = [](const QRect &r) {
        return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    QVERIFY2(available.contains(frame), qPrintable("the box is " + rect(frame)));
    QVERIFY2(okShown && available.contains(okPlace) && client.contains(okPlace),
             qPrintable("OK is " + rect(okPlace) + " in a box of " + rect(client)));
    if (scrolled) {
        QVERIFY(viewText == whole);
        QVERIFY2(!scrollsSideways, "the view hides part of a line to the side");
    } else {
        QVERIFY2(labelPlace.contains(inkPlace),
                 qPrintable("the text's ink is " + rect(inkPlace) + ", the label " + rect(labelPlace)));
    }
    // For the error box the frame was already counted in stockErrorBox, which returns an invalid
    // size if it did not fit. For the information box the frame is added here: a client area 1010
    // high with 20 of frame needs 1030 and does not fit 1024.
    const bool designFits = !laidOut ? false
        : errorBox                   ? designed.isValid() && stockShowsAll
                                     : designed.width() + frame.width() - client.width() <= available.width()
            && designed.height() + frame.height() - client.height() <= available.height();
    if (designFits) {
        QVERIFY2(!scrolled, "a text whose box fits scrolls");
        // Below the limit the box may not be squeezed or changed at all: its size is the designed
        // one to the pixel.
        QCOMPARE(client.size(), designed);
        const QRect s = screen->geometry();
        QCOMPARE(frame.topLeft(), QPoint((s.width() - frame.width()) / 2, (s.height() - frame.height()) / 2));
    }
}

// Written out because the platform variable has to be set before QApplication is constructed.
// Returns what qExec returns, or 2 if the configuration file cannot be created.
int main(int argc, char *argv[])
{
    // A screen of the size the band of too-tall boxes was seen on, and
    // frames round the windows, so that a box is placed by its outer size.
    QTemporaryFile config;
    // The file has a name only once it is open. It is declared before the application, so it is
    // removed after the application is gone.
    if (!config.open())
        return 2;
    config.write(R"({ "windowFrameMargins": true,
        "screens": [ { "name": "screen", "x": 0, "y": 0, "width": 1280, "height": 1024 } ] })");
    // The platform plugin reads the file by name while it is still open here, so the buffered text
    // has to reach the disk first.
    config.flush();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Another platform named in the environment, or offscreen with options of its own, is left as
    // it is; the tests then run on that screen's size.
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    tst_MessageBoxes test;
    return QTest::qExec(&test, argc, argv);
}

// A style sheet (-stylesheet) that gives labels another font: each box is
// sized to its text in that font, so that all of it shows.
void tst_MessageBoxes::boxesFollowAStyleSheet_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("errorBox");
    // One font larger than usual, one smaller and one of another family and weight, so a size
    // taken from the default font would show up in either direction.
    for (const char *sheet :
         {"QLabel{font-size:30px}", "QLabel{font-size:7px}", "QLabel{font:bold 24px serif}"}) {
        QTest::addRow("information box, %s", sheet) << QString(sheet) << false;
        QTest::addRow("error box, %s", sheet) << QString(sheet) << true;
    }
}

void tst_MessageBoxes::boxesFollowAStyleSheet()
{
    QFETCH(QString, sheet);
    QFETCH(bool, errorBox);
    const QString text = QStringLiteral("В Бета Версии Помощи нет. А она и не нужена! :)");
    qApp->setStyleSheet(sheet);
    // A failing check leaves the function early; the guard still takes the sheet off, so it cannot
    // change the boxes of later rows.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QFont drawnIn;
    QRect label, button, client;
    ModalAnswer answer([&](QWidget *box) {
        settle(box);
        const auto *l = box->findChild<QLabel *>(errorBox ? "qt_msgbox_label" : "InfoText");
        const auto *ok = box->findChild<QPushButton *>();
        // If a widget is missing the rectangles stay empty and the box is still closed below; the
        // failure is then reported by the check on the label.
        if (l && ok) {
            drawnIn = l->font();
            // Label and button are mapped into the box's own coordinates, so that both can be
            // compared with its rectangle and with each other.
            label = QRect(l->mapTo(box, QPoint()), l->size());
            button = QRect(ok->mapTo(box, QPoint()), ok->size());
            client = box->rect();
        }
        QTest::keyClick(box, Qt::Key_Escape);
    });
    if (errorBox)
        ShowError(text);
    else
        ShowInfoBox(text);
    QVERIFY(answer.answered());
    QVERIFY(!answer.forced());
    QVERIFY2(!label.isEmpty(), "the box has no label for its text");
    const QString shown = errorBox ? errorBoxText(text) : text;
    // Measured in the font the label really had under the sheet, wrapped at the label's width with
    // the height left open, so a label sized for another font comes out too low or too narrow.
    const QRect ink =
        QFontMetrics(drawnIn).boundingRect(QRect(0, 0, label.width(), 1 << 20), Qt::TextWordWrap, shown);
    QVERIFY2(ink.width() <= label.width() && ink.height() <= label.height(),
             qPrintable(QString("the text needs %1 x %2 in its font, the label is %3 x %4")
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(label.width())
                            .arg(label.height())));
    QVERIFY(client.contains(label));
    QVERIFY(client.contains(button));
    QVERIFY(!label.intersects(button));
}

#include "tst_messageboxes.moc"
