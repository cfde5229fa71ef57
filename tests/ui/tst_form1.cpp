// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The main window: its controls, tab sequence, keys, default buttons,
// automatic size and the way slots reach the labels.
#include "ui/Unit1.h"
#include "ui/Faces.h"
#include "ui/FitToChildren.h"
#include "ui/Product.h"
#include "tests/support/Form1Test.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <iterator>
#include <memory>

namespace {

// Drives the main window with simulated keys, mouse clicks and direct slot writes, then reads back
// its labels, focus, button frames, size and title. Qt Test runs the private slots of the class as
// tests, and a function ending in _data fills the rows that its namesake fetches. The window is
// reached through form, which comes from the Form1Test base. Text set in a field reaches a label
// only once a button or Enter runs its command, and a value written straight into Bracket only
// after showSlots(). Tests that depend on the first focus wait for Edit15, because window
// activation arrives through the event loop.
const char *const kTableLabels[] = {"Label1", "Label2", "Label3", "Label4",
                                    "Label5", "Label6", "Label7", "Label8"};

// The window's tab sequence as the user walks it.
const QStringList kTabSequence = {
    "Edit15",  "Edit16",  "Edit17", "Edit18", "Edit19",  "Edit20",  "Edit21",  "Edit22",
    "BitBtn1", "BitBtn5", "Edit23", "Edit24", "BitBtn6", "BitBtn7", "BitBtn2", "BitBtn3",
    "BitBtn4", "Edit1",   "Edit2",  "Edit3",  "Edit4",   "Edit5",   "Edit6",   "Edit7",
    "Edit8",   "Edit9",   "Edit10", "Edit11", "Edit12",  "Edit13",  "Edit14",
};

}  // namespace

// Helpers stand under plain private, not under private slots, so Qt Test does not run them as
// tests of their own.
class tst_Form1 : public Form1Test {
    Q_OBJECT
private slots:
    void window();
    void controls_data();
    void controls();
    void fieldsHaveDistinctRussianNames();

    void tabSequence();
    void arrowsStayInTheirPanel_data();
    void arrowsStayInTheirPanel();

    void enterInAnyFieldRunsBitBtn1_data();
    void enterInAnyFieldRunsBitBtn1();
    void keysOnFocusedBitBtn5_data();
    void keysOnFocusedBitBtn5();
    void activeButtonsFollowTheFocus();
    void menuBarGivesTheFocusBackAsItWas_data();
    void menuBarGivesTheFocusBackAsItWas();
    void captionShowsTheNameAsTyped_data();
    void captionShowsTheNameAsTyped();

    void windowFollowsTheChampion();
    void frameCannotResize();
    void millionCharacterNameIsCapped();
    void ampersandShownAsMnemonicKeptInSlot();
    void bitBtn7ClosesTheWindow();

private:
    // Null while no widget of the application has the keyboard focus, so a test that starts by
    // sending keys here must first wait for a known control.
    QWidget *focused() const { return QApplication::focusWidget(); }
    void typeNames();
    QStringList activeButtons() const
    {
        QStringList names;
        for (TBitBtn *b : form->findChildren<TBitBtn *>())
            if (b->isActive())
                names << b->objectName();
        // findChildren gives the order of the object tree. Sorting lets the result be compared
        // with lists written in name order, such as BitBtn1, BitBtn5, BitBtn6.
        names.sort();
        return names;
    }
};

// Fills the eight name fields by setText, without key events, and runs no command: the labels stay
// as they were until BitBtn1 is pressed. Index k pairs kNameFields[k] with kNames[k].
void tst_Form1::typeNames()
{
    for (int k = 0; k < 8; ++k)
        child<TEdit>(kNameFields[k])->setText(kNames[k]);
}

