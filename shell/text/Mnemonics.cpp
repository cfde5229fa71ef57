// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/text/Mnemonics.h"

QString withoutMnemonics(const QString &text)
{
    // Most texts carry no marker: share them as they are.
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;  // "&x" -> "x", "&&" -> "&"
        else if (text[i] == QLatin1Char('&'))
            continue;  // a trailing marker
        *to++ = text[i];
    }
    out.truncate(to - out.constData());
    return out;
}
