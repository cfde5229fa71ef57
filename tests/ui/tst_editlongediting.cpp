// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Editing a long text. The field holds it without Qt's echo and finds
// characters and words itself, so every key is checked against Qt's own
// field: a short text in a plain field, and the same text after a long part
// in a long one, must come out the same after the same keys, with the
// caret, the selection and the clipboard where Qt leaves them.
#include "tests/support/WindowTest.h"
#include "ui/Edit.h"
#include "ui/EditAccessible.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// The part before the text the keys work on: long, and ending in a space,
// so that the text's first word starts there as it starts a plain field.
QString longPart()
{
    QString part;
    for (int i = 0; part.size() <= TEdit::kLongText; ++i)
        part += QString::fromUtf8(i % 3 ? "слово%1 " : "Ж%1, ").arg(i);
    return part;
}

const QString kText = QString::fromUtf8("Иванов Пётр-Сидоров, 12,5 очков");

// What keys left in a field: its text from `offset`, its selection and
// caret counted from there, and the clipboard.
struct Outcome {
    QString text;
    QList<int> marks;  // selection start, end (-1, -1 for none), caret
    QString clipboard;
    bool operator==(const Outcome &) const = default;
};

char *toString(const Outcome &o)
{
    return QTest::toString(QString("\"%1\" [%2, %3) caret %4, clipboard \"%5\"")
                               .arg(o.text)
                               .arg(o.marks[0])
                               .arg(o.marks[1])
                               .arg(o.marks[2])
                               .arg(o.clipboard));
}

Outcome outcome(const TEdit *field, int offset)
{
    const bool selected = field->hasSelectedText();
    return {field->text().mid(offset),
            {selected ? field->selectionStart() - offset : -1, selected ? field->selectionEnd() - offset : -1,
             field->cursorPosition() - offset},
            QGuiApplication::clipboard()->text()};
}

}  // namespace

class tst_EditLongEditing : public WindowTest {
    Q_OBJECT
private slots:
    void initTestCase() override;
    void init();
    void keysDoAsInAShortText_data();
    void keysDoAsInAShortText();
    void undoTakesBackALongPaste();
    void menuAndDropInALongText();
    void screenReadersReadALongText();

private:
    void closeWindows() override { m_window.reset(); }

    std::unique_ptr<QWidget> m_window;
    TEdit *m_plain = nullptr;
    TEdit *m_long = nullptr;
};

void tst_EditLongEditing::initTestCase()
{
    WindowTest::initTestCase();
    installEditAccessible();
}