void tst_Form1::window()
{
    QCOMPARE(form->objectName(), QString("Form1"));
    QCOMPARE(form->windowTitle(), QString("Vantrel 1.0 beta"));
    QCOMPARE(form->pos(), QPoint(187, 83));
    QWidget *client = form->centralWidget();
    QCOMPARE(client->size(), QSize(793, 577));
    QCOMPARE(client->palette().color(QPalette::Window), QColor(Qt::black));
    // QFontInfo reports the font really in use, while QFont would only repeat what was asked for.
    QCOMPARE(QFontInfo(client->font()).pixelSize(), 11);
    // The window's face is the client area's: the menu bar and the menus,
    // windows of their own, keep the desktop's font.
    QVERIFY(QGuiApplication::font() != client->font());
    // QApplication::font(widget) is the default for that widget's class, so equality shows that
    // the client area's face did not spread to the menu bar.
    QCOMPARE(form->MainMenu1->font(), QApplication::font(form->MainMenu1));
    for (QMenu *menu : {form->N1, form->N5}) {
        QCOMPARE(menu->font(), QApplication::font(menu));
        QVERIFY(QFontInfo(menu->font()).family() != QFontInfo(client->font()).family());
    }
    // Polls instead of comparing once, since the window becomes active only after events have been
    // processed.
    QTRY_COMPARE(focused(), static_cast<QWidget *>(form->Edit15));
    // The black shows between the controls.
    const QImage shot = client->grab().toImage();
    // Both sample points lie clear of every control. Here, for example, Label31 ends at y 22 and
    // the nearest fields span x 200 to 241 and x 344 to 385, so x 300, y 60 falls between them.
    QCOMPARE(rgbAt(shot, 300, 60), QColor(Qt::black).rgb());
    QCOMPARE(rgbAt(shot, 700, 400), QColor(Qt::black).rgb());
}

namespace {

const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);

// Every control of the window as the layout gives it: kind, parent, place
// and size, the face and pixel size it asks for, its colour, its kind of
// button and its fixed text. Sizes of labels are those of the faces the
// layout was drawn with; ours keep the widths of the monospaced ones.
struct DesignControl {
    // Object name used for the lookup, and also the name of the test row.
    const char *name;
    // Exact class name. It also picks which of the checks in controls() apply to the row.
    const char *kind;
    const char *parent;
    // Given as x, y, width, height relative to the parent, not to the window: BitBtn2 at 8, 8 in
    // Panel2, itself at 168, 496, stands at 176, 504 of the client area.
    QRect place;
    const char *face;  // empty: the control has no font of its own
    // Compared only when face is not empty; the panels carry 0.
    int pixels;
    // Compared for labels only; the other rows hold an invalid QColor as a filler.
    QColor colour;
    // Compared for TBitBtn rows only. In label, panel and field rows bkOK is just a filler.
    TBitBtnKind buttonKind;
    // UTF-8, compared for labels and buttons. Fields are required to start empty whatever stands
    // here.
    const char *text;
};

