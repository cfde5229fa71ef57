// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// For tests that rely on a face or a catalogue from another package: when it
// is missing the test fails at once with a line naming the Debian package to
// install, instead of failing later on the face fontconfig puts in its place.

#include <QString>

// Empty when `family` is an installed face (Qt's font database, so after
// QApplication); otherwise the line to fail with.
QString missingFace(const QString &family, const QString &package);

// Empty when Qt's translations folder holds `catalogue`.qm; otherwise the
// line to fail with.
QString missingQtCatalogue(const QString &catalogue, const QString &package);

// The faces every window is drawn with (ui/Faces.h): fails the calling test
// function when one is missing.
void verifyProgramFacesInstalled();
