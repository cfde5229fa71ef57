// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The main window's commands as a user gives them: typing, Enter, clicks on
// the buttons and the menu, and the two shortcuts, in the main window and in
// the about window; the ends of the program in a child process.

#include "tests/support/BoxSeen.h"
#include "tests/support/Form1Test.h"
#include "tests/support/ModalAnswer.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

const QString kHelp = QString::fromUtf8("В Бета Версии Помощи нет. А она и не нужена! :)");

// Every modal box that opens, in order: what it said and what the champion
// label showed while it was open. Each is answered with Enter, as a user
// would, and the next answer is armed once the box is gone.
class BoxLog {
public:
    explicit BoxLog(const TLabel *champion) : m_champion(champion) { arm(); }

    struct Seen : BoxSeen {
        QString champion;  // what the champion label showed meanwhile
    };
    QList<Seen> seen;

    bool anyForced() const
    {
        for (const auto &a : m_answers)
            if (a->forced())
                return true;
        return false;
    }

private:
    void arm()
    {
        m_answers.push_back(std::make_unique<ModalAnswer>([this](QWidget *box) {
            seen.append({lookAtBox(box), m_champion->text()});
            QTest::keyClick(box, Qt::Key_Return);
            arm();
        }));
    }

    const TLabel *m_champion;
    std::vector<std::unique_ptr<ModalAnswer>> m_answers;
};

// Records the texts the style is asked to draw for menu items and menu-bar
// items: what the user sees, shortcut column included.
class MenuTextRecorder : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            if (element == CE_MenuItem && item->menuItemType == QStyleOptionMenuItem::Normal)
                menuItems << item->text;
            else if (element == CE_MenuBarItem)
                barItems << item->text;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QStringList menuItems, barItems;
};

}  // namespace

class tst_Commands : public Form1Test {
    Q_OBJECT
protected:
    void closeWindows() override;

private slots:
    void menuStructure();
    void menuByMouseAndKeyboard();
    void wholeTournamentThroughTheControls();
    void finalDecision_data();
    void finalDecision();
    void roundOneErrorKeepsEarlierWinners();
    void ctrlNFromAScoreField();
    void shortcutKeys_data();
    void shortcutKeys();
    void shortcutsFromTheAboutWindow();
    void aboutCommandTwiceOpensOneWindow_data();
    void aboutCommandTwiceOpensOneWindow();
    void shortcutsWhileABoxIsOpen_data();
    void shortcutsWhileABoxIsOpen();
    void endsOfTheProgram_data();
    void endsOfTheProgram();

private:
    void typeInto(TEdit *field, const QString &text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        typeText(field, text);
    }
    QList<TEdit *> allFields() const { return form->findChildren<TEdit *>(); }
    // Every label that shows a display slot.
    QList<TLabel *> slotLabels() const
    {
        return {form->Label1,  form->Label2,  form->Label3,  form->Label4,  form->Label5,  form->Label6,
                form->Label7,  form->Label8,  form->Label9,  form->Label10, form->Label11, form->Label12,
                form->Label13, form->Label14, form->Label15, form->Label28, form->Label30};
    }
    // A tournament played to its end and named, straight into the table.
    void fillEverything();
};

void tst_Commands::closeWindows()
{
    delete AboutBox;
    AboutBox = nullptr;
    Form1Test::closeWindows();
}

void tst_Commands::fillEverything()
{
    const QList<TEdit *> names = fields(kNameFields);
    for (int k = 0; k < 8; ++k)
        names[k]->setText(kNames[k]);
    for (TEdit *score : fields(kRoundOneFields) + fields(kRoundTwoFields))
        score->setText("1");
    form->Edit13->setText("2");
    form->Edit14->setText("1");
    form->Edit23->setText("Кубок");
    form->Edit24->setText("100");
    form->BitBtn1Click();
    form->BitBtn2Click();
    form->BitBtn3Click();
    form->BitBtn5Click();
    form->BitBtn6Click();
    form->Bracket.Champion = "Захар";  // the final without its box
    form->showSlots();
    for (TLabel *l : slotLabels())
        QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
}

