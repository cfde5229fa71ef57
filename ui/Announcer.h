#pragma once
// What the main window says to a screen reader of its own accord: the
// outcome of a command, in one short sentence.
//
// Qt 6.4 has no announcement event and no live regions, Orca ignores a
// label's name change, and Qt's bridge drops QAccessible::Alert. What Orca
// does speak at once, every time, is a notification that is shown. So the
// announcer is a widget of no size whose accessible role is Notification:
// it takes the sentence as its accessible name and is hidden and shown
// again. It never takes the focus and draws nothing.

#include <QWidget>

class TAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit TAnnouncer(QWidget *parent);

    // Speaks `sentence` through the screen reader; the same sentence again
    // is spoken again.
    void announce(const QString &sentence);
};
