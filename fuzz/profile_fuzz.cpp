// "players1.psv": what a profile reads keeps the ranges the game indexes
// with, the board tables get the snapshot, and the file is not written. A
// suspended level is then resumed on a board and the frames of a level's
// start played, every item staying on the board's cells.
//
// An input that begins with "LVL:" is instead the level file on which a
// snapshot the game made itself is resumed: the board keeps every item on
// its cells, and leaving the level on a board built from a damaged file
// leaves the profile file byte for byte as it was.
#include "app/player_slots.h"
#include "app/screens.h"
#include "app/spieler.h"
#include "fuzz/fuzz_support.h"
#include "match3/board.h"
#include "match3/board_player.h"
#include "match3/game_screen.h"
#include "match3/level_loader.h"
#include "platform/random.h"

#include <algorithm>
#include <cstring>

namespace {

// A level with every kind of cell: moss, a beetle, a stone, a door and a gap,
// in columns 2-12 (130 cells, as many as the largest levels of the game).
void writeBoardLevel(int level) {
    std::string bytes;
    for (int i = 1; i <= 260; ++i) {
        const int row = (i - 1) / 20 + 1, col = (i - 1) % 20 + 1;
        int code = row >= 2 && col >= 2 && col <= 12 ? 1 : 0;
        if (code && (row + col) % 7 == 0) code = 4;
        if (row == 2 && col == 8) code = 3;
        if (row == 3 && col == 5) code = 5;
        if (row == 4 && col == 12) code = 6;
        if (col == 10 && (row == 6 || row == 7)) code = 0;
        const auto v = static_cast<uint32_t>(code - 1);
        for (int b = 0; b < 4; ++b)
            bytes += static_cast<char>((v >> (8 * b)) & 0xFF);
    }
    const std::string file = toUtf8(level_file_name(level));
    writeFileThere(file, bytes.data(), bytes.size());
    FUZZ_CHECK(readBack(file).size() == bytes.size());
}

constexpr int kBoardLevel = 12;
// The board tables a snapshot holds.
int* const kSnapshotTables[] = {gCellMoss, gCellStone, gCellDoor,   gItemX,
                                gItemY,    gItemA,     gItemKaefCol};
constexpr char kLevelMode[] = "LVL:";
constexpr size_t kLevelModeSize = sizeof kLevelMode - 1;

TSpieler& freshPlayer() {
    gPlayers[1] = std::make_unique<TSpieler>();
    TSpieler& p = *gPlayers[1];
    p.setUrl(fuzzSaveFolder() + u"players1.psv");
    gCurPl = 1;
    return p;
}

// Goals no board meets: the level is never won, so nothing is saved.
void keepGoalsOpen(TSpieler& p) {
    for (auto& goals : p.itemsToDestroyData)
        goals[1] = 50000;
}

// The profile file of a level suspended while three refills were falling
// into column 15, made by the game's own routines on the board level.
const std::vector<uint8_t>& genuineSnapshot() {
    static const std::vector<uint8_t> bytes = [] {
        writeInput("players1.psv", nullptr, 0);
        writeBoardLevel(kBoardLevel);
        // The tables and the random numbers as a start of the game has
        // them, whatever inputs before left in them.
        seedRandom(kBoardLevel);
        for (int* table : kSnapshotTables)
            std::fill(table, table + kBoardSlots + 1, 0);
        TSpieler& p = freshPlayer();
        p.Erase();
        p.name = u"Fuzz";
        p.Level = p.StoryLevel = kBoardLevel;
        keepGoalsOpen(p);
        Match3_LoadLevelFromDisk();
        playBoardFrames(60);
        for (int s = 1, removed = 0; s <= kItemSlots && removed < 3; ++s) {
            if (gItemA[s] < 1 || gItemA[s] > 5 || gItemX[s] != 48 * 11 - 16) continue;
            gItemA[s] = 0;
            Match3_AddItem(gItemX[s], -20, 1 + removed++);
        }
        playBoardFrames(5);
        p.SuspendLevel();
        p.SaveToDisk();
        return readBack("players1.psv");
    }();
    return bytes;
}

// The input after "LVL:" is the board level's file.
void resumeOnLevelFile(const uint8_t* data, size_t size) {
    const std::vector<uint8_t>& profile = genuineSnapshot();
    // Made on the first such input only: its random numbers do not count.
    seedRandom(static_cast<int64_t>(size) + 1);
    const std::string level = toUtf8(level_file_name(kBoardLevel));
    writeInput(level, data, size);
    writeFileThere("players1.psv", profile.data(), profile.size());
    TSpieler& p = freshPlayer();
    p.LoadFromDisk();
    FUZZ_CHECK(p.isResume == 1 && p.Level == kBoardLevel);
    keepGoalsOpen(p);
    gScreen = kScreenGame;
    Match3_LoadLevelFromDisk();
    FUZZ_CHECK(boardItemsOnTheCells());
    playLevelStart();
    FUZZ_CHECK(boardItemsInRange());
    FUZZ_CHECK(boardItemsOnTheCells());
    // Leaving the level: the snapshot is kept unless the file was whole.
    save_player(1);
    if (size < 260 * 4) FUZZ_CHECK(readBack("players1.psv") == profile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The random numbers the board plays with follow from the input alone,
    // not from the inputs run before it.
    seedRandom(static_cast<int64_t>(size) + 1);
    if (size >= kLevelModeSize && std::memcmp(data, kLevelMode, kLevelModeSize) == 0) {
        resumeOnLevelFile(data + kLevelModeSize, size - kLevelModeSize);
        return 0;
    }
    writeInput("players1.psv", data, size);
    // A marker in the board tables: a damaged file leaves them as they were.
    constexpr int kUntouched = -12345;
    for (int* table : kSnapshotTables)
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
        playLevelStart();
        FUZZ_CHECK(boardItemsInRange());
        FUZZ_CHECK(boardItemsOnTheCells());
        FUZZ_CHECK(readBack("players1.psv") == std::vector<uint8_t>(data, data + size));
    }
    return 0;
}
