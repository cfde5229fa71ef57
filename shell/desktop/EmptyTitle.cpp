// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The program's X11 code: an empty caption that stays empty, a window
// without a task-bar entry of its own, and the entry's name.
#include "shell/desktop/EmptyTitle.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>

#if QT_CONFIG(xcb)
namespace {

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void *)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace
#endif

void clearEmptyTitle(QWidget *window)
{
#if QT_CONFIG(xcb)
    if (!window || !window->windowTitle().isEmpty() || !window->testAttribute(Qt::WA_WState_Created))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    // The offscreen platform offers the X11 interface too, without a
    // connection when there is no display.
    xcb_connection_t *c = x11->connection();
    if (!c)
        return;
    const auto atom = [c](const char *name) { return internAtom(c, name); };
    const xcb_atom_t netName = atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    if (netName == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    // WM_NAME already holds the empty title; only the name a window manager
    // prefers got the application name.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), netName, utf8, 8, 0,
                        nullptr);
    xcb_flush(c);
#else
    Q_UNUSED(window);
#endif
}

void skipTaskBar(QWidget *window)
{
#if QT_CONFIG(xcb)
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers as X11 too, without a connection.
    if (!window || !x11 || !x11->connection() || window->isVisible()
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    xcb_connection_t *c = x11->connection();
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    // Before mapping the state is the window's own property; Qt adds its own
    // states to it when it maps the window and keeps this one.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), state, XCB_ATOM_ATOM, 32, 1,
                        &skip);
    xcb_flush(c);
#else
    Q_UNUSED(window);
#endif
}

void nameTaskBarEntry(QWidget *window, const QString &name)
{
    if (!window)
        return;
    window->setWindowIconText(name);
#if QT_CONFIG(xcb)
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb")
        || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const QByteArray latin1 = name.toLatin1();
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, uint32_t(latin1.size()),
                        latin1.constData());
    xcb_flush(x11->connection());
#endif
}
