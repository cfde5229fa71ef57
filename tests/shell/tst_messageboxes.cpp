// The information box, the error box and the command boundary, driven as a
// user would drive them: each box is answered from a timer.
#include "shell/Shell.h"
#include "core/Score.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ReadingOrder.h"
#include "tests/support/WindowTest.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QWindow>

#include <cmath>
#include <random>

namespace {

// Every expected size and picture in these tests is worked out in this font, the one the
// application registers for message boxes. The measurements hold as long as the information box
// draws its text in the same font.
QFont messageFont() { return QApplication::font("QMessageBox"); }

// Halves go up, toward positive infinity: 87.5 gives 88 and -2.5 gives -2, where std::round would
// give -3. Expected sizes built from fractions of a font unit depend on this rounding.
int halfUp(double x) { return int(std::floor(x + 0.5)); }

// The width of a line as Qt lays it out (what a painter draws), which may
// exceed the sum of its rounded advances by a pixel.
int textWidthOf(const QFontMetrics &fm, const QString &line)
{
    return fm.size(Qt::TextSingleLine, line).width();
}

// Greedy wrapping at blanks, measured the plain way, to check the box against.
QStringList wrapped(const QFontMetrics &fm, const QString &text, int limit)
{
    QStringList lines;
    QString line;
    // Splitting at a blank keeps empty pieces. A single word wider than the limit is not broken:
    // it gets a line to itself, because a word is placed on an empty line without being measured.
    for (const QString &word : text.split(' ')) {
        if (line.isEmpty())
            line = word;
        else if (textWidthOf(fm, line + ' ' + word) <= limit)
            line += ' ' + word;
        else {
            lines << line;
            line = word;
        }
    }
    // The line still being built is added here, so an empty text gives one empty line rather than
    // none, and the expected text height is at least one line.
    return lines << line;
}

// A snapshot of an information box, filled while the box is open. The Show call returns after the
// box has closed, so the tests compare these copied values and do not touch the box's widgets
// again. A cursorShape of -1 means that no override cursor was set.
struct Seen {
    QString title;
    QRect geometry;
    QRect frame;
    QRect text;
    QRect button;
    QString buttonText;
    QString accessibleText;
    QImage textPicture;
    QColor textColour;
    int buttons = 0;
    bool buttonHasFocus = false;
    bool buttonIsDefault = false;
    Qt::WindowModality modality = Qt::NonModal;
    QWindow *transientParent = nullptr;
    int cursorShape = -1;
};

// Fills the snapshot from inside a ModalAnswer callback, before that callback sends the key or
// click that closes the box. Parts that are not found keep the defaults of Seen, so a missing
// button or label shows up as a failed comparison in the test and not as a crash here.
Seen look(QWidget *box)
{
    Seen s;
    s.title = box->windowTitle();
    s.geometry = box->geometry();
    s.frame = box->frameGeometry();
    s.modality = box->windowModality();
    s.transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
    if (QApplication::overrideCursor())
        s.cursorShape = QApplication::overrideCursor()->shape();
    const auto buttons = box->findChildren<QPushButton *>();
    s.buttons = int(buttons.size());
    if (!buttons.isEmpty()) {
        s.button = buttons[0]->geometry();
        s.buttonText = buttons[0]->text();
        // Either answer counts as focus. The application's focus widget is set once the window is
        // active, while the box remembers its own focus child even before the window system has
        // activated it.
        s.buttonHasFocus = QApplication::focusWidget() == buttons[0] || box->focusWidget() == buttons[0];
        s.buttonIsDefault = buttons[0]->isDefault();
    }
    // The label is found by object name. Its accessible name is what a screen reader is given, so
    // it shows the text with the mnemonic ampersands resolved, and the grabbed picture shows what
    // was painted.
    if (auto *label = box->findChild<QLabel *>("InfoText")) {
        s.text = label->geometry();
        if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(label))
            s.accessibleText = a->text(QAccessible::Name);
        s.textPicture = label->grab().toImage();
        s.textColour = label->palette().color(QPalette::WindowText);
    }
    return s;
}

