// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// fontconfig's configuration, loaded by the program before Qt asks for it.

// Loads fontconfig's configuration as fontconfig itself would (the file that
// FONTCONFIG_FILE names, else fonts.conf with everything it includes, the
// user's own files among them), builds the font set and makes it the current
// configuration, which Qt then finds loaded. Left to itself, fontconfig also
// parses every template of conf.avail, for tools that list them; nothing
// applies their rules. Call it before QApplication. Returns false, leaving
// fontconfig to load itself later, when that configuration does not load or
// names no cache folder (fontconfig then adds one of its own), and when
// FC_DEBUG is set: fontconfig reads that only when it loads itself.
bool loadFontConfiguration();
