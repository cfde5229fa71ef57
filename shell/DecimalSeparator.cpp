// The score decimal separator follows the user's locale.
#include "shell/DecimalSeparator.h"

#include "core/Score.h"

#include <QLocale>

char decimalSeparatorFor(const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    // A German "," passes; the Arabic separator U+066B is one unit but not ASCII, so it gives ".".
    if (point.size() == 1 && point[0].unicode() < 0x80)
        return char(point[0].unicode());
    return '.';
}

void readDecimalSeparator() { SetDecimalSeparator(decimalSeparatorFor(QLocale())); }
