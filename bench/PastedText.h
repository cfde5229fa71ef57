// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// A long text as a user might paste it: numbers and blanks, `length`
// characters.

#include <QString>

inline QString pasted(qsizetype length)
{
    QString text;
    text.reserve(length + 16);
    for (qsizetype i = 0; text.size() < length; ++i)
        text += QString::number(i) + QLatin1Char(' ');
    text.truncate(length);
    return text;
}
