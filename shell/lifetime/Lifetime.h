// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's lifetime: its main window and its ordinary end.

class QWidget;

// The window whose closing ends the program. Also makes minimising it hide
// the program's other windows until it is restored.
void setMainWindow(QWidget *window);

// That window, or null before it is set and after it is gone.
QWidget *mainWindow();

// The ordinary end: closes the main window; the event loop then runs out.
void CloseMainWindow();

// Shows the main window in the state the platform starts windows in, and
// activates it unless it starts minimised.
void showMainWindow(QWidget *window);
