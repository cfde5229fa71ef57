/*
 * Centres a window's outer size on a screen, and picks that screen.
 */
#include "shell/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint centredPlace(const QRect &screen, const QSize &outer)
{
    // Integer division rounds toward zero, also for a negative leftover.
    const int left = std::max(0, (screen.width() - outer.width()) / 2);
    const int top = std::max(0, (screen.height() - outer.height()) / 2);
    // Screens share one desktop: on a 1000-wide screen starting at x 1920, a 400-wide window goes
    // to 2220.
    return screen.topLeft() + QPoint(left, top);
}

QScreen *screenOf(QWidget *window)
{
    if (window && window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}
