// The goal table at the start of "data/levels/zblvl000.lvl": the table keeps
// its unused row and column at 0, no level asks for a negative number of
// items, and the level-done test agrees with the goals.
#include "app/spieler.h"
#include "fuzz/fuzz_support.h"
#include "match3/board.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInput("data/levels/zblvl000.lvl", data, size);
    TSpieler p;
    p.loadAllItemsToDestroyFromDisk(u"data/levels/zblvl000.lvl");

    for (int k = 0; k <= kGoalKinds; ++k)
        FUZZ_CHECK(p.itemsToDestroyData[0][k] == 0);
    for (int n = 1; n <= kLevelCount; ++n) {
        FUZZ_CHECK(p.itemsToDestroyData[n][0] == 0);
        bool allMet = true;
        for (int k = 1; k <= kGoalKinds; ++k) {
            const int left = p.getItemsLeftToDestroy(n, k);
            FUZZ_CHECK(left >= 0);
            allMet = allMet && left == 0;
        }
        FUZZ_CHECK(p.isAllItemsDestroyed(n) == (allMet ? 1 : 0));
        FUZZ_CHECK(p.getItemsLeftToDestroy(n, kindBomb) == 0);
    }
    checkOnlyInputThere("data/levels/zblvl000.lvl", data, size);
    return 0;
}
