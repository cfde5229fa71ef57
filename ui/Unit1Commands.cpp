// The main window's menu and the commands behind its items. Each command
// runs through the shell's runCommand, so nothing it throws reaches Qt.
#include "ui/Unit1.h"

#include "shell/CommandBoundary.h"
#include "shell/Lifetime.h"
#include "shell/MessageBoxes.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

const char *const kHelpText = "В Бета Версии Помощи нет. А она и не нужена! :)";

}  // namespace

void TForm1::createMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    // The menu belongs in the window, between the caption and the table,
    // also on desktops that offer a global menu.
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

    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(N6, &QAction::triggered, this, &TForm1::N6Click);
    connect(N7, &QAction::triggered, this, &TForm1::N7Click);
}

void TForm1::N2Click()
{
    runCommand(
        [this] {
            copyFieldsToSlots();
            Bracket.NewTournament();
        },
        [this] {
            showInputSlots();
            showSlots();
        });
}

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
