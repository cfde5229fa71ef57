// The program's entry: creates the main window, then the about window, and
// runs the event loop.
#include "app/Shell.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vantrel");
    Form1 = new TForm1;
    setMainWindow(Form1);
    AboutBox = new TAboutBox(Form1);
    Form1->show();
    const int code = QApplication::exec();
    delete AboutBox;
    delete Form1;
    return code;
}