// Where `picture` differs from the same line drawn plainly in the box's font
// and colours: the bounding box of the difference, empty if none.
QRect differenceFromPlain(const QImage &picture, const QString &plain, const QColor &ink)
{
    // Both pictures are brought to the same opaque format, so that comparing pixels compares
    // colours alone.
    QImage drawn = picture.convertToFormat(QImage::Format_RGB32);
    QImage expected(drawn.size(), QImage::Format_RGB32);
    // The background colour is taken from the top right pixel of the label, which therefore has to
    // be free of ink. Filling with it keeps the whole background from counting as a difference.
    expected.fill(drawn.pixel(drawn.width() - 1, 0));
    {
        QPainter p(&expected);
        p.setFont(messageFont());
        p.setPen(ink);
        p.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignTop, plain);
    }
    // Uniting a null rectangle with a pixel gives that pixel, so the first difference starts the
    // box and later ones widen it. Differences at (10,14) and (17,14) give left 10, right 17, top
    // and bottom 14.
    QRect diff;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y))
                diff |= QRect(x, y, 1, 1);
    return diff;
}

// Long texts in the shapes that stress a box: one word with no blank, many
// short words, many short lines. Numbered, so that a piece lost shows.
enum TextShape { LongWord, ShortWords, ManyLines };

QString longText(TextShape shape, qsizetype length)
{
    QString text;
    text.reserve(length + 16);
    // The loop adds whole units until the length is reached or passed, and the excess is cut off
    // afterwards, so the result has exactly the length asked for. ShortWords with length 8 builds
    // "w0 w1 w2 " and keeps "w0 w1 w2"; the extra 16 in the reserve leaves room for the overshoot.
    for (int i = 0; text.size() < length; ++i) {
        if (shape == LongWord)
            text += QString::number(i % 10);
        else if (shape == ShortWords)
            text += QString("w%1 ").arg(i);
        else
            text += QString("line %1\n").arg(i);
    }
    text.truncate(length);
    return text;
}

// The text a ScrollingText copies when everything is selected.
QString copiedWhole(ScrollingText *view)
{
    // This changes the view's selection and replaces whatever the clipboard held, so a caller that
    // still needs either must read it first.
    view->selectAll();
    view->copy();
    return QApplication::clipboard()->text();
}

}  // namespace

// Qt Test runs each slot once for every row of the slot named the same with _data added. Showing a
// box blocks until it is closed, so each test creates its ModalAnswer first, lets the callback
// observe and close the box, and makes most of its checks after the Show call has returned.
class ShellBoxes : public WindowTest {
    Q_OBJECT
private slots:

    void infoBoxMeasures_data();
    void infoBoxMeasures();
    void infoBoxMnemonic_data();
    void infoBoxMnemonic();
    void infoBoxDismissal_data();
    void infoBoxDismissal();
    void infoBoxBlocksOtherWindows();
    void fullStop_data();
    void fullStop();
    void errorBox_data();
    void errorBox();
    void commandBoundary_data();
    void commandBoundary();
    void boxesDrawTextAsAFieldDoes_data();
    void boxesDrawTextAsAFieldDoes();
    void longTextsFitTheScreen_data();
    void longTextsFitTheScreen();
    void scrollingTextCopiesTheTextAsGiven_data();
    void scrollingTextCopiesTheTextAsGiven();
    void centredPlace_data();
    void centredPlace();
};

void ShellBoxes::infoBoxMeasures_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QString("Готово");
    // A text narrower than the button makes the button decide the width of the box, the other
    // branch of the std::max in the expected client width.
    QTest::newRow("shorter than the button") << QString("Да");
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QString("Победитель%1").arg(i);
    QTest::newRow("long, wraps at blanks") << words.join(' ');
}

