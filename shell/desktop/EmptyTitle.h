// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

// Qt's platform layer titles a window whose title is empty with the
// application name; on X11 this takes that name off again, so that an empty
// caption shows as one. Call it after setting the empty title.
void clearEmptyTitle(QWidget *window);

// On X11, asks the window manager to give `window` no task-bar entry of its
// own (_NET_WM_STATE_SKIP_TASKBAR), without making it transient for another
// window, which a window manager would keep below it. Call it before each
// showing: a window manager drops the state of a window that is hidden.
void skipTaskBar(QWidget *window);

// Names the window's task-bar entry `name`, whatever its caption: the icon
// name a task bar or an iconified window shows, in both the newer property
// (_NET_WM_ICON_NAME, through Qt) and the older one (WM_ICON_NAME) that Qt
// leaves unset, once the native window exists (call it again when shown).
// `name` is Latin-1.
void nameTaskBarEntry(QWidget *window, const QString &name);
