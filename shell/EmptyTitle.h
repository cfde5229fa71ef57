// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Qt's platform layer titles a window whose title is empty with the
// application name; on X11 this takes that name off again, so that an empty
// caption shows as one. Call it after setting the empty title.
void clearEmptyTitle(QWidget *window);
