// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/Unit1.h"

#include "shell/text/BidiText.h"
#include "shell/text/CaptionText.h"
#include "shell/desktop/EmptyTitle.h"
#include "shell/desktop/KeptOnScreen.h"
#include "shell/desktop/KeptPalette.h"
#include "shell/lifetime/Lifetime.h"
#include "ui/Announcer.h"
#include "ui/EditAccessible.h"
#include "ui/Faces.h"
#include "ui/FitToChildren.h"
#include "ui/Product.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include <algorithm>
#include <array>
#include <string>

TForm1Instance Form1;

TForm1Instance &TForm1Instance::operator=(TForm1 *form)
{
    setMainWindow(form);
    return *this;
}

TForm1Instance::operator TForm1 *() const { return qobject_cast<TForm1 *>(mainWindow()); }

namespace {

const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);

// The faces the layout was drawn with (ui/Faces.h maps each to its installed
// face).
QFont courier(int px) { return controlFont("Courier", px, true); }
QFont courierNew(int px) { return controlFont("Courier New", px, true); }
QFont timesNewRoman(int px) { return controlFont("Times New Roman", px, true); }
QFont msSansSerif(int px, bool bold) { return controlFont("MS Sans Serif", px, bold); }

struct LabelSpec {
    TLabel *TForm1::*member;
    const char *name;
    int x, y;
    QFont font;
    QColor colour;
    const char *text;
    // Where a name of the table stands, for a screen reader: the same name
    // stands in several columns as it advances.
    const char *place = nullptr;
};

struct EditSpec {
    TEdit *TForm1::*member;
    const char *name;
    int x, y, width;
    const char *accessibleName;
};

struct ButtonSpec {
    TBitBtn *TForm1::*member;
    const char *name;
    TBitBtnKind kind;
    int x, y, width;
    const char *caption;
    // What a screen reader says instead of the caption, where the caption
    // alone does not tell the button from another.
    const char *accessibleName = nullptr;
};

QString fromSlot(const std::string &s) { return QString::fromStdString(s); }
std::string toSlot(const TEdit *e) { return e->text().toStdString(); }

// A score field tells a screen reader whose score it holds: the name that
// stands beside it in the table, read after the field's own name. Set only
// on a change, since every change is an event the reader may speak.
void describeScoreField(TEdit *field, const std::string &player)
{
    const QString description = fromSlot(player);
    if (field->accessibleDescription() != description)
        field->setAccessibleDescription(description);
}

}  // namespace

void TForm1::measureLabelsEmptyAtStart()
{
    // Label15 and Label28 with Label30: the champion, the title and the fee.
    measureEmptyLabelsAside({msSansSerif(19, true), timesNewRoman(16)});
}

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("Form1");

    // The window's face is set on the client area, which holds every
    // control that uses it: the menu bar beside it keeps the desktop's font,
    // and so do the boxes, which take theirs from the application. Set as
    // the application's font, even for a moment, it would hold the
    // application's font at the window's face through every later change of
    // the desktop's fonts.
    m_client = new QWidget(this);
    m_client->setObjectName("Form1Client");
    m_client->setFont(msSansSerif(11, false));
    keepPalette(m_client, [](QPalette &pal) { pal.setColor(QPalette::Window, Qt::black); });
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);

    // Before the first field: what screen readers are told of each.
    installEditAccessible();
    createControls();
    createMenu();
    setTabSequence();
    // Outside the client area, so that it never counts for the window's size.
    m_announcer = new TAnnouncer(this);

    // The window keeps the size its children give it: neither the frame nor
    // a resize() can change it.
    m_fitToChildren = std::make_unique<FitToChildren>(this, m_client);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
    setActiveButtons(nullptr);
    Edit15->setFocus(Qt::OtherFocusReason);

    connectCommands();

    showSlots();
    // The task-bar entry is the program's, whatever the caption says.
    nameTaskBarEntry(this, QStringLiteral("Vantrel"));
    // The designed place, where the window fits there; on a smaller or
    // scaled screen as near it as keeps every control within reach.
    m_keptOnScreen = new KeptOnScreen(this, QPoint(187, 83), [this] {
        if (m_fitToChildren)  // gone while the window is being destroyed
            m_fitToChildren->fitAgain();
    });
}