void ShellBoxes::infoBoxMeasures()
{
    QFETCH(QString, text);
    const QFontMetrics fm(messageFont());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    // u is the mean advance of the 52 Latin letters, cut to a whole pixel, and v is the line
    // height. The expected layout is built from these two, so it scales with the font.
    const int u = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
    const int v = fm.height();
    const QStringList lines = wrapped(fm, text, screen.width() / 2);
    int textWidth = 0;
    for (const QString &line : lines)
        textWidth = std::max(textWidth, textWidthOf(fm, line));
    const int textHeight = int(lines.size()) * v;
    const int buttonWidth = std::max(halfUp(12.5 * u), fm.horizontalAdvance("OK") + 8);
    const int buttonHeight = halfUp(1.75 * v);
    const int clientWidth = std::max(textWidth, buttonWidth) + 4 * u;
    const int clientHeight = textHeight + halfUp(1.25 * v) + buttonHeight + 2 * v;

    Seen seen;
    ModalAnswer answer([&](QWidget *box) {
        seen = look(box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowInfoBox(text);
    QVERIFY(answer.answered());
    QVERIFY(!answer.forced());

    // This row is meant to exercise wrapping, so it first checks that the words really need
    // several lines on this screen. On a very wide screen the row would otherwise pass without
    // testing any wrapping.
    if (QTest::currentDataTag() == QByteArray("long, wraps at blanks")) {
        QVERIFY2(lines.size() > 2, "the test text should need several lines");
        QVERIFY(textWidth <= screen.width() / 2);
    }
    QCOMPARE(seen.text, QRect(2 * u, v, textWidth, textHeight));
    // An odd leftover goes up here, since the division is in floating point: 29 spare pixels give
    // an x of 15. The place of the frame below uses whole-number division and rounds the same
    // leftover down to 14.
    QCOMPARE(seen.button,
             QRect(halfUp((clientWidth - buttonWidth) / 2.0), v + textHeight + halfUp(1.25 * v), buttonWidth,
                   buttonHeight));
    QCOMPARE(seen.geometry.size(), QSize(clientWidth, clientHeight));
    // The frame is what gets centred, including the title bar and borders, and not the client
    // area. No screen origin is added, so the expected corner belongs to a primary screen that
    // starts at 0,0.
    QCOMPARE(seen.frame.topLeft(),
             QPoint((screen.width() - seen.frame.width()) / 2, (screen.height() - seen.frame.height()) / 2));
    // The accessible name is the text as it was passed in, so the line breaks chosen for wrapping
    // must not find their way into it.
    QCOMPARE(seen.accessibleText, text);
}

void ShellBoxes::infoBoxMnemonic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("underlined");  // index in `shown`, -1 for none
    QTest::newRow("& underlines the next letter") << QString("A&B") << QString("AB") << 1;
    QTest::newRow("&& draws one &") << QString("A&&B") << QString("A&B") << -1;
    // The index counts in the shown text, without the ampersand: eleven letters, three exclamation
    // marks and a blank fill 0 to 14, A is at 15 and the underlined B at 16.
    QTest::newRow("in a congratulation") << QString("Поздравляем!!! A&B, Победитель Турнира!")
                                         << QString("Поздравляем!!! AB, Победитель Турнира!") << 16;
}

void ShellBoxes::infoBoxMnemonic()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, underlined);
    const QFontMetrics fm(messageFont());

    Seen seen;
    ModalAnswer answer([&](QWidget *box) {
        seen = look(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    ShowInfoBox(text);
    QVERIFY(answer.answered());

    QCOMPARE(seen.accessibleText, shown);
    // The width is that of the shown text. Measuring the raw text would count the ampersand that
    // is not drawn and leave the label too wide.
    QCOMPARE(seen.text.width(), textWidthOf(fm, shown));
    // Drawn as the plain text plus an underline below the one letter.
    const QRect extra = differenceFromPlain(seen.textPicture, shown, seen.textColour);
    if (underlined < 0) {
        QVERIFY2(extra.isEmpty(), "nothing but the text should be drawn");
    } else {
        QVERIFY2(!extra.isEmpty(), "the mnemonic letter should be underlined");
        // The letter covers the columns from the advance of the text before it to the advance
        // including it; for "AB" with B underlined, from the width of "A" to the width of "AB".
        // The extra ink must keep to those columns, with one pixel of tolerance, and start near
        // the baseline or lower. A difference higher up would mean that the letters themselves are
        // drawn otherwise.
        const int from = fm.horizontalAdvance(shown.left(underlined));
        const int to = fm.horizontalAdvance(shown.left(underlined + 1));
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

void ShellBoxes::infoBoxDismissal_data()
{
    QTest::addColumn<QString>("way");
    // These strings are both the row names and the values the test branches on, and an unknown one
    // would fall through to closing the window. A new way therefore needs a branch in
    // infoBoxDismissal as well.
    for (const char *way : {"Enter", "Return", "Space", "Esc", "click", "close box"})
        QTest::newRow(way) << QString(way);
}

void ShellBoxes::infoBoxDismissal()
{
    QFETCH(QString, way);
    bool acted = false;
    Seen seen;
    ModalAnswer answer([&](QWidget *box) {
        seen = look(box);
        auto *ok = box->findChild<QPushButton *>();
        acted = true;
        // Enter on the keypad is a different key code from Return and carries the keypad modifier,
        // so the two are tried separately. The keys go to the widget with the focus, as they would
        // from a keyboard.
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
    // acted shows that the callback ran at all, and forced() tells a box that closed by the tested
    // means from one that had to be closed for it.
    QVERIFY(acted);
    QVERIFY2(!answer.forced(), "the box stayed open");
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(seen.title, QString("Vantrel"));
    QCOMPARE(seen.buttons, 1);
    QCOMPARE(seen.buttonText, QString("OK"));
    QVERIFY(seen.buttonHasFocus);
    QVERIFY(seen.buttonIsDefault);
}

void ShellBoxes::infoBoxBlocksOtherWindows()
{
    QWidget main;
    auto *button = new QPushButton("press", &main);
    button->resize(100, 30);
    // The spy counts the clicks that get through to the window behind the box. The button is also
    // given the focus, so that a Space reaching this window would press it and be counted too.
    QSignalSpy pressed(button, &QPushButton::clicked);
    main.show();
    main.activateWindow();
    // The clicks below are sent to the window handle, which needs a window that is really on the
    // screen. The main window is registered before the box opens, because the box is expected to
    // take it as its transient parent.
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    setMainWindow(&main);
    button->setFocus();

    // A wait cursor is in force before the box opens. The box should show an arrow over it and
    // take that arrow away again, which is why the shape is read both inside the callback and
    // after the box has closed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Seen seen;
    // Starting from -1 and not 0 makes the checks fail if the callback never ran, since the
    // expected count is 0.
    int clicksWhileOpen = -1;
    int keysWhileOpen = -1;
    ModalAnswer answer([&](QWidget *box) {
        seen = look(box);
        // Through the window, as the display delivers them.
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        clicksWhileOpen = int(pressed.count());
        QTest::keyClick(main.windowHandle(), Qt::Key_Space);
        keysWhileOpen = int(pressed.count());
        QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
    });
    ShowInfoBox("Подождите");
    // The cursor is read before the test's own one is removed. The cursor and the main window are
    // put back ahead of the comparisons because a failing QCOMPARE returns at once, which would
    // leave later tests with a wait cursor and a pointer to a window that no longer exists.
    const int cursorAfter = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
    QApplication::restoreOverrideCursor();
    setMainWindow(nullptr);

    QCOMPARE(clicksWhileOpen, 0);
    QCOMPARE(keysWhileOpen, 0);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QCOMPARE(seen.transientParent, main.windowHandle());
    QCOMPARE(seen.cursorShape, int(Qt::ArrowCursor));
    QCOMPARE(cursorAfter, int(Qt::WaitCursor));
    // Activation comes back through the window system some time after the box closes, so this
    // waits for it instead of checking once.
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    QCOMPARE(pressed.count(), 1);  // the same click works once the box is gone
}

void ShellBoxes::fullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // Together the rows pin a rule on the code of the last character: up to the full stop itself
    // (U+002E) nothing is added, and from the slash (U+002F) on a full stop is. That is why "why?"
    // gains one and "(нет)" does not. An empty message stays empty.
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
    QTest::newRow("empty") << QString() << QString();
}

void ShellBoxes::fullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void ShellBoxes::errorBox_data()
{
    QTest::addColumn<QString>("way");
    for (const char *way : {"Return", "Esc", "click"})
        QTest::newRow(way) << QString(way);
}

void ShellBoxes::errorBox()
{
    QFETCH(QString, way);
    MessageBoxSeen seen;
    ModalAnswer answer([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        // A failed QVERIFY returns from this lambda only. The test is marked as failed, but the
        // key that closes the box is then not sent from here.
        QVERIFY(box);
        seen = lookAt(*box);
        if (way == "Return")
            QTest::keyClick(box, Qt::Key_Return);
        else if (way == "Esc")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
    });
    // The message goes in without a full stop and is expected with one, so this also checks that
    // ShowError applies the rule tested in fullStop.
    ShowError("'abc' is not a valid floating point value");
    QVERIFY(answer.answered());
    QVERIFY2(!answer.forced(), "the box stayed open");
    QCOMPARE(seen.title, QString("Vantrel"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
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
    QVERIFY2(std::abs(geometry.center().y() - screen.center().y()) <= 1,
             qPrintable(QString::number(geometry.y())));
}

void ShellBoxes::commandBoundary_data()
{
    QTest::addColumn<int>(
        "failure");  // 0 none, 1 EConvertError after a partial write, 2 not a std::exception
    QTest::addColumn<QByteArray>("message");  // of the EConvertError
    QTest::addColumn<QString>("boxText");
    // The length is given because a byte array made from a plain C string would end at the NUL.
    // The 41 bytes are 5 for the quoted score with its NUL and 36 for the words after it.
    const QByteArray withNul("'5\0x' is not a valid floating point value", 41);
    QTest::newRow("succeeds") << 0 << QByteArray() << QString();
    QTest::newRow("score that does not convert")
        << 1 << QByteArray("'abc' is not a valid floating point value")
        << QString("'abc' is not a valid floating point value.");
    QTest::newRow("score with a NUL byte: the rest kept, the NUL drawn as a blank")
        << 1 << withNul
        << QString("'5") + QChar(QChar::Nbsp) + QString("x' is not a valid floating point value.");
    QTest::newRow("something that is no std::exception")
        << 2 << QByteArray() << QString("Неизвестная ошибка.");
}

void ShellBoxes::commandBoundary()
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
        // Compared while the box is open, this records the order: the second function passed to
        // runCommand must already have shown the partial result when the box appears. Checking
        // after runCommand returns could not tell the two orders apart.
        showRanBeforeBox = shownOnScreen == "first winner";
        QTest::keyClick(box, Qt::Key_Return);
    });
    runCommand(
        [&] {
            written = "first winner";
            // The value is written before anything is thrown, so every row leaves a result to
            // show. The message travels as a std::string, which carries its length and so keeps a
            // NUL inside it.
            if (failure == 1)
                throw EConvertError(message.toStdString());
            if (failure == 2)
                throw 42;
        },
        [&] { shownOnScreen = written; });
    // The show step is expected in all rows, failed commands included, while a box is expected
    // exactly when the row names a text for it.
    QCOMPARE(shownOnScreen, QString("first winner"));
    QCOMPARE(seenInBox, boxText);
    QCOMPARE(answer.answered(), !boxText.isEmpty());
    if (answer.answered())
        QVERIFY2(showRanBeforeBox, "the window should show the partial result under the box");
}

void ShellBoxes::boxesDrawTextAsAFieldDoes_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("text");
    const QChar nul(0);
    for (bool errorBox : {true, false}) {
        const char *box = errorBox ? "error box: " : "information box: ";
        QTest::newRow(qPrintable(box + QString("a NUL byte")))
            << errorBox << QString("'5") + nul + QString("x' is not a valid floating point value");
        QTest::newRow(qPrintable(box + QString("NUL bytes at both ends")))
            << errorBox << nul + QString("x") + nul;
        // The literal is split after \x01 because a hexadecimal escape takes in every hexadecimal
        // digit that follows, and the letter b is one.
        QTest::newRow(qPrintable(box + QString("other control characters"))) << errorBox
                                                                             << QString("a\x01"
                                                                                        "b\x1f"
                                                                                        "\rc");
        QTest::newRow(qPrintable(box + QString("line and paragraph separators")))
            << errorBox
            << QString("a") + QChar(QChar::LineSeparator) + "b" + QChar(QChar::ParagraphSeparator) + "c";
    }
}

void ShellBoxes::boxesDrawTextAsAFieldDoes()
{
    QFETCH(bool, errorBox);
    QFETCH(QString, text);
    // The picture of the box's text, and the box's own text.
    const auto show = [&](const QString &t, QString *kept) {
        QImage picture;
        ModalAnswer answer([&](QWidget *box) {
            QLabel *label = box->findChild<QLabel *>(errorBox ? "qt_msgbox_label" : "InfoText");
            QVERIFY(label);
            // The label exists while the box is open, so its picture is taken inside the callback
            // and handed out by value. The error box's label goes by the object name that Qt gives
            // to the text of a QMessageBox.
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
    // A line edit serves as the reference: text() returns the characters as given and
    // displayText() what it draws for them. The check that the two differ makes sure the row holds
    // a character that needs replacing.
    QLineEdit field;
    field.setText(given);
    QCOMPARE(field.text(), given);  // the field keeps every character
    const QString fieldShows = field.displayText();
    QVERIFY(fieldShows != given);

    // Each character the field draws as a blank is a no-break space in the
    // box: drawn the same, and no more a place to wrap than it was.
    QString expectedText = given;
    // The two strings are compared index by index, so the replacement has to keep the length. In
    // the first row the NUL at index 2 is drawn as a blank, and so a no-break space is expected at
    // index 2.
    for (qsizetype i = 0; i < given.size(); ++i)
        if (fieldShows[i] != given[i])
            expectedText[i] = QChar(QChar::Nbsp);

    QString kept;
    const QImage drawn = show(text, &kept);
    // The field's version goes through the same kind of box, so font, colours and margins are
    // equal and any differing pixel comes from the characters. For the error box it already
    // carries the full stop where one was due, and no second one is added.
    const QImage expected = show(fieldShows, nullptr);
    QCOMPARE(kept, expectedText);
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn.size(), expected.size());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(
                    QString("the box draws the text otherwise than the field at %1,%2").arg(x).arg(y)));
}

void ShellBoxes::longTextsFitTheScreen_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("text");
    const struct {
        TextShape shape;
        const char *name;
    } shapes[] = {{LongWord, "one long word"}, {ShortWords, "many short words"}, {ManyLines, "many lines"}};
    for (bool errorBox : {true, false})
        for (const auto &shape : shapes)
            for (qsizetype length : {qsizetype(1) << 10, qsizetype(1) << 20})
                QTest::newRow(qPrintable(QString("%1, %2, %3")
                                             .arg(errorBox ? "error box" : "information box", shape.name,
                                                  length < (1 << 20) ? "1 KB" : "1 MB")))
                    << errorBox << longText(shape.shape, length);
}

void ShellBoxes::longTextsFitTheScreen()
{
    QFETCH(bool, errorBox);
    QFETCH(QString, text);
    // The available area leaves out panels and task bars, so a box that reaches under one of them
    // fails even though it is within the screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QString whole = errorBox ? errorBoxText(text) : text;

    QRect frame, okPlace;
    bool okShown = false, scrolls = false;
    QString shownWhole, copied;
    int laidOutBlocks = -1, visibleLines = 0;
    ModalAnswer answer([&](QWidget *box) {
        frame = box->frameGeometry();
        auto *ok = errorBox ? qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)
                            : box->findChild<QPushButton *>("OK");
        QVERIFY(ok);
        // The box takes the keyboard once it is activated, a moment after it opens.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == ok, 5000);
        // isVisible() stays true for a button pushed past the edge of its window, so its rectangle
        // is also checked against the box, and later in global coordinates against the screen.
        okShown = ok->isVisible() && box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()));
        okPlace = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        if (auto *view = box->findChild<ScrollingText *>(); view && view->isVisible()) {
            scrolls = true;
            shownWhole = view->text();
            laidOutBlocks = 0;
            // A block without lines has not been laid out yet. The count is taken before the text
            // is selected and copied, so it reflects what opening and drawing the box needed.
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
                laidOutBlocks += b.layout()->lineCount() > 0;
            // The extra line stands for one that is partly in view: a viewport 300 high with lines
            // of 16 gives 18 + 1 = 19.
            visibleLines = view->viewport()->height() / view->fontMetrics().height() + 1;
            copied = copiedWhole(view);
        } else {
            auto *label = box->findChild<QLabel *>(errorBox ? "qt_msgbox_label" : "InfoText");
            QVERIFY(label);
            shownWhole = label->text();
            // The plain label is not asked to copy anything, so for it the copy check further down
            // comes to the same as the text check.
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
    // The sizes are compared as numbers first and the contents with a plain QVERIFY, so a mismatch
    // does not print a megabyte of text.
    QCOMPARE(shownWhole.size(), whole.size());
    QVERIFY(shownWhole == whole);
    QVERIFY2(copied == whole, "copying the text gives something else");
    if (text.size() >= (1 << 20)) {
        QVERIFY2(scrolls, "a megabyte of text fits no screen");
        // Laid out lazily: what was drawn, not the megabyte.
        QVERIFY2(
            laidOutBlocks <= visibleLines + 1,
            qPrintable(
                QString("%1 pieces laid out for %2 visible lines").arg(laidOutBlocks).arg(visibleLines)));
    }
}

void ShellBoxes::scrollingTextCopiesTheTextAsGiven_data()
{
    QTest::addColumn<QString>("text");
    // The rows below are built around this length, so that their awkward characters stay on the
    // cuts if it is changed.
    const qsizetype piece = ScrollingText::kPieceLength;
    QTest::newRow("one long word") << longText(LongWord, 5 * piece + 7);
    QTest::newRow("many short words") << longText(ShortWords, 5 * piece + 7);
    QTest::newRow("many short lines") << longText(ManyLines, 5 * piece + 7);
    QTest::newRow("long and short lines")
        << longText(LongWord, 3 * piece) + "\n\nab\n" + longText(ShortWords, 3 * piece);
    // With piece - 1 single units in front, the first pair has its halves at indexes piece - 1 and
    // piece. A cut made simply at the piece length would fall between them.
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
    // A flag is two regional indicators of two units each. Starting at piece - 2 puts the second
    // one at index piece, so a cut there would leave two loose letters in place of the flag.
    QTest::newRow("a flag at the cut")
        << longText(LongWord, piece - 2) + QString::fromUtf8("🇷🇺") + longText(LongWord, piece);
    // The woman takes two units and the joiner one, so starting at piece - 3 puts the laptop at
    // index piece, and a cut there would break the joined picture.
    QTest::newRow("a joined emoji at the cut")
        << longText(LongWord, piece - 3) + QString::fromUtf8("👩‍💻") + longText(LongWord, piece);
    QString flags;
    for (int i = 0; i < piece; ++i)
        flags += QString::fromUtf8("🇷🇺");
    QTest::newRow("a long row of flags") << "x" + flags;
    // This is one character of piece + 10 units, which cannot stay in one piece. It is the case
    // that longGrapheme admits in the test.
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

void ShellBoxes::scrollingTextCopiesTheTextAsGiven()
{
    QFETCH(QString, text);
    ScrollingText view(text);
    view.resize(400, 300);
    QCOMPARE(view.text(), text);

    // Where each position of the view's document comes from in the text, by
    // walking both: a block end that stands for no line feed is a cut, and
    // the block after it opens again the direction controls open there.
    const QString drawn = drawnAsInAField(text);
    // The direction is decided once for the whole text, and each piece must use it. Left to
    // itself, a piece that begins with Hebrew would be laid out right to left in the middle of a
    // left-to-right text.
    const Qt::LayoutDirection whole = drawn.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, drawn);
    std::vector<qsizetype> from;  // document position -> index in the text
    OpenDirectionControls open;
    qsizetype i = 0;
    int cuts = 0;
    bool afterCut = false;
    for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next()) {
        QString blockText = b.text();
        // The block text still includes the direction controls reopened at its start, so the limit
        // here is more than the piece length alone.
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
            // The reopened controls are in the document but not in the text, so all their
            // positions map to the index of the first real character after them. A selection that
            // covers them adds nothing to the expected copy.
            for (qsizetype k = 0; k < reopened.size(); ++k)
                from.push_back(i);
            blockText.remove(0, reopened.size());
        }
        for (QChar c : blockText) {
            from.push_back(i);
            QVERIFY(i < drawn.size());
            QCOMPARE(c, drawn[i] == u'\n' ? QChar(QChar::LineSeparator) : drawn[i]);
            // open is fed every character of the text in order, line feeds included, so that at a
            // cut it knows which controls are still open there.
            open.feed(drawn[i]);
            ++i;
        }
        // For "ab\ncd" the positions map to 0 1 2 3 4 5, with the line feed at 2. For "abcd" cut
        // after two characters they map to 0 1 2 2 3 4: the end of one piece and the start of the
        // next share an index, so copying across a cut must not add a line break.
        from.push_back(i);  // the block end
        afterCut = false;
        if (b.next().isValid()) {
            if (i < drawn.size() && drawn[i] == u'\n') {
                open.feed(drawn[i]);
                ++i;
            } else {
                ++cuts;
                afterCut = true;
                // A finder is changed by moving it, so each cut works on a copy. The step back
                // finds where the preceding character starts; if that is a whole piece or more
                // away, the cut could not have avoided it. The position is then set again, because
                // the step moved it off the cut.
                QTextBoundaryFinder at = graphemes;
                at.setPosition(i);
                const bool longGrapheme = at.toPreviousBoundary() <= i - ScrollingText::kPieceLength;
                at.setPosition(i);
                QVERIFY2(at.isAtBoundary() || longGrapheme,
                         qPrintable(QString("a cut inside a character at %1").arg(i)));
            }
        }
    }
    // Together with the comparisons in the loop, this shows that the document holds the whole
    // text, with no character lost or repeated at a cut.
    QCOMPARE(i, text.size());
    if (text.size() > 4 * ScrollingText::kPieceLength)
        QVERIFY2(cuts > 0 || text.contains(u'\n'), "a long line should be cut into pieces");
    // The program's words after an isolated score read in order in the
    // piece they end.
    const QString words = "' is not a valid floating point value.";
    if (text.endsWith(words))
        QVERIFY(programWordsReadInOrder(view.document()->lastBlock().text(), view.font(), 0, words.size()));

    QCOMPARE(copiedWhole(&view), text);
    // The fixed seed makes a failing selection come up again on the next run. The range runs to
    // the last entry of from, which is the end of the last block and a valid place for the cursor.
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
        // The document positions are turned into text indexes before the text is cut out, so
        // reopened controls and cuts inside the selection are expected to be missing from the
        // copy.
        QCOMPARE(QApplication::clipboard()->text(), text.mid(from[a], from[b] - from[a]));
    }
}

void ShellBoxes::centredPlace_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("even leftover") << QRect(0, 0, 1024, 768) << QSize(556, 324) << QPoint(234, 222);
    // The spare 469 by 445 pixels halve to 234 and 222, the same place as on the screen one pixel
    // smaller each way.
    QTest::newRow("odd leftover rounds down")
        << QRect(0, 0, 1025, 769) << QSize(556, 324) << QPoint(234, 222);
    QTest::newRow("exact fit") << QRect(0, 0, 556, 324) << QSize(556, 324) << QPoint(0, 0);
    // The 23 missing pixels would put the top at -11. The expected 0 keeps the upper edge, and
    // with it the title bar, on the screen.
    QTest::newRow("taller than the screen") << QRect(0, 0, 800, 301) << QSize(556, 324) << QPoint(122, 0);
    QTest::newRow("wider than the screen by one")
        << QRect(0, 0, 555, 400) << QSize(556, 324) << QPoint(0, 38);
    QTest::newRow("second monitor") << QRect(1920, 0, 1280, 1024) << QSize(556, 324)
                                    << QPoint(1920 + 362, 350);
    // The spare 725 pixels are halved to 362 before the screen's origin is added, which gives
    // -919. Halving the sum of the edges instead would round toward zero and give -918.
    QTest::newRow("monitor left of the primary")
        << QRect(-1281, -100, 1281, 1024) << QSize(556, 324) << QPoint(-1281 + 362, -100 + 350);
}

void ShellBoxes::centredPlace()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, place);
    // The leading :: is needed, because inside this class the plain name means the test slot
    // itself and hides the function under test.
    QCOMPARE(::centredPlace(screen, outer), place);
}

// This supplies a main that creates the application object and runs the slots. The moc file is
// included after it because a class with Q_OBJECT declared in a source file needs its generated
// code in the same file.
QTEST_MAIN(ShellBoxes)
#include "tst_messageboxes.moc"
