// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// What the main window tells a screen reader after each command: that the
// command's sentence reaches the notification and is shown (the event a
// reader speaks), after the box if one opened, and that the focus stayed
// where it was; that the window's record of its rounds, which the sentences
// read, is written by every decision. Also whose score each score field
// holds, where each name of the table stands, and that a box's text is not
// given twice.
#include "tests/support/Form1Test.h"
#include "tests/support/ModalAnswer.h"
#include "core/RoundRecords.h"
#include "ui/Announcements.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <map>

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// Every accessibility event the window sends, as a reader would get it.
struct Heard {
    QAccessible::Event type;
    QObject *object;
    QString name;  // the object's accessible name when the event was sent
    bool boxOpen;  // a modal box was open then
    int boxesSeen;  // how many boxes had been answered by then
};
QList<Heard> g_heard;
int g_boxesSeen = 0;

void hear(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    g_heard.append({event->type(), event->object(), iface ? iface->text(QAccessible::Name) : QString(),
                    QApplication::activeModalWidget() != nullptr, g_boxesSeen});
}

// What a box said: the error box's text or the information box's label.
QString boxText(QWidget *box)
{
    if (auto *m = qobject_cast<QMessageBox *>(box))
        return m->text();
    if (auto *t = box->findChild<QLabel *>("InfoText"))
        return t->accessibleName();
    return QStringLiteral("<unknown box %1>").arg(box->objectName());
}

// The names of the fixture (kNames), by seat.
QString n(int seat) { return kNames[seat - 1]; }

using Fields = std::map<QString, QString>;

Fields allNames()
{
    Fields f;
    const char *const fields[] = {"Edit15", "Edit16", "Edit17", "Edit18",
                                  "Edit19", "Edit20", "Edit21", "Edit22"};
    for (int k = 0; k < 8; ++k)
        f[fields[k]] = kNames[k];
    return f;
}

Fields with(Fields f, const Fields &more)
{
    for (const auto &[name, text] : more)
        f[name] = text;
    return f;
}

// Round one 3-1, 2-2 (a tie: the second goes through), 0-5, 7-4: Анна, Глеб,
// Егор, Жанна. Round two 1-2, 5-5 (a tie): Глеб, Жанна. Final 4-3: Глеб.
const Fields kRoundOne = {{"Edit1", "3"}, {"Edit2", "1"}, {"Edit3", "2"}, {"Edit4", "2"},
                          {"Edit5", "0"}, {"Edit6", "5"}, {"Edit7", "7"}, {"Edit8", "4"}};
const Fields kRoundTwo = {{"Edit9", "1"}, {"Edit10", "2"}, {"Edit11", "5"}, {"Edit12", "5"}};
const Fields kFinal = {{"Edit13", "4"}, {"Edit14", "3"}};

}  // namespace

Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(Announced)

class tst_Form1Accessibility : public Form1Test {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() override;

    void afterEachCommand_data();
    void afterEachCommand();
    void readTableChangesNothingAndWaitsForTheBox();
    void decisionsWriteTheWindowsRecord();
    void theSameSentenceTwiceIsShownTwice();
    void announcerTakesNoRoomAndNoFocus();
    void scoreFieldsNameTheirPlayer();
    void tableNamesTellTheirPlace();
    void boxesAreReadOnce_data();
    void boxesAreReadOnce();

private:
    QWidget *announcer() const { return child<QWidget>("Announcer"); }
    QList<Heard> shows() const
    {
        QList<Heard> found;
        for (const Heard &h : g_heard)
            if (h.type == QAccessible::ObjectShow && h.object == announcer())
                found << h;
        return found;
    }
    void setFields(const Fields &fields)
    {
        for (const auto &[name, text] : fields)
            child<TEdit>(qPrintable(name))->setText(text);
    }
    // "BitBtn2": Space on that button; "Return@Edit3": Enter in that field;
    // "Ctrl+N@Edit5", "Ctrl+I@Edit5": the shortcut there; "N2": the menu
    // item chosen.
    void give(const QString &command);
    static QString description(QObject *o)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
        return iface ? iface->text(QAccessible::Description) : QStringLiteral("<no interface>");
    }
};

