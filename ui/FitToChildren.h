// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Keeps a window the size of what it holds: the client area becomes the
// bounding rectangle of its direct children whenever one of them moves,
// resizes, shows or hides, and once more when the window itself is shown.
// Children that start right of or below the client's corner move up to it,
// and neither the frame nor a resize() can change the size.

#include <QObject>
#include <QSize>

class QWidget;

class FitToChildren : public QObject {
public:
    // Watches the children `client` holds now; `window` is the top level
    // whose layout holds `client`. Fits the window to them straight away.
    FitToChildren(QWidget *window, QWidget *client);

    void fit();
    // Fits again after the window's scale changed: the size limits the
    // window system holds are in device pixels, and only a change of the
    // limits sends them again.
    void fitAgain();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QWidget *m_client;
    bool m_fitting = false;
};

// The largest client area a window asks for: no larger than an X11 window
// can be (kX11WindowLimit device pixels either way), and not so wide that
// it would be placed with its left part off the screen.
QSize largestClientSize(const QWidget *window);
