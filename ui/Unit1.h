#pragma once
// The main window: the input fields feed the tournament table (TBracket),
// each command runs one of its operations through the shell's runCommand,
// and the labels show the table's display slots.

#include "core/Bracket.h"

#include <QMainWindow>

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    TBracket Bracket;
};

extern TForm1 *Form1;