void tst_Form1Accessibility::initTestCase()
{
    // The events go to the handler instead of a bridge while accessibility
    // is active; offscreen no reader makes it so, the test does.
    QAccessible::installUpdateHandler(hear);
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void tst_Form1Accessibility::init()
{
    Form1Test::init();
    g_heard.clear();
}

void tst_Form1Accessibility::give(const QString &command)
{
    const QStringList parts = command.split('@');
    if (command == "N2") {
        form->N2->trigger();
        return;
    }
    QWidget *target = child<QWidget>(qPrintable(parts.size() == 2 ? parts[1] : parts[0]));
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    if (parts.size() == 1)
        QTest::keyClick(target, Qt::Key_Space);
    else if (parts[0] == "Return")
        QTest::keyClick(target, Qt::Key_Return);
    else if (parts[0] == "Ctrl+N")
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
    else if (parts[0] == "Ctrl+I")
        QTest::keyClick(target, Qt::Key_I, Qt::ControlModifier);
    else
        QFAIL(qPrintable("no such command in the test: " + command));
}

void tst_Form1Accessibility::afterEachCommand_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("before");  // handlers run first, unheard
    QTest::addColumn<QString>("command");
    QTest::addColumn<Announced>("announced");  // whose sentence it is
    QTest::addColumn<bool>("completed");  // the operation ran to its end
    QTest::addColumn<QString>("box");  // what a box said, if one opened
    QTest::addColumn<bool>("says");  // something is said at all

    using A = Announced;
    const Fields names = allNames();
    QTest::newRow("names copied") << names << QStringList{} << "BitBtn1" << A::EnterNames << true << QString()
                                  << true;
    QTest::newRow("names copied with Enter in a score field")
        << names << QStringList{} << "Return@Edit3" << A::EnterNames << true << QString() << true;
    QTest::newRow("round one") << with(names, kRoundOne) << QStringList{"BitBtn1"} << "BitBtn2"
                               << A::DecideRoundOne << true << QString() << true;
    QTest::newRow("round one stopped, after its box")
        << with(names, with(kRoundOne, {{"Edit5", "abc"}})) << QStringList{"BitBtn1"} << "BitBtn2"
        << A::DecideRoundOne << false << "'abc' is not a valid floating point value." << true;

    const QStringList roundOneDone = {"BitBtn1", "BitBtn2"};
    const Fields throughOne = with(names, with(kRoundOne, kRoundTwo));
    QTest::newRow("round two") << throughOne << roundOneDone << "BitBtn3" << A::DecideRoundTwo << true
                               << QString() << true;
    QTest::newRow("round two stopped, after its box")
        << with(throughOne, {{"Edit12", "5,5"}}) << roundOneDone << "BitBtn3" << A::DecideRoundTwo << false
        << "'5,5' is not a valid floating point value." << true;

    const QStringList roundTwoDone = {"BitBtn1", "BitBtn2", "BitBtn3"};
    const Fields throughTwo = with(throughOne, kFinal);
    QTest::newRow("final: the congratulation alone")
        << throughTwo << roundTwoDone << "BitBtn4" << A::DecideFinal << true << congratulation(n(4)) << false;
    QTest::newRow("final stopped, after its box")
        << with(throughTwo, {{"Edit14", u8("три")}}) << roundTwoDone << "BitBtn4" << A::DecideFinal << false
        << u8("'три' is not a valid floating point value.") << true;

    QTest::newRow("tournament name") << Fields{{"Edit23", u8("Весенний кубок")}} << QStringList{} << "BitBtn5"
                                     << A::ApplyTournamentName << true << QString() << true;
    QTest::newRow("fee") << Fields{{"Edit24", "100"}} << QStringList{} << "BitBtn6" << A::ApplyEntryFee
                         << true << QString() << true;
    QTest::newRow("new tournament from the menu")
        << throughTwo << roundTwoDone << "N2" << A::NewTournament << true << QString() << true;
    QTest::newRow("the table read back by Ctrl+I in a field")
        << throughTwo << roundTwoDone << "Ctrl+I@Edit5" << A::ReadTable << true << QString() << true;
    QTest::newRow("the table read back by Ctrl+I on a button, nothing decided")
        << names << QStringList{} << "Ctrl+I@BitBtn2" << A::ReadTable << true << QString() << true;
    QTest::newRow("new tournament by Ctrl+N")
        << throughTwo << roundTwoDone << "Ctrl+N@Edit5" << A::NewTournament << true << QString() << true;
}

