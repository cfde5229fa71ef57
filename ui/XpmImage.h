// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The buttons' pictures, compiled in as XPM. Qt's XPM reader parses each
// colour with sscanf and a name table, code the window needs for nothing
// else: about 60 KiB of the C library resident from the first paint on.

#include <QImage>

// The picture as ARGB32, the same pixels as QImage(xpm) gives. Read here
// when it has the form the buttons' pictures have (one character a pixel,
// each colour "#RRGGBB"); anything else is left to Qt's reader.
QImage xpmImage(const char *const *xpm);
