// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// Colours a window's design sets through a widget's palette, kept there.
// Some platform themes (qt6ct among them) set their palette on every widget
// when the desktop's settings change, which replaces the roles a widget had
// set: a black ground turned the theme's grey. The design here runs again
// after every palette change, so the roles it sets hold and the roles it
// derives from the system's follow the new system colours.

#include <QPalette>

#include <functional>

class QWidget;

// Applies `design` to the palette of `widget` now and after each later
// change of that palette. `design` only sets the roles it is about, from
// the palette it is given.
void keepPalette(QWidget *widget, std::function<void(QPalette &)> design);
