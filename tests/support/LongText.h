// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Long texts in the shapes that stress a box or a scrolling view: one word
// with no blank, many short words, many short lines. Numbered, so that a
// piece lost shows.

#include "shell/boxes/ScrollingText.h"

#include <QApplication>
#include <QClipboard>
#include <QString>

enum TextShape { LongWord, ShortWords, ManyLines };

inline QString longText(TextShape shape, qsizetype length)
{
    QString text;
    text.reserve(length + 16);
    for (int i = 0; text.size() < length; ++i) {
        if (shape == LongWord)
            text += QString::number(i % 10);
        else if (shape == ShortWords)
            text += QString("w%1 ").arg(i);
        else
            text += QString("line %1\n").arg(i);
    }
    text.truncate(length);
    return text;
}

// The text a ScrollingText copies when everything is selected.
inline QString copiedWhole(ScrollingText *view)
{
    view->selectAll();
    view->copy();
    return QApplication::clipboard()->text();
}