// ---------------------------------------------------------------- menu

void tst_Commands::menuStructure()
{
    QCOMPARE(form->menuBar(), form->MainMenu1);
    QCOMPARE(form->MainMenu1->objectName(), QString("MainMenu1"));
    QVERIFY(!form->MainMenu1->isNativeMenuBar());
    // Between the caption and the black client area, which keeps its size.
    QVERIFY(form->MainMenu1->isVisible());
    QCOMPARE(form->MainMenu1->geometry().bottom() + 1, form->centralWidget()->y());
    QCOMPARE(form->centralWidget()->size(), QSize(793, 577));

    QCOMPARE(form->MainMenu1->actions(), (QList<QAction *>{form->N1->menuAction(), form->N5->menuAction()}));
    QCOMPARE(form->N1->actions(), (QList<QAction *>{form->N2, form->N4}));
    QCOMPARE(form->N5->actions(), (QList<QAction *>{form->N6, form->N7}));

    struct Item {
        QAction *action;
        const char *name;
        const char *caption;
        QKeySequence shortcut;
    };
    const Item items[] = {
        {form->N1->menuAction(), "N1", "Файл", {}},
        {form->N2, "N2", "Новый турнир", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {form->N4, "N4", "Выход", {}},
        {form->N5->menuAction(), "N5", "О программе...", {}},
        {form->N6, "N6", "помощь", QKeySequence(Qt::Key_F1)},
        {form->N7, "N7", "О программе...", {}},
    };
    for (const Item &i : items) {
        const QString caption = QString::fromUtf8(i.caption);
        QCOMPARE(i.action->text(), caption);
        QCOMPARE(i.action->shortcut(), i.shortcut);
        QVERIFY2(QKeySequence::mnemonic(i.action->text()).isEmpty(), i.name);
        QVERIFY2(!i.action->text().contains('&'), i.name);
    }
    QCOMPARE(form->N1->objectName(), QString("N1"));
    QCOMPARE(form->N5->objectName(), QString("N5"));
    for (const Item &i : items)
        if (i.action->menu() == nullptr)
            QCOMPARE(i.action->objectName(), QString(i.name));
    QCOMPARE(form->N2->shortcutContext(), Qt::ApplicationShortcut);
    QCOMPARE(form->N6->shortcutContext(), Qt::ApplicationShortcut);

    // What is drawn: the bar's captions as they stand, and in the drop-down
    // menus the shortcut after a tab, in a column of its own.
    MenuTextRecorder recorder;
    for (QWidget *w : std::initializer_list<QWidget *>{form->MainMenu1, form->N1, form->N5})
        w->setStyle(&recorder);
    form->MainMenu1->grab();
    for (QMenu *m : {form->N1, form->N5}) {
        m->popup(form->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(m));
        m->grab();
        m->close();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{form->MainMenu1, form->N1, form->N5})
        w->setStyle(nullptr);
    QCOMPARE(recorder.barItems.mid(0, 2), (QStringList{"Файл", "О программе..."}));
    recorder.menuItems.removeDuplicates();
    QCOMPARE(recorder.menuItems,
             (QStringList{"Новый турнир\tCtrl+N", "Выход", "помощь\tF1", "О программе..."}));
}

void tst_Commands::menuByMouseAndKeyboard()
{
    fillEverything();
    BoxLog boxes(form->Label15);
    QMenuBar *bar = form->MainMenu1;

    // A click on "Файл" only opens its menu.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(form->N1->menuAction()).center());
    QTRY_VERIFY(form->N1->isVisible());
    QCOMPARE(form->Edit15->text(), kNames[0]);
    QCOMPARE(form->Label1->text(), kNames[0]);
    QVERIFY(boxes.seen.isEmpty());

    // Choosing "Новый турнир" with the mouse.
    QTest::mouseClick(form->N1, Qt::LeftButton, {}, form->N1->actionGeometry(form->N2).center());
    QTRY_VERIFY(!form->N1->isVisible());
    for (TEdit *e : allFields())
        QCOMPARE(e->text(), QString());
    QCOMPARE(form->Label1->text(), QString());

    // "помощь" by the keyboard in the menu: the first item, then Enter.
    QVERIFY(activate(form.get()));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(form->N5->menuAction()).center());
    QTRY_VERIFY(form->N5->isVisible());
    QVERIFY(boxes.seen.isEmpty());
    QTest::keyClick(form->N5, Qt::Key_Down);
    QCOMPARE(form->N5->activeAction(), form->N6);
    QTest::keyClick(form->N5, Qt::Key_Return);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].kind, QString("InfoBox"));
    QCOMPARE(boxes.seen[0].text, kHelp);
    QVERIFY(!boxes.anyForced());
}

