// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// Shows the main window with a whole tournament filled in, for the picture
// in the README. Everything goes through the real commands but the final,
// which is decided on the table directly: the command's congratulation box
// would wait for an answer.

#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vantrel");
    TForm1 form;
    Form1 = &form;

    const char *const names[] = {"Иванов",   "Петров", "Сидоров",  "Кузнецов",
                                 "Смирнова", "Волков", "Лебедева", "Морозов"};
    TEdit *const nameFields[] = {form.Edit15, form.Edit16, form.Edit17, form.Edit18,
                                 form.Edit19, form.Edit20, form.Edit21, form.Edit22};
    for (int k = 0; k < 8; ++k)
        nameFields[k]->setText(QString::fromUtf8(names[k]));
    const char *const scores[] = {"3", "1", "2", "2", "0", "4", "5", "2",  // round one
                                  "2", "3", "1", "0",  // round two
                                  "5", "3"};  // final
    TEdit *const scoreFields[] = {form.Edit1,  form.Edit2,  form.Edit3,  form.Edit4, form.Edit5,
                                  form.Edit6,  form.Edit7,  form.Edit8,  form.Edit9, form.Edit10,
                                  form.Edit11, form.Edit12, form.Edit13, form.Edit14};
    for (int k = 0; k < 14; ++k)
        scoreFields[k]->setText(scores[k]);
    form.Edit23->setText("Весенний кубок");
    form.Edit24->setText("500 руб. ");

    form.BitBtn1Click();
    form.BitBtn5Click();
    form.BitBtn6Click();
    form.BitBtn2Click();
    form.BitBtn3Click();  // also takes the final scores from their fields
    (void)form.Bracket.DecideFinal();
    form.showSlots();

    form.show();
    form.BitBtn4->setFocus(Qt::MouseFocusReason);
    return QApplication::exec();
}
