// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Whether a text can fit in a box at all, decided without laying it out.

#include <QFontMetrics>
#include <QStringView>

// True when `text` surely needs more than `maxLines` lines of at most
// `lineWidth` pixels in the font of `fm`, however it is wrapped: every line
// feed starts a line, and a line holds at most `lineWidth` pixels of ink
// (blanks aside, which a wrap may drop). Reads no more of the text than
// that many lines hold, so a megabyte costs what a screenful does. False
// means only "maybe": the caller lays the text out to know.
bool surelyTooLarge(const QFontMetrics &fm, QStringView text, int lineWidth, int maxLines);