void tst_Form1Accessibility::afterEachCommand()
{
    QFETCH(Fields, fields);
    QFETCH(QStringList, before);
    QFETCH(QString, command);
    QFETCH(Announced, announced);
    QFETCH(bool, completed);
    QFETCH(QString, box);
    QFETCH(bool, says);

    setFields(fields);
    const std::map<QString, void (TForm1::*)()> handlers = {{"BitBtn1", &TForm1::BitBtn1Click},
                                                            {"BitBtn2", &TForm1::BitBtn2Click},
                                                            {"BitBtn3", &TForm1::BitBtn3Click}};
    for (const QString &h : before)
        (form.get()->*handlers.at(h))();
    g_heard.clear();

    QString seen;
    g_boxesSeen = 0;
    ModalAnswer answer([&](QWidget *b) {
        seen = boxText(b);
        ++g_boxesSeen;
        QTest::keyClick(b, Qt::Key_Return);
    });
    give(command);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(seen, box);
    QVERIFY(!answer.forced());
    QWidget *const focused = form->focusWidget();

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(announcer());
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Notification);
    // The sentence of the command's own kind, made from the window's table
    // as the command left it; the sentences themselves are tst_announcements'.
    const QString spoken = announcement(announced, completed, form->Bracket, form->records());
    QCOMPARE(!spoken.isEmpty(), says);
    const QList<Heard> shown = shows();
    if (spoken.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable("said: " + shown.value(0).name));
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].name, spoken);
        // After the box, if there was one: never before it or over it.
        QVERIFY2(!shown[0].boxOpen, "spoken while the box was still open");
        QCOMPARE(shown[0].boxesSeen, box.isEmpty() ? 0 : 1);
        QCOMPARE(iface->text(QAccessible::Name), spoken);
    }
    // Nothing said moved the focus: it is where the command left it.
    const QString where = command.contains('@') ? command.section('@', 1) : command;
    if (command != "N2")
        QCOMPARE(focused ? focused->objectName() : QString("nothing"), where);
}

// Ctrl+I changes no text and no focus, shows nothing, and is not heard over
// an open box: the box is modal over the window.
void tst_Form1Accessibility::readTableChangesNothingAndWaitsForTheBox()
{
    setFields(with(with(allNames(), kRoundOne), with(kRoundTwo, {{"Edit12", "5x"}})));
    form->BitBtn1Click();
    form->BitBtn2Click();
    form->Edit12->setFocus(Qt::TabFocusReason);
    g_heard.clear();
    ModalAnswer answer([&](QWidget *box) {
        QTest::keyClick(form->Edit12, Qt::Key_I, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Return);
    });
    form->BitBtn3Click();  // "5x": the error box
    QTRY_VERIFY(answer.answered());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shows().size(), 1);  // the round's sentence only
    QVERIFY(shows()[0].name.startsWith(u8("2 раунд решён не до конца")));

    const auto texts = [this] {
        QStringList t{form->windowTitle()};
        for (TEdit *e : form->findChildren<TEdit *>())
            t << e->objectName() + '=' + e->text();
        for (TLabel *l : form->findChildren<TLabel *>())
            t << l->objectName() + '=' + l->text();
        return t;
    };
    const auto visible = [this] {
        QStringList v;
        for (QWidget *w : form->findChildren<QWidget *>())
            if (w->isVisible())
                v << w->objectName();
        return v;
    };
    QTRY_VERIFY(form->isActiveWindow());
    form->Edit11->setText("9");  // typed, not copied: Ctrl+I reads the table
    form->Edit12->setFocus(Qt::TabFocusReason);
    const QStringList before = texts(), shown = visible();
    g_heard.clear();
    QTest::keyClick(form->Edit12, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(shows().size(), 1);
    QCOMPARE(shows()[0].name, announcement(Announced::ReadTable, true, form->Bracket, form->records()));
    QVERIFY(shows()[0].name.contains(u8("Пара 1: ") + n(4) + u8(" — 2, ") + n(1)
                                     + u8(" — 1. Не принят счёт: ") + n(7) + u8(", пара 2.")));
    QCOMPARE(form->Bracket.RoundTwoScore[2], std::string("5"));
    QCOMPARE(texts(), before);
    QCOMPARE(visible(), shown);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->Edit12));
}

