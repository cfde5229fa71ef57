#pragma once
// Where the program's windows and boxes go on a screen.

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

// The screen a window is on, or the primary screen.
QScreen *screenOf(QWidget *window);
