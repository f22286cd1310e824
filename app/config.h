// The player-independent settings, stored in "settings.txt".
#pragma once

#include "platform/text.h"

class TConfig {
  public:
    // Music volume chosen by the player, 0 to 280.
    int musiklautsoll = 0;
    // Music volume in effect, ramped toward musiklautsoll.
    int musiklaut = 0;
    // Effect volume, 0 to 280.
    int soundlaut = 0;
    int soundlautsoll = 0;
    // Language number.
    int sprache = 0;
    // Menu background number.
    int aktmenubg = 0;
    // 1 full screen, 0 window.
    int fullscreen = 0;
    // Path of the settings file.
    Text url;

    TConfig();
    int setUrl(const Text& path);
    int LoadFromDisk();
    int Reset();
    int SaveToDisk();

  private:
    void set_reset_values();
};

// The highest volume of music and effects.
constexpr int kMaxVolume = 280;

// The one settings object.
extern TConfig gConfig;
