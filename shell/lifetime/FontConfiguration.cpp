// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/lifetime/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <system_error>

bool loadFontConfiguration()
{
    if (std::getenv("FC_DEBUG"))
        return false;
    FcConfig *config = FcConfigCreate();
    if (!config)
        return false;
    // A null name is the file fontconfig starts from itself.
    bool loaded = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (loaded) {
        FcStrList *cacheDirs = FcConfigGetCacheDirs(config);
        loaded = cacheDirs && FcStrListNext(cacheDirs);
        if (cacheDirs)
            FcStrListDone(cacheDirs);
    }
    // The current configuration holds a reference of its own.
    loaded = loaded && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    return loaded;
}

FontConfigurationLoad::FontConfigurationLoad()
{
    if (!std::getenv("DESKTOP_STARTUP_ID") && !std::getenv("XDG_ACTIVATION_TOKEN")) {
        try {
            m_worker = std::jthread([this] { m_loaded = loadFontConfiguration(); });
        } catch (const std::system_error &) {
            // No thread to be had (a process limit): the load waits instead.
        }
    }
    m_inBackground = m_worker.joinable();
    if (!m_inBackground)
        m_loaded = loadFontConfiguration();
}

bool FontConfigurationLoad::wait()
{
    if (m_worker.joinable())
        m_worker.join();
    return m_loaded;
}
