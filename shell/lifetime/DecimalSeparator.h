// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once

class QLocale;

// The score decimal separator a locale gives: its decimal point when that is
// one ASCII character, "." otherwise.
char decimalSeparatorFor(const QLocale &locale);

// Reads the decimal separator from the default locale into the core.
void readDecimalSeparator();

// Once a QApplication exists: reads it again whenever the locale changes.
void followLocaleChanges();