// A control is checked only if it has a row here, so a new one needs its own entry.
const DesignControl kDesign[] = {
    {"Label1", "TLabel", "Form1Client", {200, 72, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label2", "TLabel", "Form1Client", {200, 96, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label3", "TLabel", "Form1Client", {200, 192, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label4", "TLabel", "Form1Client", {200, 216, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label5", "TLabel", "Form1Client", {200, 312, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label6", "TLabel", "Form1Client", {200, 336, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label7", "TLabel", "Form1Client", {200, 424, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label8", "TLabel", "Form1Client", {200, 448, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label9", "TLabel", "Form1Client", {344, 80, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label10", "TLabel", "Form1Client", {344, 208, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label11", "TLabel", "Form1Client", {344, 320, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label12", "TLabel", "Form1Client", {344, 432, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label13", "TLabel", "Form1Client", {464, 128, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label14", "TLabel", "Form1Client", {464, 352, 8, 16}, "Courier", 13, kLime, bkOK, ""},
    {"Label15", "TLabel", "Form1Client", {568, 216, 7, 24}, "MS Sans Serif", 19, kRed, bkOK, ""},
    {"Label28", "TLabel", "Form1Client", {496, 8, 4, 19}, "Times New Roman", 16, kLime, bkOK, ""},
    {"Label30", "TLabel", "Form1Client", {396, 472, 4, 19}, "Times New Roman", 16, kLime, bkOK, ""},
    {"Label31",
     "TLabel",
     "Form1Client",
     {184, 8, 140, 14},
     "Courier New",
     11,
     kRed,
     bkOK,
     kProductWebAddress},
    {"Panel1", "TPanel", "Form1Client", {0, 0, 169, 577}, "", 0, QColor(), bkOK, ""},
    {"Panel2", "TPanel", "Form1Client", {168, 496, 625, 81}, "", 0, QColor(), bkOK, ""},
    {"Edit1", "TEdit", "Form1Client", {200, 40, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit2", "TEdit", "Form1Client", {200, 120, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit3", "TEdit", "Form1Client", {200, 160, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit4", "TEdit", "Form1Client", {200, 240, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit5", "TEdit", "Form1Client", {200, 280, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit6", "TEdit", "Form1Client", {200, 360, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit7", "TEdit", "Form1Client", {200, 392, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit8", "TEdit", "Form1Client", {200, 472, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit9", "TEdit", "Form1Client", {344, 48, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit10", "TEdit", "Form1Client", {344, 176, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit11", "TEdit", "Form1Client", {344, 288, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit12", "TEdit", "Form1Client", {344, 400, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit13", "TEdit", "Form1Client", {464, 96, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit14", "TEdit", "Form1Client", {464, 320, 41, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Label16", "TLabel", "Panel1", {16, 24, 133, 16}, "Courier", 12, kLime, bkOK, "Ввести имя игроков:"},
    {"Label17", "TLabel", "Panel1", {8, 48, 16, 16}, "Courier New", 13, kLime, bkOK, "1."},
    {"Label18", "TLabel", "Panel1", {8, 72, 16, 16}, "Courier New", 13, kLime, bkOK, "2."},
    {"Label19", "TLabel", "Panel1", {8, 96, 16, 16}, "Courier New", 13, kLime, bkOK, "3."},
    {"Label20", "TLabel", "Panel1", {8, 120, 16, 16}, "Courier New", 13, kLime, bkOK, "4."},
    {"Label21", "TLabel", "Panel1", {8, 144, 16, 16}, "Courier New", 13, kLime, bkOK, "5."},
    {"Label22", "TLabel", "Panel1", {8, 168, 16, 16}, "Courier New", 13, kLime, bkOK, "6."},
    {"Label23", "TLabel", "Panel1", {8, 192, 16, 16}, "Courier New", 13, kLime, bkOK, "7."},
    {"Label24", "TLabel", "Panel1", {8, 216, 16, 16}, "Courier New", 13, kLime, bkOK, "8."},
    {"Label25", "TLabel", "Panel1", {64, 8, 35, 16}, "Courier New", 12, kLime, bkOK, "Опции"},
    {"Label26", "TLabel", "Panel1", {16, 296, 128, 16}, "Courier New", 13, kLime, bkOK, "Название турнира"},
    {"Label29", "TLabel", "Panel1", {16, 392, 136, 16}, "Courier New", 13, kLime, bkOK, "Взнос за участие:"},
    {"Edit15", "TEdit", "Panel1", {24, 48, 121, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit16", "TEdit", "Panel1", {24, 72, 121, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit17", "TEdit", "Panel1", {24, 96, 121, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit18", "TEdit", "Panel1", {24, 120, 121, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit19", "TEdit", "Panel1", {24, 144, 121, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit20", "TEdit", "Panel1", {24, 168, 121, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit21", "TEdit", "Panel1", {24, 192, 121, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit22", "TEdit", "Panel1", {24, 216, 121, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"BitBtn1",
     "TBitBtn",
     "Panel1",
     {16, 256, 129, 25},
     "MS Sans Serif",
     11,
     QColor(),
     bkOK,
     "Внести в таблицу!"},
    {"BitBtn5", "TBitBtn", "Panel1", {40, 352, 75, 25}, "MS Sans Serif", 11, QColor(), bkOK, "OK"},
    {"Edit23", "TEdit", "Panel1", {16, 320, 121, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"Edit24", "TEdit", "Panel1", {16, 416, 121, 21}, "MS Sans Serif", 11, QColor(), bkOK, ""},
    {"BitBtn6", "TBitBtn", "Panel1", {40, 448, 75, 25}, "MS Sans Serif", 11, QColor(), bkOK, "OK"},
    {"BitBtn7", "TBitBtn", "Panel1", {8, 544, 145, 25}, "MS Sans Serif", 11, QColor(), bkClose, "Выход"},
    {"BitBtn2", "TBitBtn", "Panel2", {8, 8, 113, 25}, "MS Sans Serif", 11, QColor(), bkAll, "Итоги 1 раунда"},
    {"BitBtn3",
     "TBitBtn",
     "Panel2",
     {144, 8, 105, 25},
     "MS Sans Serif",
     11,
     QColor(),
     bkAll,
     "Итоги 2 раунда"},
    {"BitBtn4",
     "TBitBtn",
     "Panel2",
     {384, 8, 217, 25},
     "MS Sans Serif",
     11,
     QColor(),
     bkIgnore,
     "Итог Турнира"},
};

// What a screen reader names each field: ours, since a field has no caption.
QString accessibleNameOf(const QString &field)
{
    // Drops the four letters of "Edit" and keeps the number: "Edit15" gives 15.
    const int n = field.mid(4).toInt();
    if (n >= 1 && n <= 8)
        return QString("Счёт игрока %1 в 1 раунде").arg(n);
    // The second-round fields count from 1 again: Edit9 is 1 and Edit12 is 4.
    if (n >= 9 && n <= 12)
        return QString("Счёт победителя %1 пары во 2 раунде").arg(n - 8);
    if (n == 13)
        return "Счёт первого финалиста в финале";
    if (n == 14)
        return "Счёт второго финалиста в финале";
    // Edit15 to Edit22 become players 1 to 8.
    if (n >= 15 && n <= 22)
        return QString("Имя игрока %1").arg(n - 14);
    // Whatever matched no range above and is not 23 ends as the entry fee, which among the
    // window's fields means Edit24.
    return n == 23 ? "Название турнира" : "Взнос за участие";
}

}  // namespace

void tst_Form1::controls_data()
{
    QTest::addColumn<int>("row");
    // Only the index travels through the test data, so DesignControl needs no metatype. The row
    // takes the control's name, and a failure then tells which control is wrong.
    for (int k = 0; k < int(std::size(kDesign)); ++k)
        QTest::newRow(kDesign[k].name) << k;
}

void tst_Form1::controls()
{
    QFETCH(int, row);
    const DesignControl &d = kDesign[row];
    const QString name = d.name;
    const QString kind = d.kind;
    auto *w = form->findChild<QWidget *>(name);
    // A failed QVERIFY returns from the function, so the lines below never dereference a null
    // pointer.
    QVERIFY(w);
    // Besides checking the layout, this exact class match is what the static_casts further down
    // rely on.
    QCOMPARE(QString(w->metaObject()->className()), kind);
    QCOMPARE(w->parentWidget()->objectName(), QString(d.parent));
    QCOMPARE(w->pos(), d.place.topLeft());
    // Panels have no face of their own and skip the font checks.
    if (*d.face) {
        const FaceMapping *face = faceMapping(d.face);
        QVERIFY(face);
        QCOMPARE(QFontInfo(w->font()).family(), QString(face->installed));
        QCOMPARE(QFontInfo(w->font()).pixelSize(), d.pixels);
    }
    if (kind == "TLabel") {
        auto *l = static_cast<TLabel *>(w);
        QCOMPARE(l->text(), QString::fromUtf8(d.text));
        QCOMPARE(l->focusPolicy(), Qt::NoFocus);
        QVERIFY(l->font().bold());
        // The proportional faces drawn in their place differ in width.
        if (QByteArray(d.face).startsWith("Courier"))
            QCOMPARE(l->width(), d.place.width());
        // Height comes from the metrics of the font in use, so the height in the table is not
        // compared for labels.
        QCOMPARE(l->height(), QFontMetrics(l->font()).height());
        QCOMPARE(l->textColour(), d.colour);
        // Labels leave here because they size themselves to their text; the exact size check below
        // is for panels, fields and buttons.
        return;
    }
    QCOMPARE(w->size(), d.place.size());
    if (kind == "TPanel") {
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        QCOMPARE(static_cast<TPanel *>(w)->colour(), QColor(Qt::black));
    } else if (kind == "TEdit") {
        auto *e = static_cast<TEdit *>(w);
        QVERIFY(e->text().isEmpty());
        QCOMPARE(e->accessibleName(), accessibleNameOf(name));
    } else {
        auto *b = static_cast<TBitBtn *>(w);
        QCOMPARE(b->text(), QString::fromUtf8(d.text));
        QCOMPARE(b->kind(), d.buttonKind);
        // A reader hears the caption, except where two captions are the same.
        const QMap<QString, QString> spoken = {{"BitBtn5", "OK: применить название турнира"},
                                               {"BitBtn6", "OK: применить взнос"}};
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
        // The caption is the fallback of the lookup: BitBtn7 is expected to be spoken as its own
        // text, while BitBtn5 and BitBtn6, both captioned "OK", need the longer names to be told
        // apart.
        QCOMPARE(iface->text(QAccessible::Name), spoken.value(name, b->text()));
    }
}

void tst_Form1::fieldsHaveDistinctRussianNames()
{
    QSet<QString> names;
    for (TEdit *e : form->findChildren<TEdit *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(e);
        const QString n = iface->text(QAccessible::Name);
        // Ё and ё lie outside the ranges А-Я and а-я in Unicode, so they are listed separately.
        // The message names the field that failed.
        QVERIFY2(n.contains(QRegularExpression("[А-Яа-яЁё]")), qPrintable(e->objectName()));
        names.insert(n);
    }
    // A set drops duplicates, so 24 proves two things at once: there are 24 fields and no two
    // share a name. One repeated name would give 23.
    QCOMPARE(names.size(), 24);
}

void tst_Form1::tabSequence()
{
    QTRY_COMPARE(focused(), static_cast<QWidget *>(form->Edit15));
    // Forwards twice round, so the wrap from Edit14 to Edit15 is walked.
    for (int i = 1; i <= 2 * kTabSequence.size(); ++i) {
        // The key goes to whatever holds the focus now, so a wrong step carries on from the real
        // place and shows up in the next line.
        QTest::keyClick(focused(), Qt::Key_Tab);
        // The sequence has 31 entries. Step 1 expects Edit16, and steps 31 and 62 wrap to index 0,
        // Edit15.
        QCOMPARE(focused()->objectName(), kTabSequence[i % kTabSequence.size()]);
    }
    // The forward walk ended on Edit15 at step 62. The first step back is 61, index 30, which is
    // Edit14, and the last one, 0, is Edit15 again.
    for (int i = 2 * kTabSequence.size() - 1; i >= 0; --i) {
        QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused()->objectName(), kTabSequence[i % kTabSequence.size()]);
    }
}

// Right and Down go to the next control in tab order, Left and Up to the previous one, both
// wrapping inside the parent panel.
void tst_Form1::arrowsStayInTheirPanel_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("BitBtn1 right") << "BitBtn1" << int(Qt::Key_Right) << "BitBtn5";
    QTest::newRow("BitBtn5 down") << "BitBtn5" << int(Qt::Key_Down) << "Edit23";
    QTest::newRow("BitBtn1 left") << "BitBtn1" << int(Qt::Key_Left) << "Edit22";
    QTest::newRow("BitBtn6 up") << "BitBtn6" << int(Qt::Key_Up) << "Edit24";
    QTest::newRow("BitBtn6 right") << "BitBtn6" << int(Qt::Key_Right) << "BitBtn7";
    // In the tab sequence BitBtn7 is followed by BitBtn2, which belongs to Panel2. An arrow must
    // turn back to Edit15, the first control of Panel1, instead.
    QTest::newRow("BitBtn7 down wraps") << "BitBtn7" << int(Qt::Key_Down) << "Edit15";
    QTest::newRow("BitBtn7 right wraps") << "BitBtn7" << int(Qt::Key_Right) << "Edit15";
    QTest::newRow("BitBtn2 right") << "BitBtn2" << int(Qt::Key_Right) << "BitBtn3";
    QTest::newRow("BitBtn3 down") << "BitBtn3" << int(Qt::Key_Down) << "BitBtn4";
    QTest::newRow("BitBtn4 right wraps") << "BitBtn4" << int(Qt::Key_Right) << "BitBtn2";
    QTest::newRow("BitBtn2 left wraps") << "BitBtn2" << int(Qt::Key_Left) << "BitBtn4";
    QTest::newRow("BitBtn2 up wraps") << "BitBtn2" << int(Qt::Key_Up) << "BitBtn4";
    QTest::newRow("BitBtn4 left") << "BitBtn4" << int(Qt::Key_Left) << "BitBtn3";
    // A field uses the arrows for its caret, so the focus has to stay where it is.
    QTest::newRow("in a field the caret moves") << "Edit15" << int(Qt::Key_Down) << "Edit15";
}

void tst_Form1::arrowsStayInTheirPanel()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    auto *start = form->findChild<QWidget *>(from);
    start->setFocus(Qt::TabFocusReason);
    // Confirms the starting point; without it, a refused focus could look like a wrong arrow step.
    QCOMPARE(focused(), start);
    QTest::keyClick(start, Qt::Key(key));
    QCOMPARE(focused()->objectName(), to);
}

void tst_Form1::enterInAnyFieldRunsBitBtn1_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // The label check in the test expects all of kNames, so what is typed here has to leave Edit22
    // holding the eighth of those names.
    QTest::newRow("name field") << "Edit22"
                                << "Захар";
    QTest::newRow("round-one score") << "Edit1"
                                     << "7";
    QTest::newRow("final score") << "Edit14"
                                 << "3";
    QTest::newRow("tournament name") << "Edit23"
                                     << "Кубок";
    QTest::newRow("entry fee") << "Edit24"
                               << "100";
}

// Types into one field, presses Enter there and expects exactly the effect of BitBtn1, even where
// the field belongs to BitBtn5 or BitBtn6. The focus must not leave the field.
void tst_Form1::enterInAnyFieldRunsBitBtn1()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    typeNames();
    auto *edit = form->findChild<TEdit *>(field);
    edit->setFocus(Qt::TabFocusReason);
    typeText(edit, typed);
    // The spies are set up before the key is sent, since QSignalSpy counts only signals emitted
    // after its creation.
    QSignalSpy other5(form->BitBtn5, &QAbstractButton::clicked);
    QSignalSpy other6(form->BitBtn6, &QAbstractButton::clicked);
    QTest::keyClick(edit, Qt::Key_Return);
    for (int k = 0; k < 8; ++k)
        QCOMPARE(child<TLabel>(kTableLabels[k])->text(), kNames[k]);
    // Only the names went in: nothing decided, nothing applied.
    QCOMPARE(form->Label9->text(), QString());
    QCOMPARE(form->Label28->text(), QString());
    // In the entry fee row Edit24 holds 100 by now, so an empty Label30 shows that Enter did not
    // apply it.
    QCOMPARE(form->Label30->text(), QString());
    QCOMPARE(form->windowTitle(), QString("Vantrel 1.0 beta"));
    QCOMPARE(other5.count(), 0);
    QCOMPARE(other6.count(), 0);
    QCOMPARE(focused(), static_cast<QWidget *>(edit));

    // Keypad Enter as well; with Ctrl held, Enter presses nothing.
    form->Edit15->setText("Первая");
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(form->Label1->text(), QString("Первая"));
    // A different name is set first so that a press would be visible: if Ctrl+Enter ran BitBtn1,
    // Label1 would change, but it must still show the earlier text.
    form->Edit15->setText("Вторая");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(form->Label1->text(), QString("Первая"));
}

void tst_Form1::keysOnFocusedBitBtn5_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("presses");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    // Escape must neither apply the name nor move the focus off the button.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void tst_Form1::keysOnFocusedBitBtn5()
{
    QFETCH(int, key);
    QFETCH(bool, presses);
    typeNames();
    form->Edit23->setText("Кубок города");
    // Reach the button the way a user does: Tab from the last name field.
    form->Edit22->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Edit22, Qt::Key_Tab);
    // Sent to BitBtn1 because the previous Tab should have landed there; the next check confirms
    // that the second one reached BitBtn5.
    QTest::keyClick(form->BitBtn1, Qt::Key_Tab);
    QCOMPARE(focused(), static_cast<QWidget *>(form->BitBtn5));
    QTest::keyClick(form->BitBtn5, Qt::Key(key));
    // BitBtn5 writes the tournament name to both Label28 and the window title, so both change
    // together or not at all.
    QCOMPARE(form->Label28->text(), presses ? QString("Кубок города") : QString());
    QCOMPARE(form->windowTitle(), presses ? QString("Кубок города") : QString("Vantrel 1.0 beta"));
    QCOMPARE(form->Label1->text(), QString());  // BitBtn1 did not run
    QCOMPARE(focused(), static_cast<QWidget *>(form->BitBtn5));
}

// While a field has the focus, the three default buttons are active together. A focused button is
// active alone, and the defaults return once the focus goes back to a field.
void tst_Form1::activeButtonsFollowTheFocus()
{
    const QStringList defaults = {"BitBtn1", "BitBtn5", "BitBtn6"};
    QTRY_COMPARE(focused(), static_cast<QWidget *>(form->Edit15));
    QCOMPARE(activeButtons(), defaults);

    // Only the active buttons carry the frame in the window-frame colour.
    const QRgb frame = form->BitBtn1->palette().color(QPalette::Shadow).rgb();
    // The corner pixel belongs to the frame, so one pixel is enough to tell whether the frame is
    // drawn.
    QCOMPARE(rgbAt(form->BitBtn1->grab().toImage(), 0, 0), frame);
    QVERIFY(rgbAt(form->BitBtn2->grab().toImage(), 0, 0) != frame);

    form->BitBtn3->setFocus(Qt::TabFocusReason);
    QCOMPARE(activeButtons(), QStringList{"BitBtn3"});
    QVERIFY(rgbAt(form->BitBtn1->grab().toImage(), 0, 0) != frame);
    QCOMPARE(rgbAt(form->BitBtn3->grab().toImage(), 0, 0), frame);
    QTest::keyClick(form->BitBtn3, Qt::Key_Tab);
    QCOMPARE(activeButtons(), QStringList{"BitBtn4"});
    QTest::keyClick(form->BitBtn4, Qt::Key_Tab);  // into Edit1
    QCOMPARE(activeButtons(), defaults);
    form->BitBtn7->setFocus(Qt::TabFocusReason);
    QCOMPARE(activeButtons(), QStringList{"BitBtn7"});

    // A click on BitBtn2 focuses it, so only it stays active. Its round
    // fails on the empty scores; the error box is answered.
    QStringList boxes;
    QTimer closer;
    // The click below does not return while the error box is open. The timer fires inside the
    // box's own event loop and closes it from there; without it the test would hang.
    connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            boxes << box->windowTitle();
            box->close();
        }
    });
    closer.start(20);
    // Back to a field first, so BitBtn2 has to become active through the click and not through an
    // earlier focus on a button.
    form->Edit5->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    closer.stop();
    // With no window manager nobody re-activates the window after the box.
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(focused(), static_cast<QWidget *>(form->BitBtn2));
    QCOMPARE(activeButtons(), QStringList{"BitBtn2"});
    // One box for the whole press, although more than one score is empty.
    QCOMPARE(boxes.size(), 1);
}

void tst_Form1::menuBarGivesTheFocusBackAsItWas_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("active");
    const QStringList defaults = {"BitBtn1", "BitBtn5", "BitBtn6"};
    QTest::newRow("name field") << "Edit15" << defaults;
    QTest::newRow("score field") << "Edit9" << defaults;
    QTest::newRow("round button") << "BitBtn2" << QStringList{"BitBtn2"};
}

// Runs for two fields and one button. The button must stay the only active one even while the menu
// bar has the focus.
void tst_Form1::menuBarGivesTheFocusBackAsItWas()
{
    // Alt lends the keyboard to the menu bar and Esc gives it back: the
    // frames stay where they were, a field keeps its caret, and typing goes
    // on where it was.
    QFETCH(QString, control);
    QFETCH(QStringList, active);
    auto *w = form->findChild<QWidget *>(control);
    // Null for BitBtn2, which turns off the text and caret checks for that row.
    auto *edit = qobject_cast<TEdit *>(w);
    w->setFocus(Qt::TabFocusReason);
    if (edit) {
        typeText(edit, "Анна");
        // Set after typing, because typing leaves the caret at the end. Position 2 in "Анна" is
        // the middle, so a lost caret shows in the text typed later.
        edit->setCursorPosition(2);
    }
    QCOMPARE(activeButtons(), active);
    QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
    // Released without the modifier, as a real keyboard reports it. Alt pressed and let go with no
    // other key between is what hands the focus to the menu bar.
    QTest::keyRelease(w, Qt::Key_Alt);
    QCOMPARE(focused(), static_cast<QWidget *>(form->MainMenu1));
    QCOMPARE(activeButtons(), active);
    QTest::keyClick(form->MainMenu1, Qt::Key_Escape);
    QCOMPARE(focused(), w);
    QCOMPARE(activeButtons(), active);
    if (edit) {
        // A line edit that gets the focus by Tab selects all its text, and the next key would then
        // replace the name. Coming back from the menu bar must not do that.
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(edit->cursorPosition(), 2);
        typeText(edit, "x");
        // The letter lands at caret position 2: "Ан", "x", "на".
        QCOMPARE(edit->text(), QString("Анxна"));
    }
}

// Qt treats "[*]" in a window title as the place of the modified marker and "[*][*]" as one
// literal "[*]". A name holding either must still appear as it was typed, so these rows mix
// single, doubled and nested forms.
void tst_Form1::captionShowsTheNameAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Кубок города";
    QTest::newRow("marker alone") << "[*]";
    QTest::newRow("marker in a name") << "Кубок [*] 2026";
    QTest::newRow("doubled marker") << "A [*][*] B";
    QTest::newRow("two markers") << "[*]x[*]";
    QTest::newRow("marker inside brackets") << "[*[*]]";
}

void tst_Form1::captionShowsTheNameAsTyped()
{
    // What the title bar shows is the platform window's title.
    QFETCH(QString, name);
    form->Edit23->setText(name);
    QTest::mouseClick(form->BitBtn5, Qt::LeftButton);
    QCOMPARE(form->Label28->text(), name);
    QCOMPARE(form->windowHandle()->title(), name);
    QCOMPARE(QAccessible::queryAccessibleInterface(form.get())->text(QAccessible::Name), name);
}

void tst_Form1::windowFollowsTheChampion()
{
    QWidget *client = form->centralWidget();
    const QSize start = form->size();
    // Label15 starts at x 568, so its text must be wider than 225 pixels to pass the client edge
    // at 793.
    form->Bracket.Champion = std::string(120, 'W');
    form->showSlots();
    // QRect::right() is left + width - 1, hence the added 1: a label at 568 that is 300 wide gives
    // 867 from right() and 868 here.
    const int right = form->Label15->geometry().right() + 1;
    // Guards the test itself: if the label still fitted, the checks below would say nothing about
    // growth.
    QVERIFY(right > 793);
    QCOMPARE(client->size(), QSize(right, 577));
    // The window grows by just what the client area gained: with an edge at 868, by 75 pixels.
    QCOMPARE(form->width(), start.width() + right - 793);

    form->Bracket.Champion = "Анна";
    form->showSlots();
    QCOMPARE(client->size(), QSize(793, 577));
    // The window must shrink back as well, not only grow.
    QCOMPARE(form->size(), start);
    form->Bracket.Champion.clear();
    form->showSlots();
    QCOMPARE(client->size(), QSize(793, 577));

    // Any label past the edge counts, not only the champion.
    form->Bracket.FeeLine = std::string(200, 'x');
    form->showSlots();
    QCOMPARE(client->width(), form->Label30->geometry().right() + 1);
}

void tst_Form1::frameCannotResize()
{
    const QSize before = form->size();
    // Tries one size above and one below the present one, as each is held back by a different
    // limit.
    form->resize(1200, 900);
    QCOMPARE(form->size(), before);
    form->resize(300, 200);
    QCOMPARE(form->size(), before);
    // Equal minimum and maximum sizes are what makes Qt hold every resize to the one size.
    QCOMPARE(form->minimumSize(), form->maximumSize());
}

void tst_Form1::millionCharacterNameIsCapped()
{
    form->Edit15->setText(QString(1'000'000, QChar(u'Я')));
    QTest::keyClick(form->Edit15, Qt::Key_Return);
    // Only the window is capped; the label keeps the whole text.
    QCOMPARE(form->Label1->text().size(), 1'000'000);
    const QSize largest = largestClientSize(form.get());
    // Makes sure the label really exceeds the limit, so the next line tests the cap and not an
    // ordinary fit.
    QVERIFY(form->Label1->width() > largest.width());
    QCOMPARE(form->centralWidget()->width(), largest.width());
    QVERIFY(largest.width() <= 32767);
    // No wider than a few screens, or the left part lands off the screen.
    QVERIFY(largest.width() <= 8 * form->screen()->availableGeometry().width());
    QCOMPARE(form->centralWidget()->height(), 577);
    // Grabs a small part only; a picture of the whole widened window would be needlessly large.
    QVERIFY(!form->grab(QRect(0, 0, 900, 100)).isNull());  // paints

    form->Edit15->clear();
    // Copying the now empty name shrinks the label, and the window must return from the cap to its
    // designed size.
    QTest::keyClick(form->Edit15, Qt::Key_Return);
    QCOMPARE(form->centralWidget()->size(), QSize(793, 577));
}

void tst_Form1::ampersandShownAsMnemonicKeptInSlot()
{
    // In a label "&" marks the next letter as a mnemonic and is not drawn itself, so "A&B" appears
    // as "AB" while the slot and text() keep all three characters.
    form->Edit15->setText("A&B");
    QTest::keyClick(form->Edit15, Qt::Key_Return);
    QCOMPARE(form->Bracket.TableName[0], std::string("A&B"));
    QCOMPARE(form->Label1->text(), QString("A&B"));
    QCOMPARE(form->Label1->shownText(), QString("AB"));
    // The width is measured on the two letters shown, not on the three stored, or the label would
    // be too wide by an ampersand.
    QCOMPARE(form->Label1->width(), QFontMetrics(form->Label1->font()).horizontalAdvance("AB"));
    QCOMPARE(QAccessible::queryAccessibleInterface(form->Label1)->text(QAccessible::Name), QString("AB"));

    // The slot, not the shown text, is what a decision copies on.
    form->Bracket.RoundOneWinner[0] = form->Bracket.TableName[0];
    form->showSlots();
    // Had the shown text been copied on, Label9 would hold "AB" and the ampersand would be lost
    // from the second round onward.
    QCOMPARE(form->Label9->text(), QString("A&B"));
    QCOMPARE(form->Label9->shownText(), QString("AB"));
}

void tst_Form1::bitBtn7ClosesTheWindow()
{
    // The names are filled in so that a command run by mistake would show: BitBtn1 would put the
    // first one into Label1.
    typeNames();
    QTest::mouseClick(form->BitBtn7, Qt::LeftButton);
    // Closing hides the window but must not destroy it, since Label1 is still read through form
    // afterwards.
    QVERIFY(!form->isVisible());
    QCOMPARE(form->Label1->text(), QString());  // closing ran no command
}

// Supplies main() with the application object these widgets need. The moc file is included after
// it because a class with Q_OBJECT declared in a .cpp file needs its generated code in the same
// unit.
QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
