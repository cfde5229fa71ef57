/*
 * Strips "&" markers in one left-to-right pass, taking the character after each one literally, so
 * "&&&x" gives "&x".
 */
#include "shell/Mnemonics.h"

QString withoutMnemonics(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;  // "&x" -> "x", "&&" -> "&"
        else if (text[i] == QLatin1Char('&'))
            continue;  // a trailing marker
        out += text[i];
    }
    return out;
}
