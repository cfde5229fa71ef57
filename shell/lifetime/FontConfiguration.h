// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#pragma once
// fontconfig's configuration, loaded by the program before Qt asks for it.

#include <thread>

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

// loadFontConfiguration on a worker, while QApplication connects to the
// display: the two are a fifth of the time to the window each. Start it
// before QApplication, once nothing of the program's own changes the
// environment any more, and wait() before the first font.
//
// fontconfig reads the environment all through the load (its file names, the
// user's folders), and getenv beside a setenv or unsetenv on another thread
// can miss a variable or read freed memory. Qt's xcb platform and GTK take a
// launcher's startup id out of the environment as they start, so with one
// (DESKTOP_STARTUP_ID, XDG_ACTIVATION_TOKEN) the load is done at once on the
// caller's thread instead.
class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad &) = delete;
    FontConfigurationLoad &operator=(const FontConfigurationLoad &) = delete;

    // Whether the load went to a worker.
    bool inBackground() const { return m_inBackground; }
    // What loadFontConfiguration returned, once it has.
    bool wait();

private:
    std::jthread m_worker;
    bool m_inBackground = false;
    bool m_loaded = false;
};
