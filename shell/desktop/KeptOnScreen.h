// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// A top-level window kept where the user can reach it: at the place it
// wants wherever its frame fits there inside the available area of its
// screen (the screen less the desktop's panels), moved just enough to lie
// inside where it does not, and with its top-left corner at the area's
// top-left where it is larger than the area. Kept so when the window is
// shown, framed, resized or taken to another screen, and when its screen
// changes size, area or scale. The place it wants starts as the one given
// and becomes wherever the user (or the window manager) moves it.

#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>

class QScreen;
class QWidget;

class KeptOnScreen : public QObject {
public:
    // Puts `window` at `place` (its frame's top-left corner) at once, kept
    // inside. `rescale` is run when the window's screen has another scale
    // than before, before the window is placed again: the window takes its
    // size again in that screen's units.
    KeptOnScreen(QWidget *window, QPoint place, std::function<void()> rescale = {});

    // Places the window again from the place it wants.
    void keep();

    QPoint wantedPlace() const { return m_wanted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect frameNow() const;
    void followScreen();
    void screenChanged();

    QWidget *m_window;
    QPoint m_wanted;
    QPoint m_placedAt;
    QMargins m_frame;
    std::function<void()> m_rescale;
    QPointer<QScreen> m_screen;
    qreal m_scale = 0;
    QList<QMetaObject::Connection> m_screenSignals;
    bool m_placing = false;
};
