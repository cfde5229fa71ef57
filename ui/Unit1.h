// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The main window: the input fields feed the tournament table (TBracket),
// each command runs one of its operations through the shell's runCommand,
// and the labels show the table's display slots.
//
// Data flow of a command: copyFieldsToSlots() puts every field's text into
// its input slot, the operation writes display slots, and showSlots() puts
// them into the labels and the caption. A score that does not convert ends
// the operation with EConvertError; runCommand catches it, runs showSlots()
// all the same, so the slots written before the failure show, and then puts
// the message in the error box.
//
// After a command the announcer (TAnnouncer) tells a screen reader its
// outcome in one sentence (Announcements.cpp), once the error box, if any,
// is closed: from the table and from the record of how each round went
// (RoundRecords), which the deciding operations write as they run.
//
// Unit1.cpp builds the window, its slots' display and its keyboard;
// Unit1Commands.cpp has the menu and every command handler. The window's
// size follows its direct children (FitToChildren).

#include "core/Bracket.h"
#include "core/RoundRecords.h"
#include "ui/Announcements.h"
#include "ui/BitBtn.h"
#include "ui/Controls.h"
#include "ui/Edit.h"

#include <QMainWindow>

class FitToChildren;
class KeptOnScreen;
class TAnnouncer;
class QAction;
class QMenu;
class QMenuBar;

#include <functional>
#include <memory>
#include <vector>

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    // Starts measuring the labels that start empty in faces nothing else
    // draws with at start (measureEmptyLabelsAside), so that the window
    // built later keeps none of those faces open. Call before the window.
    static void measureLabelsEmptyAtStart();
    ~TForm1() override;

    TBracket Bracket;
    // How each round was last decided, beside the table: the deciding
    // commands write it, the announcements read it, a new tournament
    // empties it.
    const RoundRecords &records() const { return m_records; }

    // Controls of the window, in creation order.
    TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    TLabel *Label9, *Label10, *Label11, *Label12, *Label13, *Label14, *Label15;
    TLabel *Label28, *Label30, *Label31;
    TPanel *Panel1;
    // Controls of the left panel.
    TLabel *Label16, *Label17, *Label18, *Label19, *Label20, *Label21, *Label22, *Label23, *Label24;
    TLabel *Label25, *Label26, *Label29;
    TEdit *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20, *Edit21, *Edit22;
    TBitBtn *BitBtn1, *BitBtn5;
    TEdit *Edit23, *Edit24;
    TBitBtn *BitBtn6, *BitBtn7;
    TPanel *Panel2;
    // Controls of the bottom panel.
    TBitBtn *BitBtn2, *BitBtn3, *BitBtn4;
    // Score fields of the window.
    TEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    TEdit *Edit9, *Edit10, *Edit11, *Edit12, *Edit13, *Edit14;
    // The menu bar: N1 "Файл" holds N2 and N4, N5 "О программе..." holds N6
    // and N7. The shortcuts of N2 (Ctrl+N) and N6 (F1) work in every window
    // of the program while no modal box is open.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *N1;
    QAction *N2, *N4;
    QMenu *N5;
    QAction *N6, *N7;

    // Command handlers, all in Unit1Commands.cpp. BitBtn7, a bkClose button,
    // closes the window by itself and has none.
    void BitBtn1Click();  // EnterNames
    void BitBtn2Click();  // DecideRoundOne
    void BitBtn3Click();  // DecideRoundTwo
    void BitBtn4Click();  // DecideFinal, then the congratulation box
    void BitBtn5Click();  // ApplyTournamentName
    void BitBtn6Click();  // ApplyEntryFee
    void N2Click();  // NewTournament; the fields show the emptied slots
    void N4Click();  // the immediate exit
    void N6Click();  // the help message
    void N7Click();  // the about window, modeless
    // Ctrl+I, ours: the tournament so far, said to a screen reader; changes
    // nothing and shows nothing.
    void readTable();

    // Every input slot takes its field's text as it stands.
    void copyFieldsToSlots();
    // Every display slot shows in its label, WindowCaption as the caption.
    void showSlots();
    // Every input field shows its input slot (after NewTournament).
    void showInputSlots();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createControls();
    void createMenu();
    void setTabSequence();
    void connectCommands();
    // Runs one operation of the table, then says how it ended.
    void runOperation(const std::function<void()> &operation, Announced outcome);
    void announce(Announced command, bool completed);
    void focusMoved(QWidget *now);
    void setActiveButtons(const TBitBtn *focusedButton);

    RoundRecords m_records;
    QWidget *m_client = nullptr;
    TAnnouncer *m_announcer = nullptr;
    std::vector<TBitBtn *> m_buttons;  // in the window's creation order
    std::unique_ptr<FitToChildren> m_fitToChildren;
    KeptOnScreen *m_keptOnScreen = nullptr;
};

// The main window under the name the program reaches it by. The shell keeps
// the one record of which window is the main one (setMainWindow); Form1
// reads and sets that record, so that the two can never disagree.
class TForm1Instance {
public:
    // Makes `form` the main window (null: none).
    TForm1Instance &operator=(TForm1 *form);
    // The main window while it is a TForm1, else null.
    operator TForm1 *() const;
    TForm1 *operator->() const { return *this; }
};

extern TForm1Instance Form1;