TForm1::~TForm1()
{
    // The controls go after this body, and hiding them moves the focus: no
    // focus or size handling may run on a half-destroyed window.
    disconnect(qApp, nullptr, this, nullptr);
    m_buttons.clear();
    m_fitToChildren.reset();
}

void TForm1::createControls()
{
    const auto label = [this](QWidget *parent, const LabelSpec &s) {
        auto *l = new TLabel(parent);
        l->setObjectName(s.name);
        l->setFont(s.font);
        l->setTextColour(s.colour);
        l->move(s.x, s.y);
        l->setText(QString::fromUtf8(s.text));
        if (s.place)
            l->setAccessibleDescription(QString::fromUtf8(s.place));
        this->*s.member = l;
    };
    const auto edit = [this](QWidget *parent, const EditSpec &s) {
        auto *e = new TEdit(parent);
        e->setObjectName(s.name);
        e->setGeometry(s.x, s.y, s.width, 21);
        e->setAccessibleName(QString::fromUtf8(s.accessibleName));
        this->*s.member = e;
    };
    const auto button = [this](QWidget *parent, const ButtonSpec &s) {
        auto *b = new TBitBtn(s.kind, parent);
        b->setObjectName(s.name);
        b->setGeometry(s.x, s.y, s.width, 25);
        b->setCaption(QString::fromUtf8(s.caption));
        if (s.accessibleName)
            b->setAccessibleName(QString::fromUtf8(s.accessibleName));
        this->*s.member = b;
        m_buttons.push_back(b);
    };
    const auto panel = [this](TPanel *TForm1::*member, const char *name, QRect place) {
        auto *p = new TPanel(m_client);
        p->setObjectName(name);
        p->setColour(Qt::black);
        p->setGeometry(place);
        this->*member = p;
        return p;
    };

    const LabelSpec bracketLabels[] = {
        {&TForm1::Label1, "Label1", 200, 72, courier(13), kLime, "", "1 раунд, пара 1, первый игрок"},
        {&TForm1::Label2, "Label2", 200, 96, courier(13), kLime, "", "1 раунд, пара 1, второй игрок"},
        {&TForm1::Label3, "Label3", 200, 192, courier(13), kLime, "", "1 раунд, пара 2, первый игрок"},
        {&TForm1::Label4, "Label4", 200, 216, courier(13), kLime, "", "1 раунд, пара 2, второй игрок"},
        {&TForm1::Label5, "Label5", 200, 312, courier(13), kLime, "", "1 раунд, пара 3, первый игрок"},
        {&TForm1::Label6, "Label6", 200, 336, courier(13), kLime, "", "1 раунд, пара 3, второй игрок"},
        {&TForm1::Label7, "Label7", 200, 424, courier(13), kLime, "", "1 раунд, пара 4, первый игрок"},
        {&TForm1::Label8, "Label8", 200, 448, courier(13), kLime, "", "1 раунд, пара 4, второй игрок"},
        {&TForm1::Label9, "Label9", 344, 80, courier(13), kLime, "", "2 раунд, пара 1, первый игрок"},
        {&TForm1::Label10, "Label10", 344, 208, courier(13), kLime, "", "2 раунд, пара 1, второй игрок"},
        {&TForm1::Label11, "Label11", 344, 320, courier(13), kLime, "", "2 раунд, пара 2, первый игрок"},
        {&TForm1::Label12, "Label12", 344, 432, courier(13), kLime, "", "2 раунд, пара 2, второй игрок"},
        {&TForm1::Label13, "Label13", 464, 128, courier(13), kLime, "", "Финалист 1"},
        {&TForm1::Label14, "Label14", 464, 352, courier(13), kLime, "", "Финалист 2"},
        {&TForm1::Label15, "Label15", 568, 216, msSansSerif(19, true), kRed, "", "Победитель турнира"},
        {&TForm1::Label28, "Label28", 496, 8, timesNewRoman(16), kLime, ""},
        {&TForm1::Label30, "Label30", 396, 472, timesNewRoman(16), kLime, ""},
        {&TForm1::Label31, "Label31", 184, 8, courierNew(11), kRed, kProductWebAddress},
    };
    for (const LabelSpec &s : bracketLabels)
        label(m_client, s);

    TPanel *left = panel(&TForm1::Panel1, "Panel1", QRect(0, 0, 169, 577));
    const LabelSpec leftLabels[] = {
        {&TForm1::Label16, "Label16", 16, 24, courier(12), kLime, "Ввести имя игроков:"},
        {&TForm1::Label17, "Label17", 8, 48, courierNew(13), kLime, "1."},
        {&TForm1::Label18, "Label18", 8, 72, courierNew(13), kLime, "2."},
        {&TForm1::Label19, "Label19", 8, 96, courierNew(13), kLime, "3."},
        {&TForm1::Label20, "Label20", 8, 120, courierNew(13), kLime, "4."},
        {&TForm1::Label21, "Label21", 8, 144, courierNew(13), kLime, "5."},
        {&TForm1::Label22, "Label22", 8, 168, courierNew(13), kLime, "6."},
        {&TForm1::Label23, "Label23", 8, 192, courierNew(13), kLime, "7."},
        {&TForm1::Label24, "Label24", 8, 216, courierNew(13), kLime, "8."},
        {&TForm1::Label25, "Label25", 64, 8, courierNew(12), kLime, "Опции"},
        {&TForm1::Label26, "Label26", 16, 296, courierNew(13), kLime, "Название турнира"},
        {&TForm1::Label29, "Label29", 16, 392, courierNew(13), kLime, "Взнос за участие:"},
    };
    for (const LabelSpec &s : leftLabels)
        label(left, s);
    const EditSpec nameFields[] = {
        {&TForm1::Edit15, "Edit15", 24, 48, 121, "Имя игрока 1"},
        {&TForm1::Edit16, "Edit16", 24, 72, 121, "Имя игрока 2"},
        {&TForm1::Edit17, "Edit17", 24, 96, 121, "Имя игрока 3"},
        {&TForm1::Edit18, "Edit18", 24, 120, 121, "Имя игрока 4"},
        {&TForm1::Edit19, "Edit19", 24, 144, 121, "Имя игрока 5"},
        {&TForm1::Edit20, "Edit20", 24, 168, 121, "Имя игрока 6"},
        {&TForm1::Edit21, "Edit21", 24, 192, 121, "Имя игрока 7"},
        {&TForm1::Edit22, "Edit22", 24, 216, 121, "Имя игрока 8"},
    };
    for (const EditSpec &s : nameFields)
        edit(left, s);
    button(left, {&TForm1::BitBtn1, "BitBtn1", bkOK, 16, 256, 129, "Внести в таблицу!"});
    // The two "OK"s apply what is typed above each.
    button(left, {&TForm1::BitBtn5, "BitBtn5", bkOK, 40, 352, 75, "OK", "OK: применить название турнира"});
    edit(left, {&TForm1::Edit23, "Edit23", 16, 320, 121, "Название турнира"});
    edit(left, {&TForm1::Edit24, "Edit24", 16, 416, 121, "Взнос за участие"});
    button(left, {&TForm1::BitBtn6, "BitBtn6", bkOK, 40, 448, 75, "OK", "OK: применить взнос"});
    button(left, {&TForm1::BitBtn7, "BitBtn7", bkClose, 8, 544, 145, "Выход"});

    TPanel *bottom = panel(&TForm1::Panel2, "Panel2", QRect(168, 496, 625, 81));
    button(bottom, {&TForm1::BitBtn2, "BitBtn2", bkAll, 8, 8, 113, "Итоги 1 раунда"});
    button(bottom, {&TForm1::BitBtn3, "BitBtn3", bkAll, 144, 8, 105, "Итоги 2 раунда"});
    button(bottom, {&TForm1::BitBtn4, "BitBtn4", bkIgnore, 384, 8, 217, "Итог Турнира"});

    const EditSpec scoreFields[] = {
        {&TForm1::Edit1, "Edit1", 200, 40, 41, "Счёт игрока 1 в 1 раунде"},
        {&TForm1::Edit2, "Edit2", 200, 120, 41, "Счёт игрока 2 в 1 раунде"},
        {&TForm1::Edit3, "Edit3", 200, 160, 41, "Счёт игрока 3 в 1 раунде"},
        {&TForm1::Edit4, "Edit4", 200, 240, 41, "Счёт игрока 4 в 1 раунде"},
        {&TForm1::Edit5, "Edit5", 200, 280, 41, "Счёт игрока 5 в 1 раунде"},
        {&TForm1::Edit6, "Edit6", 200, 360, 41, "Счёт игрока 6 в 1 раунде"},
        {&TForm1::Edit7, "Edit7", 200, 392, 41, "Счёт игрока 7 в 1 раунде"},
        {&TForm1::Edit8, "Edit8", 200, 472, 41, "Счёт игрока 8 в 1 раунде"},
        {&TForm1::Edit9, "Edit9", 344, 48, 41, "Счёт победителя 1 пары во 2 раунде"},
        {&TForm1::Edit10, "Edit10", 344, 176, 41, "Счёт победителя 2 пары во 2 раунде"},
        {&TForm1::Edit11, "Edit11", 344, 288, 41, "Счёт победителя 3 пары во 2 раунде"},
        {&TForm1::Edit12, "Edit12", 344, 400, 41, "Счёт победителя 4 пары во 2 раунде"},
        {&TForm1::Edit13, "Edit13", 464, 96, 41, "Счёт первого финалиста в финале"},
        {&TForm1::Edit14, "Edit14", 464, 320, 41, "Счёт второго финалиста в финале"},
    };
    for (const EditSpec &s : scoreFields)
        edit(m_client, s);
}

