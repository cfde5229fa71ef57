// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Whether a text can fit in a box at all, decided without laying it out.

#include <QFontMetrics>
#include <QStringView>

// True when `text` needs more than `maxLines` lines of at most `lineWidth`
// pixels in the font of `fm`, however it is wrapped, or has more characters
// than such lines could show of the font's narrowest printable ASCII
// character. Every line feed starts a line, and a line holds at most
// `lineWidth` pixels of ink (blanks aside, which a wrap may drop). Reads no
// more of the text than that many lines hold, so a megabyte costs what a
// screenful does. False means only "maybe": the caller lays the text out to
// know, and the character bound keeps that layout's cost in proportion to
// the room: marks and joiners that take no width would otherwise let a text
// of any length through to it (Qt shapes a letter with 100,000 accents for
// many seconds). Such a text is taken as too large and scrolls.
bool surelyTooLarge(const QFontMetrics &fm, QStringView text, int lineWidth, int maxLines);

// The smallest advance of the printable ASCII characters in the font of
// `fm`, at least a pixel: a line `width` pixels wide shows at most
// width / narrowestAdvance(fm) such characters.
int narrowestAdvance(const QFontMetrics &fm);
