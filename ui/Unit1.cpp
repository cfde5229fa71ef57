#include "ui/Unit1.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("Form1");
    setWindowTitle(QString::fromStdString(Bracket.WindowCaption));
}
