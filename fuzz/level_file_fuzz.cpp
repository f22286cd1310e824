// A level file read by the board loader: cells only on the grid's places in
// rows 2-13 and columns 2-20, one cell a place, items only in the slots the
// loader gives out and of the kinds the board knows, at most one item on a
// cell, and the file is not written; the frames of a level's start keep
// every item in the slots and kinds the board knows and on the board's cells
// or falling in its columns.
#include "app/player_slots.h"
#include "app/spieler.h"
#include "fuzz/fuzz_support.h"
#include "match3/board.h"
#include "match3/level_loader.h"
#include "platform/random.h"

#include <set>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInput("data/levels/zblvl007.lvl", data, size);
    gPlayers[1] = std::make_unique<TSpieler>();
    TSpieler& p = *gPlayers[1];
    p.Erase();
    p.Level = 7;
    gCurPl = 1;
    seedRandom(size + 1);
    Match3_LoadLevelFromDisk();

    std::set<std::pair<int, int>> places;
    int cells = 0;
    for (int c = 1; c <= kCellSlots; ++c) {
        if (gCellUsed[c] == 0) continue;
        ++cells;
        const int col = (gCellX[c] + 16) / 48, row = (gCellY[c] + 20) / 48;
        FUZZ_CHECK(gCellX[c] == 48 * col - 16 && gCellY[c] == 48 * row - 20);
        FUZZ_CHECK(col >= 2 && col <= 20 && row >= 2 && row <= 13);
        FUZZ_CHECK(places.insert({gCellX[c], gCellY[c]}).second);
        FUZZ_CHECK(gCellBorder[c] >= 0 && gCellBorder[c] <= 24);
    }
    FUZZ_CHECK(cells <= 228);
    std::set<std::pair<int, int>> taken;
    for (int s = 1; s <= kTableSlots; ++s) {
        const int kind = gItemA[s];
        FUZZ_CHECK(isBoardItemKind(kind));
        if (kind == 0) continue;
        FUZZ_CHECK(s <= kItemSlots);
        if (kind == kindFloor) {
            // Under the lowest cell of a run: no cell at its own place.
            FUZZ_CHECK(places.count({gItemX[s], gItemY[s] - 48}) == 1);
            FUZZ_CHECK(places.count({gItemX[s], gItemY[s]}) == 0);
            continue;
        }
        FUZZ_CHECK(places.count({gItemX[s], gItemY[s]}) == 1);
        FUZZ_CHECK(taken.insert({gItemX[s], gItemY[s]}).second);
        if (kind == kindStone || kind == kindDoor) FUZZ_CHECK(gItemHeight[s] >= 1);
        if (kind == kindKaefer) FUZZ_CHECK(gItemKaefCol[s] >= 1 && gItemKaefCol[s] <= 4);
    }
    FUZZ_CHECK(gMossCount >= 0 && gMossCount <= 260);
    FUZZ_CHECK(gBeetleCount >= 0 && gBeetleCount <= 260);

    // Goals no board meets: the level is never won, so nothing is saved.
    for (auto& goals : p.itemsToDestroyData)
        goals[1] = 50000;
    playLevelStart();
    FUZZ_CHECK(boardItemsInRange());
    FUZZ_CHECK(boardItemsOnTheCells());
    checkOnlyInputThere("data/levels/zblvl007.lvl", data, size);
    return 0;
}