// ---------------------------------------------------------------- buttons

void tst_Commands::wholeTournamentThroughTheControls()
{
    BoxLog boxes(form->Label15);
    const QList<TEdit *> nameFields = fields(kNameFields);
    const QList<TLabel *> table = {form->Label1, form->Label2, form->Label3, form->Label4,
                                   form->Label5, form->Label6, form->Label7, form->Label8};
    for (int k = 0; k < 8; ++k)
        typeInto(nameFields[k], kNames[k]);
    QTest::keyClick(form->Edit22, Qt::Key_Return);
    for (int k = 0; k < 8; ++k)
        QCOMPARE(table[k]->text(), kNames[k]);

    // Round one: a lower first score, a higher one, a tie, negatives.
    const QStringList roundOne = {"3", "5", "10", "9", "4", "4", "-1", "-2"};
    const QList<TEdit *> roundOneFields = fields(kRoundOneFields);
    for (int k = 0; k < 8; ++k)
        typeInto(roundOneFields[k], roundOne[k]);
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QCOMPARE(form->Label9->text(), QString("Борис"));
    QCOMPARE(form->Label10->text(), QString("Вера"));
    QCOMPARE(form->Label11->text(), QString("Егор"));  // the tie goes to the second
    QCOMPARE(form->Label12->text(), QString("Жанна"));

    // Round two: a tie, then a win for the first.
    typeInto(form->Edit9, "2");
    typeInto(form->Edit10, "2");
    typeInto(form->Edit11, "1");
    typeInto(form->Edit12, "0");
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    QCOMPARE(form->Label13->text(), QString("Вера"));
    QCOMPARE(form->Label14->text(), QString("Егор"));

    typeInto(form->Edit23, "Кубок двора");
    QTest::mouseClick(form->BitBtn5, Qt::LeftButton);
    typeInto(form->Edit24, "50 руб. ");
    QTest::mouseClick(form->BitBtn6, Qt::LeftButton);
    QCOMPARE(form->windowTitle(), QString("Кубок двора"));
    QCOMPARE(form->Label28->text(), QString("Кубок двора"));
    QCOMPARE(form->Label30->text(), QString("Взнос за участие: 50 руб. с одного человека"));
    QVERIFY(boxes.seen.isEmpty());

    typeInto(form->Edit13, "7");
    typeInto(form->Edit14, "6,5");  // not a number here: the box says so
    QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].kind, QString("ErrorBox"));
    QCOMPARE(boxes.seen[0].text, QString("'6,5' is not a valid floating point value."));
    QCOMPARE(form->Label15->text(), QString());

    QVERIFY(activate(form.get()));
    QTest::mouseClick(form->Edit14, Qt::LeftButton);
    QTest::keyClick(form->Edit14, Qt::Key_A, Qt::ControlModifier);  // select all, then retype
    typeText(form->Edit14, "6.5");
    QCOMPARE(form->Edit14->text(), QString("6.5"));
    QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
    QTRY_COMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen[1].kind, QString("InfoBox"));
    QCOMPARE(boxes.seen[1].text, congratulation("Вера"));
    QCOMPARE(boxes.seen[1].champion, QString("Вера"));  // shown while the box was open
    QCOMPARE(form->Label15->text(), QString("Вера"));
    QTest::qWait(50);
    QCOMPARE(boxes.seen.size(), 2);
    QVERIFY(!boxes.anyForced());
}

