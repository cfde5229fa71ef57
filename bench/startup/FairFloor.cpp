// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The fair floor for start-up time and memory: the least any Qt Widgets
// program that looks like ours must do before its first paint. A main
// window with the same client size on black, the same menu bar with its two
// menus and four items in the desktop's font, as the program's, and one line
// of Cyrillic text in Liberation Sans at the size the window's own text uses;
// unlike the empty window, it sets up fontconfig and loads its faces, as
// every program that shows text does.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

class TextLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setPen(QColor(0, 255, 0));
        p.drawText(QRect(16, 24, width() - 32, 20), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Ввести имя игроков:"));
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);

    // The text's face on the client area only: the menu bar beside it keeps
    // the desktop's font, as the program's does.
    auto *client = new TextLine(&window);
    client->setFont(font);
    client->setAttribute(Qt::WA_OpaquePaintEvent);
    client->setFixedSize(793, 577);
    window.setCentralWidget(client);

    QMenuBar *bar = window.menuBar();
    bar->setNativeMenuBar(false);
    QMenu *file = bar->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Новый турнир"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    file->addAction(QStringLiteral("Выход"));
    QMenu *about = bar->addMenu(QStringLiteral("О программе..."));
    about->addAction(QStringLiteral("помощь"))->setShortcut(QKeySequence(Qt::Key_F1));
    about->addAction(QStringLiteral("О программе..."));

    window.show();
    return QApplication::exec();
}
