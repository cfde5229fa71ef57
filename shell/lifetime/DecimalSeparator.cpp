// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
// The score decimal separator follows the user's locale.
#include "shell/lifetime/DecimalSeparator.h"

#include "core/Score.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace {

class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // A filter on the application sees events of other objects too, so the second test keeps a
        // widget's own LocaleChange from causing a read.
        if (e->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
            readDecimalSeparator();
        return false;
    }
};

}  // namespace

char decimalSeparatorFor(const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    // A "," passes and is returned as it is; U+066B, the Arabic decimal separator, is one unit but
    // not below 0x80, so it gives ".".
    if (point.size() == 1 && point[0].unicode() < 0x80)
        return char(point[0].unicode());
    return '.';
}

void readDecimalSeparator() { SetDecimalSeparator(decimalSeparatorFor(QLocale())); }

void followLocaleChanges()
{
    QCoreApplication *app = QCoreApplication::instance();
    // The application must exist by now; it owns the watcher as its child.
    app->installEventFilter(new LocaleWatcher(app));
}
