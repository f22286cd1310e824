// "players1.psv": what a profile reads keeps the ranges the game indexes
// with, the board tables get the snapshot, and the file is not written.
#include "app/player_slots.h"
#include "app/spieler.h"
#include "fuzz/fuzz_support.h"
#include "match3/board.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInput("players1.psv", data, size);
    // A marker in the board tables: a damaged file leaves them as they were.
    constexpr int kUntouched = -12345;
    for (int* table : {gCellMoss, gCellStone, gCellDoor, gItemX, gItemY, gItemA, gItemKaefCol})
        std::fill(table, table + kBoardSlots + 1, kUntouched);
    gPlayers[1] = std::make_unique<TSpieler>();
    TSpieler& p = *gPlayers[1];
    p.setUrl(fuzzSaveFolder() + u"players1.psv");
    p.LoadFromDisk();

    FUZZ_CHECK(p.StoryLevel >= 1 && p.StoryLevel <= kLevelCount);
    FUZZ_CHECK(p.Level >= 1 && p.Level <= kLevelCount + 1);
    FUZZ_CHECK(p.gtGameType >= 1 && p.gtGameType <= 3);
    FUZZ_CHECK(p.maxItemsToDestroy == kGoalKinds);
    if (p.isResume == 1) {
        FUZZ_CHECK(p.resumeLevel >= 1 && p.resumeLevel <= kLevelCount);
        FUZZ_CHECK(p.resumeGTGameType >= 1 && p.resumeGTGameType <= 3);
    }
    for (int i = 1; i <= kBoardSlots; ++i) {
        const int kind = p.resumeItemA[i];
        FUZZ_CHECK(isBoardItemKind(kind));
        FUZZ_CHECK(i <= kItemSlots || kind == 0);
        if (kind == kindKaefer)
            FUZZ_CHECK(p.resumeItemKaefCol[i] >= 1 && p.resumeItemKaefCol[i] <= 4);
        // The board holds what the snapshot holds, or nothing was read.
        if (gItemA[1] != kUntouched) {
            FUZZ_CHECK(gItemA[i] == kind && gItemX[i] == p.resumeItemX[i] &&
                       gItemY[i] == p.resumeItemY[i] && gItemKaefCol[i] == p.resumeItemKaefCol[i]);
            FUZZ_CHECK(gCellMoss[i] == p.resumeCellMoss[i] &&
                       gCellStone[i] == p.resumeCellStone[i] &&
                       gCellDoor[i] == p.resumeCellDoor[i]);
        } else {
            FUZZ_CHECK(gItemA[i] == kUntouched && gCellMoss[i] == kUntouched);
        }
    }
    for (int k = 1; k <= p.maxItemsToDestroy; ++k)
        FUZZ_CHECK(p.itemsDestroyed[k] == p.resumeItemsDestroyed[k]);
    FUZZ_CHECK(p.name == trimBlanks(p.name));
    checkOnlyInputThere("players1.psv", data, size);
    return 0;
}