void tst_Commands::finalDecision_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("champion");  // in Label15 afterwards
    QTest::addColumn<QString>("kind");  // of the one box
    QTest::addColumn<QString>("text");

    // Which scores win is the pairing rule's, and BracketTest holds its
    // cases; here one row for each thing the window does with the outcome:
    // either finalist in Label15 and named in the one box, or the error box
    // alone with the champion left as it was.
    const QString before = "Прежний";
    QTest::newRow("first wins") << "5"
                                << "3"
                                << "Вера"
                                << "InfoBox" << congratulation("Вера");
    QTest::newRow("second wins") << "-2"
                                 << "-1"
                                 << "Егор"
                                 << "InfoBox" << congratulation("Егор");
    QTest::newRow("first does not convert") << "abc"
                                            << "3" << before << "ErrorBox"
                                            << "'abc' is not a valid floating point value.";
}

void tst_Commands::finalDecision()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, champion);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    form->Bracket.Finalist = {"Вера", "Егор"};
    form->Bracket.Champion = "Прежний";
    form->showSlots();
    form->Edit13->setText(first);
    form->Edit14->setText(second);

    BoxLog boxes(form->Label15);
    QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QTest::qWait(50);  // no second box follows
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].kind, kind);
    QCOMPARE(boxes.seen[0].text, text);
    QCOMPARE(boxes.seen[0].champion, champion);
    QCOMPARE(form->Label15->text(), champion);
    QVERIFY(!boxes.anyForced());
}

void tst_Commands::roundOneErrorKeepsEarlierWinners()
{
    BoxLog boxes(form->Label15);
    const QList<TEdit *> scores = fields(kRoundOneFields);
    const QList<TEdit *> names = fields(kNameFields);
    for (int k = 0; k < 8; ++k) {
        names[k]->setText(kNames[k]);
        scores[k]->setText(k % 2 ? "0" : "1");  // every first player wins
    }
    QTest::keyClick(form->Edit15, Qt::Key_Return);
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QCOMPARE(form->Label11->text(), QString("Дина"));

    // Now every second player would win, but pairing 3 fails.
    for (int k = 0; k < 8; ++k)
        scores[k]->setText(k % 2 ? "1" : "0");
    form->Edit5->clear();
    typeInto(form->Edit5, "abc");
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].kind, QString("ErrorBox"));
    QCOMPARE(boxes.seen[0].text, QString("'abc' is not a valid floating point value."));
    QCOMPARE(form->Label9->text(), QString("Борис"));
    QCOMPARE(form->Label10->text(), QString("Глеб"));
    QCOMPARE(form->Label11->text(), QString("Дина"));
    QCOMPARE(form->Label12->text(), QString("Жанна"));

    // The window goes on: the round decides once the score is fixed.
    QVERIFY(activate(form.get()));
    form->Edit5->setText("0");
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QCOMPARE(form->Label11->text(), QString("Егор"));
    QCOMPARE(form->Label12->text(), QString("Захар"));
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(!boxes.anyForced());
}

// ---------------------------------------------------------------- shortcuts

void tst_Commands::ctrlNFromAScoreField()
{
    fillEverything();
    const QString heading = form->Label16->text();
    BoxLog boxes(form->Label15);
    QTest::mouseClick(form->Edit13, Qt::LeftButton);
    // The N key under a Russian layout: the character is Cyrillic.
    QTest::sendKeyEvent(QTest::Click, form->Edit13, Qt::Key_N, QString("т"), Qt::ControlModifier);
    for (TEdit *e : allFields())
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName() + ": " + e->text()));
    for (TLabel *l : slotLabels())
        QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName() + ": " + l->text()));
    QCOMPARE(form->Label16->text(), heading);  // the heading stays
    QCOMPARE(form->windowTitle(), QString("Кубок"));  // the caption keeps the last name
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->Edit13));
    QCOMPARE(form->centralWidget()->size(), QSize(793, 577));
    QTest::qWait(30);
    QVERIFY(boxes.seen.isEmpty());
}

