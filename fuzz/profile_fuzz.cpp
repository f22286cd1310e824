// "players1.psv": what a profile reads keeps the ranges the game indexes
// with, the board tables get the snapshot, and the file is not written. A
// suspended level is then resumed on a board and played a few hundred frames.
#include "app/player_slots.h"
#include "app/spieler.h"
#include "fuzz/fuzz_support.h"
#include "match3/board.h"
#include "match3/level_loader.h"

#include <algorithm>
#include <fstream>

namespace {

// A level with every kind of cell: moss, a beetle, a stone, a door and a gap.
void writeBoardLevel(int level) {
    std::string bytes;
    for (int i = 1; i <= 260; ++i) {
        const int row = (i - 1) / 20 + 1, col = (i - 1) % 20 + 1;
        int code = row >= 2 && col >= 2 ? 1 : 0;
        if (code && (row + col) % 7 == 0) code = 4;
        if (row == 2 && col == 8) code = 3;
        if (row == 3 && col == 5) code = 5;
        if (row == 4 && col == 12) code = 6;
        if (col == 10 && (row == 6 || row == 7)) code = 0;
        const auto v = static_cast<uint32_t>(code - 1);
        for (int b = 0; b < 4; ++b)
            bytes += static_cast<char>((v >> (8 * b)) & 0xFF);
    }
    std::ofstream(fuzzFolder() + "/" + toUtf8(level_file_name(level)), std::ios::binary) << bytes;
}

} // namespace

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
    FUZZ_CHECK(p.name.size() <= 255);
    checkOnlyInputThere("players1.psv", data, size);

    if (p.isResume == 1) {
        writeBoardLevel(p.Level);
        gCurPl = 1;
        Match3_LoadLevelFromDisk();
        // Goals no board meets: the level is never won, so nothing is saved.
        for (auto& goals : p.itemsToDestroyData)
            goals[1] = 50000;
        playBoardFrames(200);
        FUZZ_CHECK(boardItemsInRange());
        FUZZ_CHECK(readBack("players1.psv") == std::vector<uint8_t>(data, data + size));
    }
    return 0;
}
