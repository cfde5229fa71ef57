// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The two modal message boxes of the program, each with caption "Vantrel".

#include <QString>

// The modal information box: the text, one OK button, no icon. Returns once
// the user has dismissed it.
void ShowInfoBox(const QString &text);

// The error box for a failed command: stop icon, one OK.
void ShowError(const QString &message);

// Both boxes are sized to their text while it fits in the room their screen
// has for a box (boxArea); a text that does not fit scrolls inside a box
// that does (ScrollingText), with the OK button where it always is. The
// information box's layout is shell/InfoBoxLayout.h.

// The error box's text: one "." is appended when the last byte of the UTF-8
// message is above "." (46), so letters, digits, ":" and "?" gain one.
QString errorBoxText(const QString &message);
