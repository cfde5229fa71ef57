// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The program's lifetime: the main window whose closing ends it, and its
// ordinary end.
#include "shell/lifetime/Lifetime.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

QPointer<QWidget> g_mainWindow;

class MainWindowWatcher : public QObject {
public:
    explicit MainWindowWatcher(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != m_window)
            return false;
        if (e->type() == QEvent::Close) {
            // The window may still refuse; look once its close has run, and
            // let the events already queued go first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_window && !m_window->isVisible())
                        QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        } else if (e->type() == QEvent::WindowStateChange) {
            followMinimised();
        }
        return false;
    }

private:
    // The program is minimised as a whole: its other windows go while the
    // main window is minimised and come back as they were.
    void followMinimised()
    {
        if (m_window->isMinimized()) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w == m_window || !w->isVisible() || w->windowModality() != Qt::NonModal)
                    continue;
                m_hidden << w;
                w->hide();
            }
        } else {
            const auto hidden = std::exchange(m_hidden, {});
            for (const QPointer<QWidget> &w : hidden)
                if (w)
                    w->show();
        }
    }

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_hidden;
};

}  // namespace

void setMainWindow(QWidget *window)
{
    g_mainWindow = window;
    if (!window)
        return;
    // Only the main window's closing ends the program, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);
    window->installEventFilter(new MainWindowWatcher(window));
}

QWidget *mainWindow() { return g_mainWindow.data(); }

void CloseMainWindow()
{
    if (g_mainWindow)
        g_mainWindow->close();
}

void showMainWindow(QWidget *window)
{
    window->show();
    if (!window->isMinimized())
        window->activateWindow();
}
