// The player-independent settings, stored in "settings.txt".
#pragma once

#include "platform/text.h"

class TConfig {
  public:
    int musiklautsoll = 0;
    int musiklaut = 0;
    int soundlaut = 0;
    int soundlautsoll = 0;
    int sprache = 0;
    int aktmenubg = 0;
    int fullscreen = 0;
    Text url;

    TConfig();
    int setUrl(const Text& path);
    int Reset();
    int SaveToDisk();
    int LoadFromDisk();
};

// The one settings object.
extern TConfig gConfig;
