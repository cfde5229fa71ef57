// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// A text as an input field draws it. A field keeps every character typed or
// pasted into it, but draws a control character (a NUL byte of a score, say)
// or a Unicode line or paragraph separator as a blank. The boxes that show
// such a text draw it the same way, while keeping the text itself whole.

#include <QString>

// Whether a field draws `c` as a blank, as QLineEdit does: the C0 controls
// but the tab, and the Unicode line and paragraph separators.
bool drawnAsBlankInAField(QChar c);

// `text` with each character a field draws as a blank replaced by a no-break
// space: it looks the same and, like the character it stands for, is no
// place to wrap a line. The tab stays, and so does the line feed, which
// starts a new line in a box.
QString drawnAsInAField(const QString &text);

// Whether drawnAsInAField changes anything in `text`.
bool drawnDifferentlyInAField(const QString &text);
