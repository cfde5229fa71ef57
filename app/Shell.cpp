// Placeholder shell until the real one lands.
#include "app/Shell.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <exception>

static QPointer<QWidget> g_mainWindow;

void ShowInfoBox(const QString &text) { QMessageBox::information(nullptr, "Vantrel", text); }
void ShowError(const QString &message) { QMessageBox::critical(nullptr, "Vantrel", message); }

void runCommand(const std::function<void()> &command, const std::function<void()> &show) noexcept
{
    try {
        command();
    } catch (const std::exception &e) {
        if (show) show();
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    if (show) show();
}

void setMainWindow(QWidget *window) { g_mainWindow = window; }
void CloseMainWindow() { if (g_mainWindow) g_mainWindow->close(); }
void ExitNow() { std::_Exit(0); }
