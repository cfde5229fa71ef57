// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// While a modal box is open it is the only window that answers. Qt keeps
// keys and the mouse from the windows behind it; a screen reader's requests
// (a button's press, a field's new text) and the commands they would start
// are kept from them here.

class QObject;
class QWidget;

// The open modal box that `target` lies behind: the box, or null when
// `target` may answer (no box is open, or `target` is in the box). With no
// target, the open box, if any.
QWidget *boxOpenOver(const QObject *target = nullptr);

// From now on the controls of the program's windows (buttons, fields, the
// menus and their items) tell the accessibility interfaces that they are disabled while a
// box is open over them, and refuse the actions and text changes asked of
// them through those interfaces. Nothing is drawn differently. Call once a
// QApplication exists, before the windows are read, and after the program's
// own accessibility factories: Qt asks the one installed last first, and
// this one wraps what the others make. Safe to call twice.
void blockAccessibilityBehindBoxes();
