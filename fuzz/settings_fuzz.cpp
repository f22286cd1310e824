// "settings.txt": every value the game reads lands in its range, and reading
// an existing file never writes it.
#include "app/config.h"
#include "app/player_slots.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInput("settings.txt", data, size);
    gConfig = TConfig();
    gConfig.setUrl(fuzzSaveFolder() + u"settings.txt");
    gCurPl = -1;
    gConfig.LoadFromDisk();

    FUZZ_CHECK(gConfig.fullscreen == 0 || gConfig.fullscreen == 1);
    FUZZ_CHECK(gConfig.musiklautsoll >= 0 && gConfig.musiklautsoll <= kMaxVolume);
    FUZZ_CHECK(gConfig.soundlaut >= 0 && gConfig.soundlaut <= kMaxVolume);
    FUZZ_CHECK(gConfig.musiklaut == gConfig.musiklautsoll);
    FUZZ_CHECK(gCurPl == -1 || (gCurPl >= 1 && gCurPl <= 9));
    checkOnlyInputThere("settings.txt", data, size);
    return 0;
}
