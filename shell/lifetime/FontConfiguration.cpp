// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "shell/lifetime/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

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