// What the window says of a round is read from its record of the rounds:
// every deciding command writes it, a stopped one where it stopped, and a
// new tournament empties it.
void tst_Form1Accessibility::decisionsWriteTheWindowsRecord()
{
    const auto decided = [this](BracketRound round) {
        return std::ranges::none_of(form->records().pairingsOf(round), [](const PairingRecord &r) {
            return r.outcome == PairingOutcome::Undecided;
        });
    };
    const auto answered = [this](void (TForm1::*handler)()) {
        ModalAnswer answer([](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
        (form.get()->*handler)();
        return answer.answered() && !answer.forced();
    };
    setFields(with(with(allNames(), kRoundOne), with(kRoundTwo, kFinal)));
    form->BitBtn1Click();
    form->BitBtn2Click();
    QVERIFY(decided(BracketRound::One));
    QVERIFY(!decided(BracketRound::Two));
    form->BitBtn3Click();
    QVERIFY(decided(BracketRound::Two));
    QVERIFY(answered(&TForm1::BitBtn4Click));  // the congratulation
    QVERIFY(decided(BracketRound::Final));
    QCOMPARE(form->records().stopOf(BracketRound::Final), std::nullopt);

    form->Edit14->setText("x");
    QVERIFY(answered(&TForm1::BitBtn4Click));  // the error box
    QCOMPARE(form->records().stopOf(BracketRound::Final), (ScoreStop{0, 1}));
    g_heard.clear();
    form->readTable();  // what Ctrl+I says
    QCOMPARE(shows().size(), 1);
    QVERIFY2(shows()[0].name.endsWith(u8("Финал не решён. Не принят счёт: ") + n(7) + '.'),
             qPrintable(shows()[0].name));

    form->N2Click();
    for (BracketRound round : {BracketRound::One, BracketRound::Two, BracketRound::Final}) {
        QCOMPARE(form->records().stopOf(round), std::nullopt);
        for (const PairingRecord &r : form->records().pairingsOf(round))
            QCOMPARE(r.outcome, PairingOutcome::Undecided);
    }
}

void tst_Form1Accessibility::theSameSentenceTwiceIsShownTwice()
{
    form->BitBtn1Click();
    form->BitBtn1Click();
    const QList<Heard> shown = shows();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].name, shown[1].name);
    // Hidden in between: a reader speaks a notification as it shows.
    int hides = 0;
    for (const Heard &h : g_heard)
        hides += h.type == QAccessible::ObjectHide && h.object == announcer();
    QVERIFY(hides >= 1);
    QVERIFY(announcer()->isVisible());
}

void tst_Form1Accessibility::announcerTakesNoRoomAndNoFocus()
{
    form->Edit15->setFocus();
    for (int i = 0; i < 3; ++i)
        form->BitBtn1Click();
    QWidget *a = announcer();
    QCOMPARE(a->size(), QSize(0, 0));
    QCOMPARE(a->focusPolicy(), Qt::NoFocus);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->Edit15));
    QCOMPARE(form->centralWidget()->size(), QSize(793, 577));
    QVERIFY(a->parentWidget() != form->centralWidget());
}

void tst_Form1Accessibility::scoreFieldsNameTheirPlayer()
{
    const QList<TEdit *> scores = {form->Edit1,  form->Edit2,  form->Edit3,  form->Edit4, form->Edit5,
                                   form->Edit6,  form->Edit7,  form->Edit8,  form->Edit9, form->Edit10,
                                   form->Edit11, form->Edit12, form->Edit13, form->Edit14};
    const auto descriptions = [&] {
        QStringList d;
        for (TEdit *e : scores)
            d << description(e);
        return d;
    };
    const QStringList empty(14, QString());
    const QStringList names(kNames.begin(), kNames.end());
    QCOMPARE(descriptions(), empty);

    setFields(with(with(allNames(), kRoundOne), with(kRoundTwo, kFinal)));
    form->BitBtn1Click();
    QCOMPARE(descriptions(), names + QStringList(6, QString()));
    form->BitBtn2Click();
    const QStringList afterOne = names + QStringList{n(1), n(4), n(6), n(7), "", ""};
    QCOMPARE(descriptions(), afterOne);
    form->BitBtn3Click();
    const QStringList afterTwo = names + QStringList{n(1), n(4), n(6), n(7), n(4), n(7)};
    QCOMPARE(descriptions(), afterTwo);
    // The names' fields change; the table only when copied again.
    form->Edit15->setText(u8("Новенький"));
    QCOMPARE(description(form->Edit1), n(1));
    form->BitBtn1Click();
    QCOMPARE(description(form->Edit1), u8("Новенький"));
    // The name stays the field's own.
    QCOMPARE(QAccessible::queryAccessibleInterface(form->Edit9)->text(QAccessible::Name),
             u8("Счёт победителя 1 пары во 2 раунде"));
    form->N2Click();
    QCOMPARE(descriptions(), empty);
}

