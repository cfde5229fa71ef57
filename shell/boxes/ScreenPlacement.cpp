// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/boxes/ScreenPlacement.h"

#include "shell/text/Rounding.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QPoint centredPlace(const QRect &screen, const QSize &outer)
{
    // Integer division rounds toward zero, also for a negative leftover.
    const int left = std::max(0, (screen.width() - outer.width()) / 2);
    const int top = std::max(0, (screen.height() - outer.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

namespace {

// The fewest device pixels that round to `units` at `scale`.
int fewestDevicePixels(int units, qreal scale) { return int(roundedUp((units - 0.5) * scale)); }

}  // namespace

QRect deviceSafeArea(const QRect &screen, const QRect &available, qreal scale)
{
    if (scale <= 0 || scale == 1)
        return available;
    // The area's far edges in device pixels, then back in whole units that
    // fit inside, with a unit to spare for a box's own rounding.
    const auto safe = [scale](int origin, int start, int length) {
        const int deviceEnd = qRound((start - origin) * scale) + fewestDevicePixels(length, scale);
        const int unitsEnd = origin + int(roundedDown(deviceEnd / scale));
        return std::max(1, std::min(length, unitsEnd - start - (roundedDown(scale) == scale ? 0 : 1)));
    };
    return {available.left(), available.top(), safe(screen.left(), available.left(), available.width()),
            safe(screen.top(), available.top(), available.height())};
}

QRect deviceSafeArea(const QScreen *screen)
{
    return deviceSafeArea(screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio());
}

QScreen *screenOf(QWidget *window)
{
    if (window && window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

QRect boxArea(const QRect &available, const QMargins &frame) { return available.marginsRemoved(frame); }

QMargins expectedFrame(const QWidget *window, const QWidget *owner)
{
    if (const QWindow *own = window ? window->windowHandle() : nullptr; own && !own->frameMargins().isNull())
        return own->frameMargins();
    if (const QWindow *other = owner ? owner->window()->windowHandle() : nullptr)
        return other->frameMargins();
    return {};
}

QPoint keptInside(const QRect &area, const QPoint &place, const QSize &outer)
{
    const int x = std::max(area.left(), std::min(place.x(), area.left() + area.width() - outer.width()));
    const int y = std::max(area.top(), std::min(place.y(), area.top() + area.height() - outer.height()));
    return {x, y};
}

QPoint keptInside(const QRect &screen, const QRect &area, const QPoint &place, const QSize &outer,
                  qreal scale)
{
    QPoint kept = keptInside(area, place, outer);
    // A place in units goes to the device as its distance from the screen's
    // corner, scaled and rounded; a size the same. A length of the area in
    // units came from a number of device pixels rounded: the fewest that do.
    const auto device = [scale](int units) { return qRound(units * scale); };
    const auto fewest = [scale](int units) { return fewestDevicePixels(units, scale); };
    const auto pullBack = [&](int &at, int origin, int areaStart, int areaLength, int length) {
        const int areaEnd = device(areaStart - origin) + fewest(areaLength);
        while (at > areaStart && device(at - origin) + device(length) > areaEnd)
            --at;
    };
    if (outer.width() <= area.width())
        pullBack(kept.rx(), screen.left(), area.left(), area.width(), outer.width());
    if (outer.height() <= area.height())
        pullBack(kept.ry(), screen.top(), area.top(), area.height(), outer.height());
    return kept;
}