void tst_Commands::shortcutKeys_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");  // the character the key would type
    QTest::addColumn<QString>("effect");  // new, help or none
    QTest::addColumn<QString>("fieldAfter");  // the focused field's text after

    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+N") << "Edit1" << int(Qt::Key_N) << ctrl << "\x0e"
                            << "new"
                            << "";
    QTest::newRow("Ctrl+N, Cyrillic character") << "Edit20" << int(Qt::Key_N) << ctrl << "т"
                                                << "new"
                                                << "";
    QTest::newRow("Ctrl+Shift+N") << "Edit1" << int(Qt::Key_N) << int(ctrl | Qt::ShiftModifier) << "\x0e"
                                  << "none"
                                  << "1";
    QTest::newRow("Ctrl+Alt+N") << "Edit1" << int(Qt::Key_N) << int(ctrl | Qt::AltModifier) << "\x0e"
                                << "none"
                                << "1";
    QTest::newRow("N alone types") << "Edit1" << int(Qt::Key_N) << 0 << "n"
                                   << "none"
                                   << "1n";
    QTest::newRow("F1 in a score field") << "Edit1" << int(Qt::Key_F1) << 0 << ""
                                         << "help"
                                         << "1";
    QTest::newRow("F1 in the fee field") << "Edit24" << int(Qt::Key_F1) << 0 << ""
                                         << "help"
                                         << "100";
    QTest::newRow("F1 on a button") << "BitBtn4" << int(Qt::Key_F1) << 0 << ""
                                    << "help"
                                    << "";
    QTest::newRow("Ctrl+F1") << "Edit1" << int(Qt::Key_F1) << ctrl << ""
                             << "none"
                             << "1";
    QTest::newRow("Alt+F1") << "Edit1" << int(Qt::Key_F1) << int(Qt::AltModifier) << ""
                            << "none"
                            << "1";
}

void tst_Commands::shortcutKeys()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, effect);
    QFETCH(QString, fieldAfter);
    fillEverything();
    BoxLog boxes(form->Label15);
    auto *target = form->findChild<QWidget *>(field);
    target->setFocus(Qt::MouseFocusReason);
    if (auto *e = qobject_cast<TEdit *>(target))
        e->end(false);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QTest::qWait(30);

    const bool emptied = form->Label1->text().isEmpty() && form->Edit15->text().isEmpty();
    QCOMPARE(emptied, effect == "new");
    QCOMPARE(boxes.seen.size(), effect == "help" ? 1 : 0);
    if (effect == "help")
        QCOMPARE(boxes.seen[0].text, kHelp);
    if (auto *e = qobject_cast<TEdit *>(target))
        QCOMPARE(e->text(), fieldAfter);
    QVERIFY(!boxes.anyForced());
}

void tst_Commands::shortcutsFromTheAboutWindow()
{
    fillEverything();
    AboutBox = new TAboutBox(form.get());
    AboutBox->show();
    QVERIFY(activate(AboutBox));
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : AboutBox;
    QCOMPARE(keys->window(), static_cast<QWidget *>(AboutBox));

    BoxLog boxes(form->Label15);
    QTest::keyClick(keys, Qt::Key_F1);
    QTRY_COMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, kHelp);
    QVERIFY(AboutBox->isVisible());
    QCOMPARE(form->Edit15->text(), kNames[0]);
    // The box hands activation back to the about window.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(AboutBox));

    keys = QApplication::focusWidget() ? QApplication::focusWidget() : AboutBox;
    QTest::sendKeyEvent(QTest::Click, keys, Qt::Key_N, QString("т"), Qt::ControlModifier);
    for (TEdit *e : allFields())
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    QCOMPARE(form->Label1->text(), QString());
    QCOMPARE(form->Label15->text(), QString());
    QVERIFY(AboutBox->isVisible());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(AboutBox));
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(!boxes.anyForced());
}

void tst_Commands::aboutCommandTwiceOpensOneWindow_data()
{
    QTest::addColumn<bool>("madeBefore");
    QTest::newRow("made at its first showing") << false;
    QTest::newRow("made hidden beforehand") << true;
}

