// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/text/FieldText.h"

#include <algorithm>

bool drawnAsBlankInAField(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == QChar::LineSeparator || u == QChar::ParagraphSeparator;
}

namespace {

// What a box draws as a blank: what a field does, but the line feed, which
// is a line break in a box.
bool drawnAsBlank(QChar c) { return c != u'\n' && drawnAsBlankInAField(c); }

}  // namespace

bool drawnDifferentlyInAField(const QString &text)
{
    return std::any_of(text.begin(), text.end(), drawnAsBlank);
}

QString drawnAsInAField(const QString &text)
{
    if (!drawnDifferentlyInAField(text))
        return text;
    QString shown = text;
    std::replace_if(shown.begin(), shown.end(), drawnAsBlank, QChar(QChar::Nbsp));
    return shown;
}