void TForm1::setTabSequence()
{
    // A panel stands in the window's sequence for its own controls.
    QWidget *const sequence[] = {
        Edit15, Edit16,  Edit17,  Edit18,  Edit19,  Edit20,  Edit21, Edit22, BitBtn1, BitBtn5, Edit23,
        Edit24, BitBtn6, BitBtn7, BitBtn2, BitBtn3, BitBtn4, Edit1,  Edit2,  Edit3,   Edit4,   Edit5,
        Edit6,  Edit7,   Edit8,   Edit9,   Edit10,  Edit11,  Edit12, Edit13, Edit14,
    };
    for (std::size_t i = 1; i < std::size(sequence); ++i)
        QWidget::setTabOrder(sequence[i - 1], sequence[i]);
}

// ---------------------------------------------------------------- slots

namespace {

// Every input field with the input slot it edits.
template <typename Visit>
void forEachInput(TForm1 &f, Visit visit)
{
    const std::array<TEdit *, 8> names = {f.Edit15, f.Edit16, f.Edit17, f.Edit18,
                                          f.Edit19, f.Edit20, f.Edit21, f.Edit22};
    const std::array<TEdit *, 8> roundOne = {f.Edit1, f.Edit2, f.Edit3, f.Edit4,
                                             f.Edit5, f.Edit6, f.Edit7, f.Edit8};
    const std::array<TEdit *, 4> roundTwo = {f.Edit9, f.Edit10, f.Edit11, f.Edit12};
    for (std::size_t k = 0; k < names.size(); ++k) {
        visit(names[k], f.Bracket.EntryName[k]);
        visit(roundOne[k], f.Bracket.RoundOneScore[k]);
    }
    for (std::size_t k = 0; k < roundTwo.size(); ++k)
        visit(roundTwo[k], f.Bracket.RoundTwoScore[k]);
    visit(f.Edit13, f.Bracket.FinalScore[0]);
    visit(f.Edit14, f.Bracket.FinalScore[1]);
    visit(f.Edit23, f.Bracket.TournamentName);
    visit(f.Edit24, f.Bracket.EntryFee);
}

}  // namespace

