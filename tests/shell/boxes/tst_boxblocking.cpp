// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// While a box is open, the controls behind it answer nothing that comes
// through the accessibility interfaces, and no command runs; the box's own
// button answers. Once it is closed everything answers again.
#include "shell/boxes/BoxBlocking.h"
#include "shell/boxes/MessageBoxes.h"
#include "shell/commands/CommandBoundary.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/WindowTest.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

class tst_BoxBlocking : public WindowTest {
    Q_OBJECT
private slots:
    void initTestCase() override;
    void behindAnOpenBox_data();
    void behindAnOpenBox();
};

namespace {

// What a screen reader's user can do to a window's controls, and whether it
// took: a press, a new text, a command; and how they are reported.
struct Window {
    QWidget window;
    QPushButton *button = new QPushButton(QStringLiteral("Итоги 1 раунда"));
    QLineEdit *field = new QLineEdit(QStringLiteral("Иванов"));
    QMenuBar *menu = new QMenuBar;

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setMenuBar(menu);
        menu->addMenu(QStringLiteral("Файл"));
        layout->addWidget(button);
        layout->addWidget(field);
        window.show();
    }
    static QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }
    bool allDisabled() const
    {
        return of(button)->state().disabled && of(field)->state().disabled && of(menu)->state().disabled;
    }
    bool noneDisabled() const
    {
        return !of(button)->state().disabled && !of(field)->state().disabled && !of(menu)->state().disabled;
    }
    // Each of the three asks; returns how many took.
    int tryEverything(const QString &text)
    {
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        of(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QAccessibleEditableTextInterface *edit = of(field)->editableTextInterface();
        edit->replaceText(0, int(field->text().size()), text);
        of(field)->setText(QAccessible::Value, text + text);
        bool ran = false;
        runCommand([&] { ran = true; });
        // A press clicks after a short animation.
        QTest::qWait(300);
        return int(clicked.count()) + (field->text() != QStringLiteral("Иванов")) + ran;
    }
};

}  // namespace

void tst_BoxBlocking::initTestCase()
{
    WindowTest::initTestCase();
    blockAccessibilityBehindBoxes();
}

void tst_BoxBlocking::behindAnOpenBox_data()
{
    QTest::addColumn<bool>("errorBox");
    QTest::newRow("the information box") << false;
    QTest::newRow("the error box") << true;
}

void tst_BoxBlocking::behindAnOpenBox()
{
    QFETCH(bool, errorBox);
    Window w;
    QVERIFY(w.noneDisabled());
    int tookBehindBox = -1;
    bool disabledBehindBox = false;
    bool boxButtonEnabled = false;
    QWidget *openBox = nullptr;
    ModalAnswer answer([&](QWidget *box) {
        openBox = boxOpenOver(&w.window);
        disabledBehindBox = w.allDisabled();
        tookBehindBox = w.tryEverything(QStringLiteral("Петров"));
        // The box's own button answers, and closes it.
        auto *ok = box->findChild<QPushButton *>();
        QVERIFY(ok);
        boxButtonEnabled = !Window::of(ok)->state().disabled && !boxOpenOver(ok);
        Window::of(ok)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    if (errorBox)
        ShowError(QStringLiteral("'abc' is not a valid floating point value"));
    else
        ShowInfoBox(QStringLiteral("В Бета Версии Помощи нет. А она и не нужена! :)"));
    QVERIFY(answer.answered());
    QVERIFY2(!answer.forced(), "the box's own button did not close it");
    QVERIFY(openBox);
    QVERIFY2(disabledBehindBox, "the controls behind the box are reported enabled");
    QCOMPARE(tookBehindBox, 0);
    QVERIFY(boxButtonEnabled);
    QCOMPARE(w.field->text(), QStringLiteral("Иванов"));

    QVERIFY(!boxOpenOver(&w.window));
    QVERIFY(w.noneDisabled());
    QCOMPARE(w.tryEverything(QStringLiteral("Петров")), 3);
}

QTEST_MAIN(tst_BoxBlocking)
#include "tst_boxblocking.moc"
