// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// The "&" markers of captions: "&x" underlines x, "&&" shows one "&". The
// widgets and the boxes both measure and name texts without them.

#include <QString>

// What a reader hears and a width measure sees: "&" markers resolved.
QString withoutMnemonics(const QString &text);
