// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/FitToChildren.h"

#include "ui/WindowLimit.h"

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

FitToChildren::FitToChildren(QWidget *window, QWidget *client) : m_window(window), m_client(client)
{
    m_window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    for (QObject *child : m_client->children())
        if (child->isWidgetType())
            child->installEventFilter(this);
    m_window->installEventFilter(this);  // fits once when shown, see eventFilter()
    fit();
}

bool FitToChildren::eventFilter(QObject *watched, QEvent *event)
{
    // While the window is being shown, its controls report their pending
    // moves, sizes and showing one by one; the window fits itself once to
    // all of them when its own showing is reported, after theirs.
    if (watched == m_window) {
        if (event->type() == QEvent::Show)
            fit();
        return false;
    }
    const QWindow *own = m_window->windowHandle();
    if (own && !own->isVisible() && m_window->isVisible())
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched->parent() == m_client)
            fit();
        break;
    default:
        break;
    }
    return false;
}

void FitToChildren::fit()
{
    if (m_fitting)
        return;
    m_fitting = true;
    QRect bounds;
    QList<QWidget *> children;
    for (QObject *o : m_client->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isHidden()) {
            children.append(w);
            bounds |= w->geometry();
        }
    // Children that start right of or below the corner move up to it.
    if (!bounds.isNull() && bounds.topLeft() != QPoint(0, 0)) {
        const QPoint shift = -bounds.topLeft();
        for (QWidget *w : children)
            w->move(w->pos() + shift);
        bounds.translate(shift);
    }
    const QSize limit = largestClientSize(m_window);
    m_client->setFixedSize(std::min(bounds.width(), limit.width()),
                           std::min(bounds.height(), limit.height()));
    if (QLayout *l = m_window->layout())
        l->activate();
    m_fitting = false;
}

void FitToChildren::fitAgain()
{
    m_window->setMinimumSize(0, 0);
    m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_client->setMinimumSize(0, 0);
    m_client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    fit();
    // The native window kept its size in device pixels: the same size in
    // the new units.
    if (QWindow *own = m_window->windowHandle(); own && own->size() != m_window->size())
        own->resize(m_window->size());
}

QSize largestClientSize(const QWidget *window)
{
    // A window manager keeps a part of a window on the screen in proportion
    // to its width (openbox a tenth: a window 32767 pixels wide went to
    // x = -1994 on a 1280 screen and stayed there), which puts the left part
    // with the fields and buttons out of reach. No label is read across more
    // than a few screens anyway.
    constexpr int kScreensWide = 8;
    const QScreen *s = window->screen();
    const qreal dpr = s ? s->devicePixelRatio() : 1.0;
    const int x11 = int(kX11WindowLimit / std::max<qreal>(dpr, 1.0));
    const int screens = s ? kScreensWide * s->availableGeometry().width() : x11;
    return {std::min(x11, std::max(screens, 1)), x11};
}