void TForm1::copyFieldsToSlots()
{
    forEachInput(*this, [](const TEdit *e, std::string &slot) { slot = toSlot(e); });
}

void TForm1::showInputSlots()
{
    forEachInput(*this, [](TEdit *e, const std::string &slot) { e->setText(fromSlot(slot)); });
}

void TForm1::showSlots()
{
    const std::array<TLabel *, 8> table = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8};
    const std::array<TLabel *, 4> winners = {Label9, Label10, Label11, Label12};
    const std::array<TEdit *, 8> roundOne = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
    const std::array<TEdit *, 4> roundTwo = {Edit9, Edit10, Edit11, Edit12};
    for (std::size_t k = 0; k < table.size(); ++k) {
        table[k]->setText(fromSlot(Bracket.TableName[k]));
        describeScoreField(roundOne[k], Bracket.TableName[k]);
    }
    for (std::size_t k = 0; k < winners.size(); ++k) {
        winners[k]->setText(fromSlot(Bracket.RoundOneWinner[k]));
        describeScoreField(roundTwo[k], Bracket.RoundOneWinner[k]);
    }
    describeScoreField(Edit13, Bracket.Finalist[0]);
    describeScoreField(Edit14, Bracket.Finalist[1]);
    Label13->setText(fromSlot(Bracket.Finalist[0]));
    Label14->setText(fromSlot(Bracket.Finalist[1]));
    Label15->setText(fromSlot(Bracket.Champion));
    Label28->setText(fromSlot(Bracket.TitleLine));
    // The fee stands inside the program's sentence: set apart, so that it
    // cannot turn the words after it round. The slot keeps it as typed.
    Label30->setText(
        withUserTextIsolated(fromSlot(Bracket.FeeLine), kFeeSentence.before, kFeeSentence.after));
    setWindowTitle(captionForWindowSystem(fromSlot(Bracket.WindowCaption)));
    clearEmptyTitle(this);
}