void tst_EditLongEditing::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 80);
    m_plain = new TEdit(m_window.get());
    m_long = new TEdit(m_window.get());
    m_plain->move(8, 8);
    m_long->move(8, 40);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_EditLongEditing::keysDoAsInAShortText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");  // -1: nothing selected
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("changes");  // whether Qt's own field comes out otherwise than it went in
    const int atEnd = int(kText.size());
    const QString marked = QString::fromUtf8("Ли 😀 и\u0306 Ян");  // a pair of surrogates, an accent
    const auto row = [](const char *name, const QString &text, int anchor, int caret,
                        const QStringList &steps, bool changes = true, bool readOnly = false) {
        QTest::newRow(name) << text << anchor << caret << steps << readOnly << changes;
    };

    row("right by characters", kText, -1, 0, {"Right", "Right", "Right"});
    row("left from the end", kText, -1, atEnd, {"Left", "Left"});
    row("shift+right selects", kText, -1, 1, {"Shift+Right", "Shift+Right"});
    row("shift+left narrows a selection", kText, 2, 8, {"Shift+Left", "Shift+Left"});
    row("ctrl+right by words", kText, -1, 0, {"Ctrl+Right", "Ctrl+Right", "Ctrl+Right", "Ctrl+Right"});
    row("ctrl+left by words", kText, -1, atEnd, {"Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left"});
    row("ctrl+shift+left selects words", kText, -1, atEnd, {"Ctrl+Shift+Left", "Ctrl+Shift+Left"});
    row("ctrl+shift+right selects words", kText, -1, 3, {"Ctrl+Shift+Right", "Ctrl+Shift+Right"});
    row("delete", kText, -1, 3, {"Del", "Del"});
    row("delete a selection", kText, 7, 11, {"Del"});
    row("deletes undone together", kText, -1, 3, {"Del", "Del", "Del", "Ctrl+Z"}, false);
    row("backspace", kText, -1, 6, {"Backspace", "Backspace"});
    row("backspaces undone and done again", kText, -1, 6,
        {"Backspace", "Backspace", "Backspace", "Ctrl+Z", "Ctrl+Shift+Z"});
    row("ctrl+backspace a word", kText, -1, 11, {"Ctrl+Backspace"});
    row("ctrl+delete a word", kText, -1, 7, {"Ctrl+Del"});
    row("typing", kText, -1, 6, {"=ич"});
    row("typing undone", kText, -1, 6, {"=ич", "Ctrl+Z"}, false);
    row("typing undone and done again", kText, -1, 6, {"=ич", "Ctrl+Z", "Ctrl+Shift+Z"});
    row("typing after a move is a step of its own", kText, -1, 6, {"=ич", "Right", "=ю", "Ctrl+Z"});
    row("typing over a selection, undone", kText, 0, 6, {"=Ж", "Ctrl+Z"}, false);
    row("selected leftwards, deleted and undone", kText, 11, 7, {"Del", "Ctrl+Z"}, false);
    row("copy", kText, 7, 11, {"Ctrl+C"});
    row("cut", kText, 7, 11, {"Ctrl+X"});
    row("cut undone", kText, 7, 11, {"Ctrl+X", "Ctrl+Z"});
    row("a pair of surrogates by backspace", marked, -1, 5, {"Backspace"});
    row("a pair of surrogates by arrows", marked, -1, 3, {"Right", "Right", "Left"});
    row("an accented letter by arrows", marked, -1, 6, {"Right", "Shift+Right"});
    row("an accented letter by delete", marked, -1, 6, {"Del"});
    row("read-only", kText, 7, 11, {"=ич", "Backspace", "Del", "Ctrl+X", "Ctrl+Z"}, false, true);
}

void tst_EditLongEditing::keysDoAsInAShortText()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QStringList, steps);
    QFETCH(bool, readOnly);
    QFETCH(bool, changes);
    const QString part = longPart();

    const auto play = [&](TEdit *field, const QString &before) {
        const int offset = int(before.size());
        field->setReadOnly(readOnly);
        field->setText(before + text);
        if (anchor < 0)
            field->setCursorPosition(offset + caret);
        else
            field->setSelection(offset + anchor, caret - anchor);
        QGuiApplication::clipboard()->setText(QStringLiteral("(before)"));
        field->setFocus(Qt::MouseFocusReason);
        const Outcome start = outcome(field, offset);
        for (const QString &s : steps) {
            if (s.startsWith(u'='))
                typeText(field, s.mid(1));
            else
                QTest::keySequence(field, QKeySequence(s));
        }
        const Outcome end = outcome(field, offset);
        field->setReadOnly(false);
        return std::pair(start, end);
    };
    const auto [plainStart, plain] = play(m_plain, {});
    QCOMPARE(plain != plainStart, changes);  // the keys are the ones meant
    const auto [longStart, longer] = play(m_long, part);
    QCOMPARE(longStart, plainStart);

    QCOMPARE(longer, plain);
    QCOMPARE(m_long->text().left(part.size()), part);
    QVERIFY(m_long->isLong());
    (void)m_long->grab();
    QVERIFY(m_long->paintedLength() <= TEdit::kShownWindow);
}

