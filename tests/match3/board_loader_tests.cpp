// Building a board from a level file: cells, columns, floor markers, first
// items, blockers, beetles, resuming, and damaged files.
#include "match3/move_search.h"
#include "tests/match3/board_fixture.h"

#include <climits>
#include <set>

namespace {

class LoaderTest : public BoardFixture {};

TEST_F(LoaderTest, OneColumnGivesCellsColumnAndOneFloorMarker) {
    // Column 5, rows 3 to 7: five cells numbered 1 to 5 from the top, each with one colour item.
    load(2, LevelGrid().column(5, 3, 7));

    EXPECT_EQ(cells_used(), 5);
    for (int r = 3; r <= 7; ++r) {
        const int c = r - 2;
        // All cells of one column share one x; for column 5 that is 224.
        EXPECT_EQ(gCellX[c], 224);
        EXPECT_EQ(gCellY[c], placeY(r));
        const std::vector<int> on = items_at(224, placeY(r));
        ASSERT_EQ(on.size(), 1u) << "row " << r;
        EXPECT_GE(gItemA[on[0]], 1);
        EXPECT_LE(gItemA[on[0]], 5);
    }
    // Row 3 lies at y 124 and row 7 at 316, so rows are (316 - 124) / 4 = 48 apart.
    EXPECT_EQ(gCellY[1], 124);
    EXPECT_EQ(gCellY[5], 316);
    EXPECT_EQ(gColCount[5], 5);
    EXPECT_EQ(gColX[5], 224);
    EXPECT_EQ(gColTop[5], 124);
    // A column without cells keeps 1000 as its top.
    EXPECT_EQ(gColTop[4], 1000);
    EXPECT_EQ(count_kind(kindFloor), 1);
    // The floor marker sits one row below the lowest cell: 316 + 48 = 364.
    const std::vector<int> floor = items_at(224, 364);
    ASSERT_EQ(floor.size(), 1u);
    EXPECT_EQ(gItemA[floor[0]], kindFloor);
}

// Runs at rows 2 to 4 and 7 to 8: the count covers both runs (3 + 2 = 5), the top is that of the
// upper run, and each run gets a floor marker just below it, at rows 5 and 9.
TEST_F(LoaderTest, ColumnWithAGapHasAMarkerUnderEachRun) {
    load(2, LevelGrid().column(3, 2, 4).column(3, 7, 8));

    EXPECT_EQ(gColCount[3], 5);
    EXPECT_EQ(gColTop[3], placeY(2));
    EXPECT_EQ(count_kind(kindFloor), 2);
    EXPECT_EQ(items_at(placeX(3), placeY(5)).size(), 1u);
    EXPECT_EQ(items_at(placeX(3), placeY(9)).size(), 1u);
}

// Row 1 and column 1 make no cells, yet the moss at (1, 5) and the beetle at (6, 1) still raise
// their counters; only (6, 2) becomes a cell, at column 2.
TEST_F(LoaderTest, FirstRowAndColumnMakeNoCellsButStillCount) {
    load(2, LevelGrid().set(1, 5, 4).set(6, 1, 3).set(6, 2, 1));

    EXPECT_EQ(cells_used(), 1);
    EXPECT_EQ(gCellX[1], placeX(2));
    EXPECT_EQ(gMossCount, 1);
    EXPECT_EQ(gBeetleCount, 1);
}

TEST_F(LoaderTest, CellCodesGiveTheirFlags) {
    // Codes 4 moss, 5 stone, 6 door; 2 and 98 plain; 99 and 0 no cell.
    load(2, LevelGrid().set(3, 2, 4).set(3, 4, 5).set(3, 6, 6).set(3, 8, 2).set(3, 10, 98).set(
                3, 12, 99));

    // Code 99 makes no cell, so the other five codes become cells 1 to 5 from left to right along
    // row 3.
    ASSERT_EQ(cells_used(), 5);
    EXPECT_EQ(gCellMoss[1], 1);
    EXPECT_EQ(gCellStone[2], 1);
    EXPECT_EQ(gCellDoor[3], 1);
    // Cells from codes 2 and 98 carry none of the four flags.
    for (int c : {4, 5})
        EXPECT_EQ(gCellMoss[c] + gCellStone[c] + gCellDoor[c] + gCellBeetle[c], 0);
    EXPECT_EQ(gMossCount, 1);
}

struct BlockerCase {
    const char* name;
    std::vector<std::pair<int, int>> codes; // (row, code) in column 6, rows 3 to 7
    // Expected item kind in rows 3 to 7: 0 empty, -1 any colour.
    std::vector<int> kinds;
    // Row of the blocker's item; height is how many cells it covers from that row down to the end
    // of its run.
    int blockerRow;
    int height;
};

class BlockerTest : public LoaderTest, public ::testing::WithParamInterface<BlockerCase> {};

TEST_P(BlockerTest, BlockerCoversTheCellsBelowItInItsRun) {
    const BlockerCase& bc = GetParam();
    LevelGrid grid;
    grid.column(6, 3, 7);
    for (auto [row, code] : bc.codes)
        grid.set(row, 6, code);
    load(2, grid);

    // A 0 means the blocker covers that cell, so it holds no item.
    for (int r = 3; r <= 7; ++r) {
        const std::vector<int> on = items_at(placeX(6), placeY(r));
        const int want = bc.kinds[r - 3];
        if (want == 0) {
            EXPECT_TRUE(on.empty()) << "row " << r;
        } else {
            ASSERT_EQ(on.size(), 1u) << "row " << r;
            if (want == -1) {
                EXPECT_GE(gItemA[on[0]], 1) << "row " << r;
                EXPECT_LE(gItemA[on[0]], 5) << "row " << r;
            } else {
                EXPECT_EQ(gItemA[on[0]], want) << "row " << r;
            }
        }
    }
    const std::vector<int> blocker = items_at(placeX(6), placeY(bc.blockerRow));
    ASSERT_EQ(blocker.size(), 1u);
    EXPECT_EQ(gItemHeight[blocker[0]], bc.height);
    // The run keeps exactly one floor marker whatever the blockers do.
    EXPECT_EQ(count_kind(kindFloor), 1);
}

// Heights follow from a run of rows 3 to 7: a blocker at row 3 covers 5 cells, at row 4 covers 4,
// at row 5 covers 3, at row 7 covers 1. With two blockers in one run the upper one covers the
// lower, which then makes no item.
INSTANTIATE_TEST_SUITE_P(
    Runs, BlockerTest,
    ::testing::Values(
        BlockerCase{"StoneOnTopCell", {{3, 5}}, {kindStone, 0, 0, 0, 0}, 3, 5},
        BlockerCase{"StoneOnLowestCell", {{7, 5}}, {-1, -1, -1, -1, kindStone}, 7, 1},
        BlockerCase{"TwoStonesUpperWins", {{4, 5}, {6, 5}}, {-1, kindStone, 0, 0, 0}, 4, 4},
        BlockerCase{"StoneAboveDoor", {{4, 5}, {6, 6}}, {-1, kindStone, 0, 0, 0}, 4, 4},
        BlockerCase{"DoorInTheMiddle", {{5, 6}}, {-1, -1, kindDoor, 0, 0}, 5, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Stones at rows 4 and 6 set the flag on cells 2 and 4, but only the upper stone becomes an item.
TEST_F(LoaderTest, LowerStoneKeepsItsFlagWhenTheUpperOneCoversIt) {
    load(2, LevelGrid().column(6, 3, 7).set(4, 6, 5).set(6, 6, 5));
    EXPECT_EQ(gCellStone[2], 1);
    EXPECT_EQ(gCellStone[4], 1);
    EXPECT_EQ(count_kind(kindStone), 1);
}

// The stone's cover ends with its own run, so its height is 3, and the run at rows 8 and 9 still
// gets its colour items.
TEST_F(LoaderTest, BlockerScanStopsAtTheRunBelow) {
    // Column 6: a run in rows 3-5 with a stone on top, a run in rows 8-9.
    load(2, LevelGrid().column(6, 3, 5).column(6, 8, 9).set(3, 6, 5));

    EXPECT_EQ(gItemHeight[items_at(placeX(6), placeY(3))[0]], 3);
    EXPECT_EQ(items_at(placeX(6), placeY(8)).size(), 1u);
    EXPECT_EQ(items_at(placeX(6), placeY(9)).size(), 1u);
}

struct BeetleCase {
    int level;
    // A colour of 0 means a mix of colours from 1 to 4 is expected.
    int colour; // 0: any of 1 to 4
};

class BeetleColourTest : public LoaderTest, public ::testing::WithParamInterface<BeetleCase> {};

TEST_P(BeetleColourTest, BeetlesTakeTheColourOfTheirLevel) {
    LevelGrid grid;
    // Beetle code 3 across row 5, columns 2 to 20: 19 beetles, each its own item.
    for (int c = 2; c <= 20; ++c)
        grid.set(5, c, 3);
    load(GetParam().level, grid);

    EXPECT_EQ(count_kind(kindKaefer), 19);
    EXPECT_EQ(gBeetleCount, 19);
    std::set<int> colours;
    for (int s = 1; s <= 260; ++s)
        if (gItemA[s] == kindKaefer) colours.insert(gItemKaefCol[s]);
    if (GetParam().colour != 0) {
        EXPECT_EQ(colours, std::set<int>{GetParam().colour});
    } else {
        EXPECT_GT(colours.size(), 1u);
        EXPECT_GE(*colours.begin(), 1);
        EXPECT_LE(*colours.rbegin(), 4);
    }
    // Colour items carry -1 as their beetle colour.
    for (int s = 1; s <= 260; ++s)
        if (gItemA[s] >= 1 && gItemA[s] <= 5) {
            EXPECT_EQ(gItemKaefCol[s], -1);
        }
}

// Levels 1 and 3 give colour 1, level 4 colour 2 and level 5 colour 3; levels 6 and 42 give a mix.
INSTANTIATE_TEST_SUITE_P(Levels, BeetleColourTest,
                         ::testing::Values(BeetleCase{1, 1}, BeetleCase{3, 1}, BeetleCase{4, 2},
                                           BeetleCase{5, 3}, BeetleCase{6, 0}, BeetleCase{42, 0}));

// The level file holds a beetle code at row 3, but the snapshot replaces the loaded items, so no
// beetle is counted and cell 1 carries no beetle flag.
TEST_F(LoaderTest, ResumeRestoresTheSnapshotInsteadOfBeetleCodes) {
    write_level(6, LevelGrid().column(4, 3, 5).set(3, 4, 3));
    TSpieler& p = player();
    p.isResume = 1;
    p.resumeLevel = 6;
    p.resumePoints = 700;
    p.resumeTime = 33;
    p.Level = 6;
    // The snapshot, in the slots the loader gives out: a beetle of colour 4
    // on the lowest cell (slot 2), two colours above it (slots 1 and 4), and
    // the run's floor marker (slot 3).
    const int x = placeX(4);
    // The i-th entry goes to row i + 3: slot 4 row 3, slot 1 row 4, slot 2 row 5, slot 3 row 6.
    const int slots[] = {4, 1, 2, 3};
    const int kinds[] = {2, 5, kindKaefer, kindFloor};
    for (int i = 0; i < 4; ++i) {
        const int s = slots[i];
        p.resumeItemX[s] = x;
        p.resumeItemY[s] = placeY(i + 3);
        p.resumeItemA[s] = kinds[i];
        p.resumeItemKaefCol[s] = kinds[i] == kindKaefer ? 4 : -1;
    }
    p.resumeCellMoss[2] = 1;
    Match3_LoadLevelFromDisk();

    EXPECT_EQ(gCellBeetle[1], 0);
    EXPECT_EQ(gBeetleCount, 0);
    EXPECT_EQ(count_kind(kindKaefer), 1);
    EXPECT_EQ(gItemA[2], kindKaefer);
    EXPECT_EQ(gItemKaefCol[2], 4);
    EXPECT_EQ(gItemA[4], 2);
    EXPECT_EQ(gItemA[1], 5);
    EXPECT_EQ(gItemA[3], kindFloor);
    EXPECT_EQ(gCellMoss[2], 1);
    // The resume flag is cleared, and points and time come from the snapshot; the column count
    // still comes from the level file.
    EXPECT_EQ(p.isResume, 0);
    EXPECT_EQ(p.LevelPoints, 700);
    EXPECT_EQ(p.time, 33);
    EXPECT_EQ(gColCount[4], 3);
}

// Counters left over from an abandoned level are zeroed by a fresh load.
TEST_F(LoaderTest, FreshStartClearsTheCountersOfAnAbandonedLevel) {
    TSpieler& p = player();
    p.LevelPoints = 3000;
    p.anzItems = 40;
    p.anzMoss = 7;
    p.anzKaefer = 2;
    load(2, LevelGrid().column(5, 3, 7));

    EXPECT_EQ(p.LevelPoints, 0);
    EXPECT_EQ(p.anzItems, 0);
    EXPECT_EQ(p.anzMoss, 0);
    EXPECT_EQ(p.anzKaefer, 0);
}

TEST_F(LoaderTest, LoaderResetsTheLevelState) {
    gLevelTick = 500;
    gLevelDone = 90;
    gChainCount = 4;
    gChainItems[2] = 17;
    gSwapFirst = 3;
    gSwapStep = 30;
    gSwapPhase = 2;
    gSwapZoom2 = 5;
    gRescueBombPlaced = 1;
    load(2, LevelGrid().column(5, 3, 7));

    EXPECT_EQ(gLevelTick, 0);
    EXPECT_EQ(gLevelDone, 0);
    EXPECT_EQ(gChainCount, 0);
    EXPECT_EQ(gChainItems[2], 0);
    EXPECT_EQ(gSwapFirst + gSwapStep + gSwapPhase + gSwapZoom2, 0);
    EXPECT_EQ(gRescueBombPlaced, 0);
}

// The level number is zero-padded to three digits; 100 fills them exactly.
TEST(LevelFileName, ThreeDigitsThenPlain) {
    const std::pair<int, const char16_t*> cases[] = {
        {1, u"data/levels/zblvl001.lvl"},  {7, u"data/levels/zblvl007.lvl"},
        {10, u"data/levels/zblvl010.lvl"}, {42, u"data/levels/zblvl042.lvl"},
        {99, u"data/levels/zblvl099.lvl"}, {100, u"data/levels/zblvl100.lvl"},
    };
    for (auto [level, name] : cases)
        EXPECT_EQ(level_file_name(level), Text(name)) << level;
}

TEST_F(LoaderTest, LevelsReadTheFileOfTheirNumber) {
    for (int level : {7, 42, 100}) {
        // level % 19 + 2 picks a different column for each level (7 gives 9, 42 gives 6, 100 gives
        // 7), so a board left from the previous level would fail the checks.
        write_level(level, LevelGrid().column(level % 19 + 2, 3, 4));
        player().Level = level;
        Match3_LoadLevelFromDisk();
        EXPECT_EQ(gColCount[level % 19 + 2], 2) << level;
        EXPECT_EQ(cells_used(), 2) << level;
    }
}

// With no file the board stays empty and the level data stays zero; the trace names the file that
// was looked for.
TEST_F(LoaderTest, MissingFileGivesAnEmptyBoardWithATrace) {
    player().Level = 12;
    Match3_LoadLevelFromDisk();

    EXPECT_EQ(cells_used(), 0);
    EXPECT_EQ(count_kind(kindFloor), 0);
    EXPECT_EQ(gLevelData[1], 0);
    EXPECT_NE(log("trace.log").find("Leveldatei fehlt: data/levels/zblvl012.lvl"),
              std::string::npos);
}

// Rows hold 20 values, so 41 values are rows 1 and 2 plus row 3, column 1; only (2, 5), value 25,
// falls inside and becomes a cell.
TEST_F(LoaderTest, ShortFileKeepsWhatItHolds) {
    // Values 1 to 41 only: the file ends in row 3 after column 1.
    write_level(2, LevelGrid().column(5, 2, 7), 41);
    player().Level = 2;
    Match3_LoadLevelFromDisk();

    EXPECT_EQ(cells_used(), 1);
    EXPECT_EQ(gCellY[1], placeY(2));
    EXPECT_EQ(gLevelData[41], 0);
    EXPECT_EQ(gLevelData[25], 1);
    EXPECT_NE(log("trace.log").find("Leveldatei zu kurz"), std::string::npos);
}

TEST_F(LoaderTest, ExtremeValuesMakeNoCells) {
    LevelGrid grid;
    grid.set(3, 3, 1);
    std::string bytes = grid.bytes();
    // Writes value i as four little-endian bytes, value 1 at byte 0.
    auto put = [&](int i, uint32_t v) {
        for (int b = 0; b < 4; ++b)
            bytes[(i - 1) * 4 + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
    };
    // Values 44 to 46 are row 3, columns 4 to 6; the read keeps INT_MAX and gives INT_MIN + 1 for
    // INT_MIN, and neither makes a cell, leaving the cells at columns 3 and 6.
    put(44, 0x7FFFFFFF); // INT_MAX
    put(45, 0x80000000); // INT_MIN
    put(46, 97);         // code 98, still a cell
    bytes += "trailing bytes are ignored";
    temp.writeFile("data/levels/zblvl002.lvl", bytes);
    player().Level = 2;
    Match3_LoadLevelFromDisk();

    EXPECT_EQ(gLevelData[44], INT_MAX);
    EXPECT_EQ(gLevelData[45], INT_MIN + 1);
    EXPECT_EQ(cells_used(), 2);
}

// Slots are 1-based and the lowest one of kind 0 is reused, with its beetle colour reset to -1 and
// its fade to 0; slots run to 150, and a full table returns 151 without writing a kind there.
TEST_F(LoaderTest, AddItemTakesTheLowestFreeSlotAndRefusesWhenFull) {
    EXPECT_EQ(Match3_AddItem(10, 20, 3), 1);
    EXPECT_EQ(Match3_AddItem(10, 68, 4), 2);
    gItemA[1] = 0;
    gItemKaefCol[1] = 2;
    gItemFade[1] = 20;
    EXPECT_EQ(Match3_AddItem(30, -20, 5), 1);
    EXPECT_EQ(gItemKaefCol[1], -1);
    EXPECT_EQ(gItemFade[1], 0);
    for (int s = 3; s <= 150; ++s)
        ASSERT_EQ(Match3_AddItem(0, 0, 1), s);
    EXPECT_EQ(Match3_AddItem(0, 0, 1), 151);
    EXPECT_EQ(gItemA[151], 0);
}

// Cells run to slot 260; a full table returns 261.
TEST_F(LoaderTest, AddCellRefusesWhenFull) {
    for (int s = 1; s <= 260; ++s)
        ASSERT_EQ(Match3_AddCell(s, 60, 1, 0, 0, 0, 0), s);
    EXPECT_EQ(Match3_AddCell(1, 1, 1, 0, 0, 0, 0), 261);
}

} // namespace