void tst_Form1Accessibility::tableNamesTellTheirPlace()
{
    setFields(with(with(allNames(), kRoundOne), with(kRoundTwo, kFinal)));
    form->BitBtn1Click();
    form->BitBtn2Click();
    form->BitBtn3Click();
    form->Bracket.Champion = n(4).toStdString();  // the final without its box
    form->showSlots();
    struct Place {
        TLabel *label;
        QString name, place;
    };
    const QList<Place> places = {
        {form->Label1, n(1), u8("1 раунд, пара 1, первый игрок")},
        {form->Label2, n(2), u8("1 раунд, пара 1, второй игрок")},
        {form->Label5, n(5), u8("1 раунд, пара 3, первый игрок")},
        {form->Label8, n(8), u8("1 раунд, пара 4, второй игрок")},
        {form->Label9, n(1), u8("2 раунд, пара 1, первый игрок")},
        {form->Label10, n(4), u8("2 раунд, пара 1, второй игрок")},
        {form->Label12, n(7), u8("2 раунд, пара 2, второй игрок")},
        {form->Label13, n(4), u8("Финалист 1")},
        {form->Label14, n(7), u8("Финалист 2")},
        {form->Label15, n(4), u8("Победитель турнира")},
    };
    for (const Place &p : places) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(p.label);
        QCOMPARE(iface->text(QAccessible::Name), p.name);
        QCOMPARE(iface->text(QAccessible::Description), p.place);
        QCOMPARE(p.label->text(), p.name);  // the visible text is the name alone
    }
    // Every display label of the table has a place of its own.
    QStringList all;
    for (TLabel *l : {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5, form->Label6,
                      form->Label7, form->Label8, form->Label9, form->Label10, form->Label11, form->Label12,
                      form->Label13, form->Label14, form->Label15})
        all << description(l);
    all.removeDuplicates();
    QCOMPARE(all.size(), 15);
    QVERIFY(!all.contains(QString()));
}

void tst_Form1Accessibility::boxesAreReadOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("help") << "N6" << false;
    QTest::newRow("congratulation") << "BitBtn4" << false;
    QTest::newRow("a congratulation too long for the screen") << "BitBtn4" << true;
}

void tst_Form1Accessibility::boxesAreReadOnce()
{
    QFETCH(QString, command);
    QFETCH(bool, scrolls);
    form->Edit13->setText("0");
    form->Edit14->setText("1");
    if (scrolls) {
        // A champion's name that fills far more than the screen.
        QString huge;
        for (int i = 0; i < 4000; ++i)
            huge += u8("Чемпион ");
        form->Bracket.Finalist[1] = huge.toStdString();
        form->showSlots();
    }
    QString label, dialogDescription;
    bool labelShown = false;
    ModalAnswer answer([&](QWidget *box) {
        auto *text = box->findChild<QLabel *>("InfoText");
        label = text ? QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name) : "<no label>";
        labelShown = text && text->isVisible();
        dialogDescription = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
        QTest::keyClick(box, Qt::Key_Return);
    });
    if (command == "N6")
        form->N6->trigger();
    else
        form->BitBtn4Click();
    QTRY_VERIFY(answer.answered());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!label.isEmpty());
    // Where the label is what a reader finds, the dialog does not say it too;
    // where the text scrolls instead, the label is hidden and the dialog's
    // description is how the text is read.
    QCOMPARE(labelShown, !scrolls);
    QCOMPARE(dialogDescription, scrolls ? label : QString());
}

QTEST_MAIN(tst_Form1Accessibility)
#include "tst_form1_accessibility.moc"