// A long text pasted by mistake over a name: undo brings the name back,
// selected as it was, and the field is a plain short one again.
void tst_EditLongEditing::undoTakesBackALongPaste()
{
    const QString pasted(1 << 20, u'7');
    m_long->setText(kNames[0]);
    m_long->setFocus(Qt::TabFocusReason);
    QVERIFY(m_long->hasSelectedText());
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keySequence(m_long, QKeySequence::Paste);
    QVERIFY(m_long->isLong());
    QCOMPARE(m_long->text(), pasted);
    QCOMPARE(m_long->cursorPosition(), pasted.size());

    QTest::keySequence(m_long, QKeySequence::Undo);
    QCOMPARE(m_long->text(), kNames[0]);
    QCOMPARE(m_long->selectedText(), kNames[0]);
    QVERIFY(!m_long->isLong());
    QCOMPARE(m_long->echoMode(), QLineEdit::Normal);
    QGuiApplication::clipboard()->clear();
}

// The context menu copies, cuts and undoes in a long text, which Qt's own
// does not without echo; a long text dropped in goes in where it is dropped.
void tst_EditLongEditing::menuAndDropInALongText()
{
    const QString part = longPart();
    const int offset = int(part.size());
    m_long->setText(part + kText);
    m_long->setFocus(Qt::MouseFocusReason);
    m_long->setSelection(offset + 7, 4);
    const auto choose = [&](const char *qtWords) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), m_long->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(m_long, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QString words = QCoreApplication::translate("QLineEdit", qtWords);
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().section(u'\t', 0, 0) == words)
                chosen = a;
        menu->close();
        QVERIFY2(chosen && chosen->isEnabled(), qtWords);
        chosen->trigger();
    };
    choose("&Copy");
    QCOMPARE(QGuiApplication::clipboard()->text(), kText.mid(7, 4));
    choose("Cu&t");
    QCOMPARE(m_long->text(), part + kText.left(7) + kText.mid(11));
    choose("&Undo");
    QCOMPARE(m_long->text(), part + kText);
    QCOMPARE(m_long->selectedText(), kText.mid(7, 4));

    // Dropped on the field's left edge, where the start of the text is.
    const QString dropped(TEdit::kLongText, u'8');
    m_long->setText(kText);
    auto *data = new QMimeData;
    data->setText(dropped);
    QDragEnterEvent enter(QPoint(2, 10), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(m_long, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(2, 10), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(m_long, &drop);
    QCOMPARE(m_long->text(), dropped + kText);
    QVERIFY(m_long->isLong());
    delete data;
    QGuiApplication::clipboard()->clear();
}

// A long text is held without Qt's echo, and screen readers still read and
// edit it as the text it is, not as a hidden one.
void tst_EditLongEditing::screenReadersReadALongText()
{
    const QString text = longPart() + kText;
    m_long->setText(text);
    m_long->setCursorPosition(0);
    (void)m_long->grab();
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(m_long);
    QVERIFY(field && field->textInterface() && field->editableTextInterface());
    QCOMPARE(field->text(QAccessible::Value), text);
    QVERIFY(!field->state().passwordEdit);
    QAccessibleTextInterface *reading = field->textInterface();
    QCOMPARE(reading->characterCount(), text.size());
    QCOMPARE(reading->text(int(text.size() - kText.size()), int(text.size())), kText);
    QVERIFY(!reading->characterRect(0).isEmpty());  // in view
    QVERIFY(reading->characterRect(int(text.size()) - 1).isEmpty());  // far out of it

    // An edit through the interface is a step of the field's undo.
    field->editableTextInterface()->insertText(0, QStringLiteral("Ж"));
    QCOMPARE(m_long->text(), "Ж" + text);
    m_long->setFocus(Qt::MouseFocusReason);
    QTest::keySequence(m_long, QKeySequence::Undo);
    QCOMPARE(m_long->text(), text);

    // And one that leaves a short text makes the field a plain one.
    field->editableTextInterface()->replaceText(0, int(text.size()), kText);
    QCOMPARE(m_long->text(), kText);
    QVERIFY(!m_long->isLong());
    QCOMPARE(m_long->echoMode(), QLineEdit::Normal);
}

QTEST_MAIN(tst_EditLongEditing)
#include "tst_editlongediting.moc"
