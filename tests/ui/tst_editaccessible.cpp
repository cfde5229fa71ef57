// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// What screen readers are told of a field: every answer as Qt's own line
// edit gives it (a plain QLineEdit beside it is the oracle), but one run of
// text attributes over the whole text, and no change of selection told
// while the focus moves.
#include "ui/Edit.h"
#include "ui/EditAccessible.h"

#include "tests/support/WindowTest.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

namespace {

struct Told {
    QAccessible::Event type;
    QObject *object;
};
QList<Told> g_told;

void tell(QAccessibleEvent *event) { g_told.append({event->type(), event->object()}); }

QList<QAccessible::Event> toldOf(const QObject *o)
{
    QList<QAccessible::Event> types;
    for (const Told &t : g_told)
        if (t.object == o)
            types << t.type;
    return types;
}

QAccessibleTextInterface *textOf(QObject *o)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
    return iface ? iface->textInterface() : nullptr;
}

// A window with a field of ours and Qt's own, the same text in both, and a
// third field to take the focus from them.
struct Fixture {
    Fixture()
    {
        window = std::make_unique<QWidget>();
        window->resize(300, 120);
        ours = new TEdit(window.get());
        ours->setGeometry(10, 10, 121, 21);
        qts = new QLineEdit(window.get());
        qts->setGeometry(10, 40, 121, 21);
        other = new TEdit(window.get());
        other->setGeometry(10, 70, 121, 21);
    }
    void setText(const QString &text)
    {
        ours->setText(text);
        qts->setText(text);
    }
    std::unique_ptr<QWidget> window;
    TEdit *ours;
    QLineEdit *qts;
    TEdit *other;
};

bool showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

}  // namespace

class tst_EditAccessible : public WindowTest {
    Q_OBJECT
private slots:
    void initTestCase() override;
    void init() { g_told.clear(); }

    void answersAsQtsOwnField_data();
    void answersAsQtsOwnField();
    void oneAttributeRunOverTheText_data();
    void oneAttributeRunOverTheText();
    void editsAsQtsOwnField();
    void focusTellsNoSelectionChange();
};

void tst_EditAccessible::initTestCase()
{
    WindowTest::initTestCase();
    installEditAccessible();
    // Offscreen no reader switches accessibility on; the test does, and
    // hears the events itself.
    QAccessible::installUpdateHandler(tell);
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void tst_EditAccessible::answersAsQtsOwnField_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one digit") << "7";
    QTest::newRow("a score") << "12,5";
    QTest::newRow("two words") << "Анна Борис";
    QTest::newRow("a mark") << "A&B";
}

void tst_EditAccessible::answersAsQtsOwnField()
{
    QFETCH(QString, text);
    Fixture f;
    f.setText(text);
    f.ours->setCursorPosition(int(text.size()) / 2);
    f.qts->setCursorPosition(int(text.size()) / 2);
    QAccessibleInterface *ours = QAccessible::queryAccessibleInterface(f.ours);
    QAccessibleInterface *qts = QAccessible::queryAccessibleInterface(f.qts);
    QVERIFY(ours && qts);
    QCOMPARE(ours->role(), qts->role());
    QCOMPARE(ours->text(QAccessible::Value), qts->text(QAccessible::Value));
    const QAccessible::State so = ours->state(), sq = qts->state();
    QCOMPARE(so.editable, sq.editable);
    QCOMPARE(so.readOnly, sq.readOnly);
    QCOMPARE(so.selectableText, sq.selectableText);
    QCOMPARE(so.passwordEdit, sq.passwordEdit);
    QCOMPARE(so.focusable, sq.focusable);
    QVERIFY(ours->editableTextInterface());

    QAccessibleTextInterface *to = ours->textInterface(), *tq = qts->textInterface();
    QVERIFY(to && tq);
    QCOMPARE(to->characterCount(), tq->characterCount());
    QCOMPARE(to->cursorPosition(), tq->cursorPosition());
    QCOMPARE(to->text(0, to->characterCount()), text);
    const int n = int(text.size());
    // -2 asks at the caret; -1 is no offset (Qt's own field loops on it).
    for (int k = -2; k <= n; k += k == -2 ? 2 : 1) {
        for (auto boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
            // Qt's own answer for the word at the end never comes (below).
            if (k == n && boundary == QAccessible::WordBoundary)
                continue;
            const QByteArray where = QByteArray::number(k) + " boundary " + QByteArray::number(boundary);
            int s1, e1, s2, e2;
            QCOMPARE(to->textAtOffset(k, boundary, &s1, &e1), tq->textAtOffset(k, boundary, &s2, &e2));
            QVERIFY2(s1 == s2 && e1 == e2, where);
            QCOMPARE(to->textBeforeOffset(k, boundary, &s1, &e1),
                     tq->textBeforeOffset(k, boundary, &s2, &e2));
            QVERIFY2(s1 == s2 && e1 == e2, where);
            QCOMPARE(to->textAfterOffset(k, boundary, &s1, &e1), tq->textAfterOffset(k, boundary, &s2, &e2));
            QVERIFY2(s1 == s2 && e1 == e2, where);
        }
    }

    // At the end of the text ours answers with the word and the sentence
    // the end touches, where Qt 6.4's own loops for ever: the last word, as
    // Qt gives the word before the end.
    for (auto boundary :
         {QAccessible::WordBoundary, QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary}) {
        int s1 = -3, e1 = -3;
        const QString atEnd = to->textAtOffset(n, boundary, &s1, &e1);
        if (n == 0) {
            QVERIFY(atEnd.isEmpty());
            continue;
        }
        QCOMPARE(e1, n);
        QCOMPARE(atEnd, text.mid(s1, e1 - s1));
        if (boundary == QAccessible::WordBoundary) {
            int s2, e2;
            QCOMPARE(atEnd, tq->textBeforeOffset(n, boundary, &s2, &e2));
            QCOMPARE(std::pair(s1, e1), std::pair(s2, e2));
        }
    }

    // Selections set through the interface, and read back, as Qt's.
    for (auto [start, end] : {std::pair{0, n}, std::pair{n / 2, n}, std::pair{0, 0}}) {
        to->setSelection(0, start, end);
        tq->setSelection(0, start, end);
        QCOMPARE(f.ours->selectedText(), f.qts->selectedText());
        QCOMPARE(to->selectionCount(), tq->selectionCount());
        int s1, e1, s2, e2;
        to->selection(0, &s1, &e1);
        tq->selection(0, &s2, &e2);
        QCOMPARE(std::pair(s1, e1), std::pair(s2, e2));
        to->removeSelection(0);
        tq->removeSelection(0);
        QCOMPARE(to->selectionCount(), tq->selectionCount());
    }
    to->setCursorPosition(n);
    tq->setCursorPosition(n);
    QCOMPARE(to->cursorPosition(), tq->cursorPosition());
}

