// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// What the window system is told of a window's caption. X11 takes a property
// in one request of at most 16 MiB, and a larger one breaks the connection
// and ends the program; no title bar shows a fraction of that anyway.

#include <QString>

// The most characters (UTF-16 units) of a caption the window system is told:
// more than any title bar up to X11's widest window of 32767 pixels shows.
inline constexpr qsizetype kLongestCaption = 8192;

// `caption` as a window's title: cut after at most kLongestCaption units, at
// the end of a character as the user sees it, with "…" after a cut;
// isolated (BidiText.h), since the window system may add its own words to
// it; and with "[*]" doubled, since Qt takes one for the unsaved-changes
// mark and drops it.
QString captionForWindowSystem(const QString &caption);
