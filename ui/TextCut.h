// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// A text drawn on one line, cut to the part of it that can show: the controls
// measure and draw a pasted megabyte only as far as the widest window reaches.

#include <QString>

class QFontMetrics;

// The part of `line` that can reach the edge of the widest window; a long
// line is measured and drawn only that far.
QString reachingPart(const QFontMetrics &fm, const QString &line);

// The width of a text drawn on a single line, its mnemonic marks already
// removed: line breaks count as blanks, as Qt::TextSingleLine draws them.
int singleLineWidth(const QFontMetrics &fm, QString shown);