void tst_EditAccessible::oneAttributeRunOverTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit") << "7";
    QTest::newRow("a score") << "12,5";
    QTest::newRow("a name") << "Алёна";
}

void tst_EditAccessible::oneAttributeRunOverTheText()
{
    // A reader that joins the runs into the line it reads hears the whole
    // text: each run holds its offset, and the runs reach the text's end.
    QFETCH(QString, text);
    Fixture f;
    f.setText(text);
    QAccessibleTextInterface *t = textOf(f.ours);
    QVERIFY(t);
    for (int k = 0; k < text.size(); ++k) {
        int start = -1, end = -1;
        QCOMPARE(t->attributes(k, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(0, int(text.size())));
    }
}

void tst_EditAccessible::editsAsQtsOwnField()
{
    Fixture f;
    f.setText("12,5");
    QAccessibleInterface *ours = QAccessible::queryAccessibleInterface(f.ours);
    QAccessibleInterface *qts = QAccessible::queryAccessibleInterface(f.qts);
    for (QAccessibleInterface *iface : {ours, qts}) {
        QAccessibleEditableTextInterface *e = iface->editableTextInterface();
        QVERIFY(e);
        e->insertText(0, "1");
        e->deleteText(3, 4);
        e->replaceText(0, 2, "Анна ");
    }
    QCOMPARE(f.ours->text(), f.qts->text());
    QCOMPARE(f.ours->text(), QString("Анна 25"));
    ours->setText(QAccessible::Value, "3");
    qts->setText(QAccessible::Value, "3");
    QCOMPARE(f.ours->text(), QString("3"));
    QCOMPARE(f.ours->text(), f.qts->text());
}

void tst_EditAccessible::focusTellsNoSelectionChange()
{
    Fixture f;
    f.setText("12,5");
    f.other->setText("Анна");
    f.other->setFocus();
    QVERIFY(showActive(f.window.get()));
    QTRY_VERIFY(f.other->hasFocus());

    // Qt's own field, tabbed into and out of, tells its selection before
    // the focus itself and drops it while the focus leaves: a reader that
    // speaks each change says the text twice.
    g_told.clear();
    f.qts->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.qts->selectedText(), QString("12,5"));
    QVERIFY(toldOf(f.qts).contains(QAccessible::TextSelectionChanged));
    QVERIFY(toldOf(f.qts).indexOf(QAccessible::TextSelectionChanged)
            < toldOf(f.qts).indexOf(QAccessible::Focus));
    g_told.clear();
    f.other->setFocus(Qt::TabFocusReason);
    QVERIFY(toldOf(f.qts).contains(QAccessible::TextSelectionChanged));

    // Ours, the same way: the focus is told, the selection it brings and the
    // one it takes away are not.
    g_told.clear();
    f.ours->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.ours->selectedText(), QString("12,5"));
    QCOMPARE(toldOf(f.ours), QList<QAccessible::Event>{QAccessible::Focus});
    QVERIFY(!toldOf(f.other).contains(QAccessible::TextSelectionChanged));
    g_told.clear();
    f.other->setFocus(Qt::BacktabFocusReason);
    QVERIFY(!f.ours->hasSelectedText());
    QCOMPARE(toldOf(f.ours), QList<QAccessible::Event>{});
    QCOMPARE(toldOf(f.other), QList<QAccessible::Event>{QAccessible::Focus});

    // A selection the user changes in the focused field is told.
    g_told.clear();
    QTest::keyClick(f.other, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(f.other->selectedText(), QString("Анн"));
    QVERIFY(toldOf(f.other).contains(QAccessible::TextSelectionChanged));
    f.window->hide();
}

QTEST_MAIN(tst_EditAccessible)
#include "tst_editaccessible.moc"
