// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Where the program's windows and boxes go on a screen.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// The top-left corner that centres a window of `outer` size (frame included)
// on `screen`: half the room left over on each axis, rounded toward zero and
// never less than none, so a window larger than the screen starts at its
// top-left corner.
QPoint centredPlace(const QRect &screen, const QSize &outer);

// The available area of `screen` (in units) that lies surely on it in
// device pixels: at a fractional scale a length in units is rounded from
// the device's, and a box as wide as the rounded length could end a pixel
// past the screen (800 pixels at 3 are 267 units, which are 801 pixels).
QRect deviceSafeArea(const QRect &screen, const QRect &available, qreal scale);
QRect deviceSafeArea(const QScreen *screen);

// The screen a window is on, or the primary screen.
QScreen *screenOf(QWidget *window);

// The most a box's client area may take of a screen whose available area
// (the screen without the desktop's panels and docks) is `available`, for a
// window manager's `frame` round it: that area less the frame, no more.
QRect boxArea(const QRect &available, const QMargins &frame);

// The frame the window manager puts round `window`: its own once it has one,
// before that the frame of `owner`'s window (the same desktop draws both),
// and none without a window manager.
QMargins expectedFrame(const QWidget *window, const QWidget *owner);

// `place` moved as little as it takes for a window of `outer` size to lie
// inside `area`; one larger than the area keeps to its top-left corner.
QPoint keptInside(const QRect &area, const QPoint &place, const QSize &outer);

// The same at a scale of `scale` device pixels to the unit, on a screen
// whose geometry is `screen` (in units, as the area): the window system
// keeps the frame in device pixels, and a place or size in units rounds to
// them. The frame is kept inside the fewest device pixels that round to the
// area, so that no rounding puts its last pixel off the screen.
QPoint keptInside(const QRect &screen, const QRect &area, const QPoint &place, const QSize &outer,
                  qreal scale);