// ---------------------------------------------------------------- keyboard

void TForm1::focusMoved(QWidget *now)
{
    // Focus leaving the window (to a box, another window, nowhere) changes
    // nothing here; it comes back to where it was. So does the menu bar's:
    // it only borrows the keyboard while the menus are used.
    if (now && now->window() == this && now != MainMenu1)
        setActiveButtons(qobject_cast<TBitBtn *>(now));
}

void TForm1::setActiveButtons(const TBitBtn *focusedButton)
{
    // On a button only that button is active; anywhere else the default
    // buttons are.
    for (TBitBtn *b : m_buttons)
        b->setActive(focusedButton ? b == focusedButton : b->isDefaultKind());
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        nameTaskBarEntry(this, QStringLiteral("Vantrel"));
    // A desktop announces new fonts as a theme change, which reaches no
    // widget's font: the menu bar takes the desktop's menu font again.
    if ((event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationFontChange) && MainMenu1)
        MainMenu1->setFont(QApplication::font(MainMenu1));
    return QMainWindow::event(event);
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto held = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (enter && !held) {
        // Fields and buttons pass Enter on to here: it presses the first
        // active button in creation order.
        const auto first =
            std::find_if(m_buttons.begin(), m_buttons.end(), [](const TBitBtn *b) { return b->isActive(); });
        if (first != m_buttons.end())
            (*first)->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