void tst_Commands::aboutCommandTwiceOpensOneWindow()
{
    QFETCH(bool, madeBefore);
    fillEverything();
    if (madeBefore) {
        AboutBox = new TAboutBox(form.get());
        QVERIFY(!AboutBox->isVisible());
    }
    QMenuBar *bar = form->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(form->N5->menuAction()).center());
    QTRY_VERIFY(form->N5->isVisible());
    QTest::mouseClick(form->N5, Qt::LeftButton, {}, form->N5->actionGeometry(form->N7).center());
    QTRY_VERIFY(AboutBox && AboutBox->isVisible());
    // Owned by the main window: no task-bar entry, gone with it.
    QCOMPARE(AboutBox->parentWidget(), static_cast<QWidget *>(form.get()));
    const TAboutBox *const first = AboutBox;
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(AboutBox));
    QVERIFY(!AboutBox->isModal());
    const QPoint place = AboutBox->pos();

    // The main window stays usable; a second choice only brings the one
    // about window forward again.
    QVERIFY(activate(form.get()));
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QCOMPARE(form->Label1->text(), kNames[0]);
    form->N7->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(AboutBox));
    QCOMPARE(AboutBox->pos(), place);
    QCOMPARE(AboutBox, first);
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += w->isVisible() && qobject_cast<TAboutBox *>(w) != nullptr;
    QCOMPARE(shown, 1);
    QCOMPARE(form->Edit15->text(), kNames[0]);  // the tournament is untouched
}

void tst_Commands::shortcutsWhileABoxIsOpen_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("information box") << "help";
    QTest::newRow("error box") << "abc";
}

void tst_Commands::shortcutsWhileABoxIsOpen()
{
    QFETCH(QString, opener);
    fillEverything();
    AboutBox = new TAboutBox(form.get());
    AboutBox->show();
    QVERIFY(activate(form.get()));

    int nested = 0;
    QString seenText;
    ModalAnswer answer([&](QWidget *box) {
        seenText = lookAtBox(box).text;
        // A box opened by a key here would block this answer: shut it and
        // count it instead.
        QTimer guard;
        connect(&guard, &QTimer::timeout, [&] {
            QWidget *other = QApplication::activeModalWidget();
            if (other && other != box) {
                ++nested;
                other->close();
            }
        });
        guard.start(10);
        // Under load the box may take the keyboard a moment after it shows.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == box);
        QWidget *keys = QApplication::focusWidget();
        QTest::keyClick(keys, Qt::Key_F1);
        QTest::sendKeyEvent(QTest::Click, keys, Qt::Key_N, QString("т"), Qt::ControlModifier);
        QTest::keyClick(keys, Qt::Key_N, Qt::ControlModifier);
        QTest::qWait(50);
        guard.stop();
        QTest::keyClick(box, Qt::Key_Return);
    });
    if (opener == "help") {
        QTest::keyClick(form->Edit3, Qt::Key_F1);
    } else {
        form->Edit3->setText("abc");
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    }
    QVERIFY(answer.answered());
    QVERIFY(!answer.forced());
    QCOMPARE(seenText, opener == "help" ? kHelp : QString("'abc' is not a valid floating point value."));
    QCOMPARE(nested, 0);
    QCOMPARE(form->Edit15->text(), kNames[0]);  // no new tournament
    QCOMPARE(form->Label28->text(), QString("Кубок"));
    QVERIFY(AboutBox->isVisible());
}

// ---------------------------------------------------------------- ends

void tst_Commands::endsOfTheProgram_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("loopRunsOut");
    QTest::newRow("menu item Выход, about window open") << "n4" << false;
    QTest::newRow("button Выход") << "bitbtn7" << true;
}

void tst_Commands::endsOfTheProgram()
{
    QFETCH(QString, mode);
    QFETCH(bool, loopRunsOut);
    QProcess probe;
    probe.start(FORM1_PROBE, {mode});
    QVERIFY(probe.waitForFinished(20000));
    const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    // The immediate exit handles nothing after its command; the ordinary end
    // lets the queued event through and runs the loop out.
    QCOMPARE(out.contains("later event"), loopRunsOut);
    QCOMPARE(out.contains("loop ended with 0"), loopRunsOut);
}

QTEST_MAIN(tst_Commands)
#include "tst_commands.moc"
