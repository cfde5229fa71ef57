// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/desktop/KeptOnScreen.h"

#include "shell/boxes/ScreenPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

KeptOnScreen::KeptOnScreen(QWidget *window, QPoint place, std::function<void()> rescale)
    : QObject(window), m_window(window), m_wanted(place), m_rescale(std::move(rescale))
{
    m_window->installEventFilter(this);
    followScreen();
    keep();
}

void KeptOnScreen::keep()
{
    QScreen *screen = screenOf(m_window);
    if (!screen || m_placing)
        return;
    m_placing = true;
    // Before the window manager has framed the window its frame is not
    // known; it is placed again once framed (the Move that follows).
    const QRect frame = frameNow();
    if (const QWindow *own = m_window->windowHandle())
        m_frame = own->frameMargins();
    m_placedAt = keptInside(screen->geometry(), screen->availableGeometry(), m_wanted, frame.size(),
                            screen->devicePixelRatio());
    if (m_placedAt != frame.topLeft()) {
        if (QWindow *own = m_window->windowHandle())
            own->setFramePosition(m_placedAt);
        else
            m_window->move(m_placedAt);
    }
    m_placing = false;
}

QRect KeptOnScreen::frameNow() const
{
    // Between screens of different scales the widget's idea of its place
    // lags behind; the native window's, in the new screen's units, does not.
    if (const QWindow *own = m_window->windowHandle())
        return own->frameGeometry();
    return m_window->frameGeometry();
}

bool KeptOnScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
        keep();
        break;
    case QEvent::Move: {
        if (m_placing || !m_window->isVisible())
            break;
        // A frame put round the window (or changed) moves it too, and is
        // the moment to place it again, by its frame. Any other move but
        // ours is the user's (or the window manager's): where the window
        // now wants to be, even partly off the screen.
        const QMargins frame =
            m_window->windowHandle() ? m_window->windowHandle()->frameMargins() : QMargins();
        if (frame != m_frame) {
            keep();
        } else if (const QPoint now = frameNow().topLeft(); now != m_placedAt) {
            m_wanted = now;
        }
        break;
    }
    case QEvent::ScreenChangeInternal: {
        // Taken to another screen by the user: where it is now is where it
        // wants to be, read again in that screen's units. Left where it was
        // when its screen gave way to another (a monitor redefined).
        const QPoint now = frameNow().topLeft();
        if (now != m_placedAt)
            m_wanted = now;
        screenChanged();
    } break;
    default:
        break;
    }
    return false;
}

void KeptOnScreen::followScreen()
{
    for (const QMetaObject::Connection &c : std::as_const(m_screenSignals))
        disconnect(c);
    m_screenSignals.clear();
    m_screen = screenOf(m_window);
    if (!m_screen)
        return;
    m_scale = m_screen->devicePixelRatio();
    const auto changed = [this] { screenChanged(); };
    m_screenSignals << connect(m_screen, &QScreen::geometryChanged, this, changed)
                    << connect(m_screen, &QScreen::availableGeometryChanged, this, changed)
                    << connect(m_screen, &QScreen::logicalDotsPerInchChanged, this, changed)
                    << connect(m_screen, &QScreen::physicalDotsPerInchChanged, this, changed);
}

void KeptOnScreen::screenChanged()
{
    const qreal before = m_scale;
    followScreen();
    if (m_screen && m_scale != before && m_rescale)
        m_rescale();
    keep();
}
