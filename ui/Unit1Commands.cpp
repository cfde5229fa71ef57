// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The main window's commands: the menu that offers some of them, which
// button or item runs which handler, and the handlers. Each command runs
// through the shell's runCommand, so nothing it throws reaches Qt.
#include "ui/Unit1.h"

#include "shell/text/BidiText.h"
#include "shell/commands/CommandBoundary.h"
#include "shell/lifetime/ExitNow.h"
#include "shell/lifetime/Lifetime.h"
#include "shell/boxes/MessageBoxes.h"
#include "ui/Announcer.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <functional>
#include <string>

namespace {

const char *const kHelpText = "В Бета Версии Помощи нет. А она и не нужена! :)";

}  // namespace

void TForm1::createMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    // The menu belongs in the window, between the caption and the table,
    // also on desktops that offer a global menu. The program says so twice:
    // Qt::AA_DontUseNativeMenuBar, set before the application exists, keeps
    // Qt from asking the session bus for a global menu at all when the bar
    // is made (a round trip at every start); this call keeps the bar in the
    // window wherever the attribute is not set, as in the window's tests.
    MainMenu1->setNativeMenuBar(false);
    setMenuBar(MainMenu1);

    // No caption carries an "&", so no item has a mnemonic.
    const auto menu = [this](QMenu *TForm1::*member, const char *name, const char *title) {
        auto *m = new QMenu(QString::fromUtf8(title), MainMenu1);
        m->setObjectName(name);
        MainMenu1->addMenu(m);
        this->*member = m;
        return m;
    };
    const auto item = [this](QMenu *holder, QAction *TForm1::*member, const char *name, const char *caption,
                             const QKeySequence &shortcut) {
        auto *a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(name);
        a->setMenuRole(QAction::NoRole);
        if (!shortcut.isEmpty()) {
            // Matched by the key through Qt's shortcut map (a Cyrillic layout
            // still finds the Latin N), in whichever window of the program
            // has the focus; a modal box blocks the main window and so them.
            a->setShortcut(shortcut);
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        holder->addAction(a);
        this->*member = a;
        return a;
    };

    QMenu *file = menu(&TForm1::N1, "N1", "Файл");
    item(file, &TForm1::N2, "N2", "Новый турнир", QKeySequence(Qt::CTRL | Qt::Key_N));
    item(file, &TForm1::N4, "N4", "Выход", {});
    QMenu *about = menu(&TForm1::N5, "N5", "О программе...");
    item(about, &TForm1::N6, "N6", "помощь", QKeySequence(Qt::Key_F1));
    item(about, &TForm1::N7, "N7", "О программе...", {});
}

void TForm1::connectCommands()
{
    connect(BitBtn1, &QAbstractButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QAbstractButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QAbstractButton::clicked, this, &TForm1::BitBtn3Click);
    connect(BitBtn4, &QAbstractButton::clicked, this, &TForm1::BitBtn4Click);
    connect(BitBtn5, &QAbstractButton::clicked, this, &TForm1::BitBtn5Click);
    connect(BitBtn6, &QAbstractButton::clicked, this, &TForm1::BitBtn6Click);
    // BitBtn7 is a bkClose button: it closes the window by itself, the
    // ordinary end, and has no handler.
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(N6, &QAction::triggered, this, &TForm1::N6Click);
    connect(N7, &QAction::triggered, this, &TForm1::N7Click);
    // The table read back: not in the menu, so that nothing is added to see.
    // A window shortcut works from every control of the window, and not
    // while a box is open over it.
    auto *readBack = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    readBack->setObjectName("ReadTable");
    readBack->setContext(Qt::WindowShortcut);
    readBack->setAutoRepeat(false);
    connect(readBack, &QShortcut::activated, this, &TForm1::readTable);
}

// The fields' texts go into the input slots first, so the operation reads
// them as they stand; the slots show afterwards, also after a failure. The
// outcome is said last, after the error box of a failure has closed.
void TForm1::runOperation(const std::function<void()> &operation, Announced outcome)
{
    bool completed = false;
    runCommand(
        [&] {
            copyFieldsToSlots();
            operation();
            completed = true;
        },
        [this] { showSlots(); });
    announce(outcome, completed);
}

void TForm1::announce(Announced command, bool completed)
{
    runCommand([&] {
        const QString sentence = announcement(command, completed, Bracket, m_records);
        if (!sentence.isEmpty())
            m_announcer->announce(sentence);
    });
}

void TForm1::BitBtn1Click()
{
    runOperation([this] { Bracket.EnterNames(); }, Announced::EnterNames);
}
void TForm1::BitBtn2Click()
{
    runOperation([this] { Bracket.DecideRoundOne(&m_records); }, Announced::DecideRoundOne);
}
void TForm1::BitBtn3Click()
{
    runOperation([this] { Bracket.DecideRoundTwo(&m_records); }, Announced::DecideRoundTwo);
}
void TForm1::BitBtn5Click()
{
    runOperation([this] { Bracket.ApplyTournamentName(); }, Announced::ApplyTournamentName);
}
void TForm1::BitBtn6Click()
{
    runOperation([this] { Bracket.ApplyEntryFee(); }, Announced::ApplyEntryFee);
}

void TForm1::BitBtn4Click()
{
    runOperation(
        [this] {
            const std::string congratulation = Bracket.DecideFinal(&m_records);
            showSlots();  // the champion stands in the table while the box is open
            ShowInfoBox(withUserTextIsolated(QString::fromStdString(congratulation), kCongratulation.before,
                                             kCongratulation.after));
        },
        Announced::DecideFinal);
}

void TForm1::N2Click()
{
    runCommand(
        [this] {
            copyFieldsToSlots();
            Bracket.NewTournament(&m_records);
        },
        [this] {
            showInputSlots();
            showSlots();
        });
    announce(Announced::NewTournament, true);
}

void TForm1::readTable() { announce(Announced::ReadTable, true); }

void TForm1::N4Click()
{
    runCommand([] { ExitNow(); });
}

void TForm1::N6Click()
{
    runCommand([] { ShowInfoBox(QString::fromUtf8(kHelpText)); });
}

void TForm1::N7Click()
{
    runCommand([] { ShowAboutWindow(); });
}
