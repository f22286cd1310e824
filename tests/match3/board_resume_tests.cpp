// Resuming a suspended level from its profile file: a real suspend comes
// back exactly as it was left, and a file with values no game reaches is
// resumed and played with those values brought into range.
#include "app/main_loop.h"
#include "app/roadmap_waypoints.h"
#include "match3/resolve.h"
#include "match3/item_kinds.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "tests/match3/board_fixture.h"

#include <climits>
#include <functional>
#include <random>

namespace {

constexpr int kLevel = 4;
// Below level 3 no item is ever a bomb, so a re-roll always gives a colour.
constexpr int kLevelWithoutBombs = 2;
constexpr int kSuspendFrames = 220; // past tick 150, so the clock has run
constexpr int kPlayFrames = 200;
const char* const kClamped = "Spielstand mit unmoeglichen Werten, begrenzt";

// Byte offsets in a profile file.
constexpr size_t header(int i) {
    return 4 * static_cast<size_t>(i);
}
// field 0 moss, 1 stone, 2 door, 3 x, 4 y, 5 kind, 6 beetle colour
constexpr size_t record(int slot, int field) {
    return 72 + 28 * static_cast<size_t>(slot - 1) + 4 * static_cast<size_t>(field);
}
constexpr size_t goal_count(int k) {
    return 7352 + 4 * static_cast<size_t>(k - 1);
}

void put_int(std::string& bytes, size_t at, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int b = 0; b < 4; ++b)
        bytes.at(at + b) = static_cast<char>((u >> (8 * b)) & 0xFF);
}

class ResumeTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        HeadlessOptions options;
        options.render = RenderMode::None; // many frames; what they draw is not looked at
        install(options);
        openDisplay(1024, 768, 0, 60, 0);
        gTimerLevel = createTickTimer(1);
        gScreen = kScreenGame;
        gLevelClockSeen = 0;
        LevelGrid grid;
        for (int c = 4; c <= 11; ++c)
            grid.column(c, 3, 10);
        write_level(kLevel, grid);
        write_level(kLevelWithoutBombs, grid);
        player().name = u"Kira";
        player().Level = kLevel;
        player().StoryLevel = kLevel;
        player().gtGameType = 3;
        player().isHelp = 0;
        keep_goals_open();
    }
    void TearDown() override {
        gTimerLevel = nullptr;
        BoardFixture::TearDown();
    }

    // A goal above any count a profile may hold, so no level counts as won.
    static void keep_goals_open() {
        for (auto& goals : player().itemsToDestroyData)
            goals[1] = 50000;
    }
    static void meet_all_goals() {
        for (auto& goals : player().itemsToDestroyData)
            goals.fill(0);
    }

    // Frames of the game screen, 25 ms each, with a click on a random place
    // of the board every seventh frame.
    void play(int n) {
        std::mt19937 places(7);
        for (int i = 0; i < n; ++i) {
            backend->waitUntilMs(backend->nowMs() + 25);
            ++gFrameCount;
            gMouseHit1 = gMouseDown1 = 0;
            if (i % 7 == 0) {
                gMouseX = placeX(4 + static_cast<int>(places() % 8));
                gMouseY = placeY(3 + static_cast<int>(places() % 8));
                gMouseHit1 = gMouseDown1 = 1;
            }
            screenGameShow();
        }
    }

    // Plays the level a while and leaves it the way the game does when the
    // player switches away; returns the profile file.
    std::string suspend_a_level(int level = kLevel) {
        player().Level = level;
        screenGamePrepare();
        play(kSuspendFrames);
        save_player(1);
        return temp.readFile("saves/players1.psv");
    }

    // Reads slot 1 from `file` and enters the game screen, which resumes it.
    void resume(const std::string& file) {
        temp.writeFile("saves/players1.psv", file);
        clear_board();
        player().Erase();
        player().LoadFromDisk();
        gScreen = kScreenGame;
        screenGamePrepare();
    }

    struct Board {
        std::vector<int> x, y, kind, colour, moss, stone, door;
        bool operator==(const Board&) const = default;
    };
    static Board board() {
        Board b;
        for (int s = 1; s <= 260; ++s) {
            b.x.push_back(gItemX[s]);
            b.y.push_back(gItemY[s]);
            b.kind.push_back(gItemA[s]);
            b.colour.push_back(gItemKaefCol[s]);
            b.moss.push_back(gCellMoss[s]);
            b.stone.push_back(gCellStone[s]);
            b.door.push_back(gCellDoor[s]);
        }
        return b;
    }
};

TEST_F(ResumeTest, ASuspendedLevelResumesExactlyAsItWasLeft) {
    const std::string file = suspend_a_level();
    const Board left = board();
    const TSpieler suspended = player();
    ASSERT_EQ(suspended.isResume, 1);
    ASSERT_GT(suspended.time, 0);

    resume(file);
    EXPECT_EQ(board(), left);
    EXPECT_EQ(player().Level, kLevel);
    EXPECT_EQ(player().LevelPoints, suspended.LevelPoints);
    EXPECT_EQ(player().time, suspended.time);
    EXPECT_EQ(player().itemsDestroyed, suspended.itemsDestroyed);
    // The start of a resumed swap level leaves a board without rows alone.
    play(10);
    EXPECT_EQ(board().kind, left.kind);
    EXPECT_EQ(log("trace.log").find(kClamped), std::string::npos);
}

// Colour items of all five kinds stacked on three neighbouring places: the
// start of a swap level found a row on them for ever.
TEST_F(ResumeTest, ItemsStackedOnOnePlaceResumeWithTheFirstOfEach) {
    std::string file = suspend_a_level(kLevelWithoutBombs);
    const int places[] = {placeX(6), placeX(7), placeX(8)};
    int slot = 1;
    for (int x : places) {
        for (int kind = 1; kind <= 5; ++kind, ++slot) {
            put_int(file, record(slot, 3), x);
            put_int(file, record(slot, 4), placeY(5));
            put_int(file, record(slot, 5), kind);
        }
    }
    resume(file);
    for (int i = 0; i < 3; ++i) {
        const std::vector<int> at = items_at(places[i], placeY(5));
        ASSERT_EQ(at.size(), 1u) << "place " << i;
        EXPECT_EQ(at[0], 5 * i + 1) << "the first item stays";
    }
    play(kPlayFrames);
    EXPECT_GT(gLevelTick, 5) << "the start rows were broken up";
    EXPECT_NE(log("trace.log").find(kClamped), std::string::npos);
}

// Every item lies where the game can place one.
void on_the_board(const TSpieler&) {
    for (int s = 1; s <= 260; ++s) {
        if (gItemA[s] == 0) continue;
        EXPECT_LE(std::abs(gItemX[s]), 2000) << s;
        EXPECT_LE(std::abs(gItemY[s]), 2000) << s;
    }
}

// Sets the five goal counts of a profile file to v.
std::function<void(std::string&)> all_goal_counts(int32_t v) {
    return [v](std::string& f) {
        for (int k = 1; k <= 5; ++k)
            put_int(f, goal_count(k), v);
    };
}

// The goal counts lie in their range (plus what 200 frames can add).
void goal_counts_in_range(const TSpieler& p) {
    for (int k = 1; k <= 5; ++k) {
        EXPECT_GE(p.itemsDestroyed[k], 0) << k;
        EXPECT_LE(p.itemsDestroyed[k], 10000 + 100) << k;
    }
}

struct ClampCase {
    const char* what;
    std::function<void(std::string&)> change;
    bool won; // the resumed level is won at once (item and moss points booked)
    std::function<void(const TSpieler&)> expect;
};

TEST_F(ResumeTest, ValuesNoGameReachesAreBroughtIntoRangeAndPlayed) {
    const std::string suspended = suspend_a_level();
    const ClampCase cases[] = {
        {"story points 2^31-1", [](std::string& f) { put_int(f, header(2), INT_MAX); }, false,
         [](const TSpieler& p) { EXPECT_EQ(p.StoryPoints, 1000000000); }},
        {"resume points 2^31-1", [](std::string& f) { put_int(f, header(6), INT_MAX); }, false,
         [](const TSpieler& p) { EXPECT_LE(p.LevelPoints, 1000000000 + 100000); }},
        {"points below 0", [](std::string& f) { put_int(f, header(2), INT_MIN); }, false,
         [](const TSpieler& p) { EXPECT_EQ(p.StoryPoints, 0); }},
        {"resume time 2^31-1", [](std::string& f) { put_int(f, header(8), INT_MAX); }, false,
         [](const TSpieler& p) { EXPECT_EQ(p.time, 1000000000) << "the clock stops there"; }},
        {"items 2^31-1", [](std::string& f) { put_int(f, header(14), INT_MAX); }, true,
         [](const TSpieler& p) {
             EXPECT_LE(p.anzItems, 1000000);
             EXPECT_GT(p.LevelPoints, 0);
             EXPECT_LE(p.LevelPoints, 100000000);
         }},
        {"moss 2^31-1", [](std::string& f) { put_int(f, header(15), INT_MAX); }, true,
         [](const TSpieler& p) {
             EXPECT_LE(p.anzMoss, 1000000);
             EXPECT_GT(p.LevelPoints, 0);
             EXPECT_LE(p.LevelPoints, 100000000);
         }},
        {"an item's x 2^31-1", [](std::string& f) { put_int(f, record(1, 3), INT_MAX); }, false,
         on_the_board},
        {"an item's y 2^31-6",
         [](std::string& f) {
             put_int(f, record(2, 4), INT_MAX - 5);
             put_int(f, record(2, 5), 2);
         },
         false, on_the_board},
        {"goal counts -2^31", all_goal_counts(INT_MIN), false, goal_counts_in_range},
        {"goal counts 2^31-1", all_goal_counts(INT_MAX), false, goal_counts_in_range},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = suspended;
        c.change(file);
        if (c.won)
            meet_all_goals();
        else
            keep_goals_open();
        resume(file);
        play(kPlayFrames);
        EXPECT_EQ(gLevelDone > 8, c.won);
        c.expect(player());
        EXPECT_EQ(temp.readFile("saves/players1.psv"), file) << "the file stays as it is";
    }
    // One trace line for each profile that needed it.
    const std::string trace = log("trace.log");
    size_t lines = 0;
    for (size_t at = trace.find(kClamped); at != std::string::npos;
         at = trace.find(kClamped, at + 1))
        ++lines;
    EXPECT_EQ(lines, std::size(cases));
}

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A time read at the bound grew on with play, so the next start clamped and
// traced it again, and again at every start after.
TEST_F(ResumeTest, APlayTimeAtItsBoundStaysThereAndIsTracedOnce) {
    std::string file = suspend_a_level();
    put_int(file, header(8), INT_MAX);
    resume(file);
    ASSERT_EQ(player().time, 1000000000);
    play(kPlayFrames);
    EXPECT_EQ(player().time, 1000000000);
    EXPECT_GT(gLevelTick, 150) << "the clock ran";
    save_player(1);
    resume(temp.readFile("saves/players1.psv"));
    EXPECT_EQ(player().time, 1000000000);
    EXPECT_EQ(count_of(log("trace.log"), kClamped), 1u);
}

// Floor markers and blockers never move; a snapshot that put one elsewhere
// (a floor marker at x 2000) emptied its column for good, and the snapshot
// the game saved then tripped its own check at the next start.
TEST_F(ResumeTest, FloorMarkersAndBlockersKeepThePlacesTheLevelFileGaveThem) {
    constexpr int kLevelWithBlockers = 6;
    LevelGrid grid;
    for (int c = 4; c <= 11; ++c)
        grid.column(c, 3, 10);
    grid.set(6, 5, 5); // a stone over column 5 from row 6 down
    grid.set(8, 9, 6); // a door over column 9 from row 8 down
    write_level(kLevelWithBlockers, grid);
    player().Level = kLevelWithBlockers;
    screenGamePrepare();
    const Board fresh = board();
    play(20); // before tick 150 the board takes no input
    save_player(1);
    const std::string suspended = temp.readFile("saves/players1.psv");

    const auto slot_of = [&](int kind, int x) {
        for (int s = 1; s <= 260; ++s)
            if (fresh.kind[s - 1] == kind && fresh.x[s - 1] == x) return s;
        return 0;
    };
    const int marker = slot_of(kindFloor, placeX(4));
    const int stone = slot_of(kindStone, placeX(5));
    const int door = slot_of(kindDoor, placeX(9));
    int colour = 0;
    for (int kind = 1; kind <= 5 && colour == 0; ++kind)
        colour = slot_of(kind, placeX(6));
    ASSERT_TRUE(marker && stone && door && colour);

    struct MovedCase {
        const char* what;
        int slot, field, value;
    };
    const MovedCase cases[] = {
        {"a floor marker at x 2000", marker, 3, 2000},
        {"a floor marker below the board", marker, 4, 1900},
        {"a floor marker made a colour item", marker, 5, 2},
        {"the stone moved up", stone, 4, placeY(3)},
        {"the door moved off the board", door, 3, 1990},
        {"a stone the file never made", colour, 5, kindStone},
        {"a door the file never made", colour, 5, kindDoor},
        {"a floor marker the file never made", colour, 5, kindFloor},
    };
    for (const MovedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = suspended;
        put_int(file, record(c.slot, c.field), c.value);
        resume(file);
        for (int s : {marker, stone, door}) {
            EXPECT_EQ(gItemA[s], fresh.kind[s - 1]) << s;
            EXPECT_EQ(gItemX[s], fresh.x[s - 1]) << s;
            EXPECT_EQ(gItemY[s], fresh.y[s - 1]) << s;
        }
        EXPECT_NE(gItemA[colour], kindStone);
        EXPECT_NE(gItemA[colour], kindDoor);
        EXPECT_NE(gItemA[colour], kindFloor);
        play(kPlayFrames);
        for (int r = 3; r <= 10; ++r)
            EXPECT_EQ(items_at(placeX(4), placeY(r)).size(), 1u) << "column 4, row " << r;
        for (int s = 1; s <= 260; ++s) {
            if (gItemA[s] >= 1 && gItemA[s] <= 998) {
                EXPECT_LE(gItemY[s], placeY(10)) << s;
            }
        }
        save_player(1);
        resume(temp.readFile("saves/players1.psv"));
    }
    EXPECT_EQ(count_of(log("trace.log"), kClamped), 0u);
}

// Whether every item lies on a cell or falls in a column towards one, and
// every cell holds exactly one item resting on it (when `settled`).
::testing::AssertionResult items_on_the_cells(bool settled) {
    for (int s = 1; s <= 260; ++s) {
        if (gItemA[s] < 1 || gItemA[s] == kindFloor) continue;
        bool over = false;
        for (int c = 1; c <= 260; ++c)
            over |= gCellUsed[c] != 0 && gCellX[c] == gItemX[s] && gCellY[c] >= gItemY[s];
        if (!over)
            return ::testing::AssertionFailure() << "item " << s << " at (" << gItemX[s] << ", "
                                                 << gItemY[s] << ") is on no cell";
    }
    for (int c = 1; settled && c <= 260; ++c) {
        if (gCellUsed[c] == 0) continue;
        int on = 0;
        for (int s = 1; s <= 260; ++s)
            on += gItemA[s] >= 1 && gItemA[s] != kindFloor && gItemX[s] == gCellX[c] &&
                  gItemY[s] == gCellY[c];
        if (on != 1)
            return ::testing::AssertionFailure()
                   << "cell " << c << " at (" << gCellX[c] << ", " << gCellY[c] << ") holds " << on;
    }
    return ::testing::AssertionSuccess();
}

// With the level's file cut short, "Resume" resumed the snapshot on a board
// with no cells, every item fell out of it, and leaving the level saved that
// board over the good snapshot.
TEST_F(ResumeTest, ADamagedLevelFileStartsTheLevelAnewAndKeepsTheSnapshot) {
    LevelGrid grid;
    for (int c = 4; c <= 11; ++c)
        grid.column(c, 3, 10);
    const std::string suspended = suspend_a_level(kLevel);
    const Board left = board();
    const std::string level = toUtf8(level_file_name(kLevel));
    const struct {
        size_t bytes;
        int cells; // rows 3-4 of columns 4-11, row 5 of columns 4-6
    } cases[] = {{1, 0}, {4, 0}, {344, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        temp.writeFile(level, grid.bytes().substr(0, c.bytes));
        const size_t traced = log("trace.log").size();
        resume(suspended);
        const std::string trace = log("trace.log").substr(traced);
        EXPECT_NE(trace.find("Leveldatei zu kurz: " + level), std::string::npos);
        EXPECT_NE(trace.find("Resumedaten nicht geladen, Leveldatei unvollstaendig: " + level),
                  std::string::npos);
        EXPECT_EQ(trace.find("Level Resumedaten geladen"), std::string::npos);
        EXPECT_EQ(cells_used(), c.cells);
        EXPECT_EQ(player().time, 0) << "a new level's clock";
        EXPECT_TRUE(items_on_the_cells(true));
        play(kPlayFrames);
        EXPECT_GT(gLevelTick, 150);
        EXPECT_TRUE(items_on_the_cells(true));
        EXPECT_GT(player().time, 0);
        if (c.cells > 0) {
            // Three items resolved: the counters of the level and of the
            // player's moves grow.
            const int moves = player().skipfill;
            gChainCount = 0;
            for (int s = 1; s <= 150 && gChainCount < 3; ++s)
                if (gItemA[s] >= 1 && gItemA[s] <= 5) gChainItems[++gChainCount] = s;
            gChainCommit = 1;
            Match3_ResolveSelection();
            play(60);
            EXPECT_GT(player().skipfill, moves);
            EXPECT_GT(player().anzItems, 0);
            EXPECT_TRUE(items_on_the_cells(true));
        }
        // Switching away, leaving the level and coming back to it: the file
        // stays as it was.
        save_player(1);
        EXPECT_EQ(temp.readFile("saves/players1.psv"), suspended);
        screenGamePrepare();
        play(kPlayFrames);
        save_player(1);
        EXPECT_EQ(temp.readFile("saves/players1.psv"), suspended);
    }
    // With the level file whole again the snapshot resumes as it was left.
    write_level(kLevel, grid);
    resume(temp.readFile("saves/players1.psv"));
    EXPECT_EQ(board(), left);

    // Choosing another level on the map is a new state, and it is saved.
    temp.writeFile(level, grid.bytes().substr(0, 4));
    resume(suspended);
    play(20);
    save_player(1);
    gScreen = kScreenRoadmap;
    player().levelSelected = kLevelWithoutBombs;
    start_selected_level(player());
    save_player(1);
    const std::string saved = temp.readFile("saves/players1.psv");
    EXPECT_NE(saved, suspended);
    EXPECT_EQ(saved.substr(header(5), 4), std::string(4, '\0')) << "no level to resume";
}

// A level file of 260 zeros makes a cell of every place: more cells than
// item slots, so no floor marker finds a slot and every item falls through.
TEST_F(ResumeTest, ASnapshotIsNotResumedOnABoardWithoutFloors) {
    const std::string suspended = suspend_a_level();
    temp.writeFile(toUtf8(level_file_name(kLevel)), std::string(1040, '\0'));
    resume(suspended);
    EXPECT_EQ(cells_used(), 228);
    EXPECT_NE(log("trace.log").find("passt nicht auf die Zellen"), std::string::npos);
    play(kPlayFrames);
    save_player(1);
    EXPECT_EQ(temp.readFile("saves/players1.psv"), suspended);
}

// One number of a genuine snapshot changed (an item's x from 512 to 658,
// between two columns) let that item fall for good.
TEST_F(ResumeTest, ASnapshotItemOnNoCellStartsTheLevelAnewAndKeepsTheSnapshot) {
    const std::string suspended = suspend_a_level(kLevel);
    const Board left = board();
    int slot = 0;
    for (int s = 1; s <= 150 && slot == 0; ++s)
        if (left.kind[s - 1] >= 1 && left.kind[s - 1] <= 5 && left.x[s - 1] == placeX(11)) slot = s;
    ASSERT_EQ(placeX(11), 512);
    ASSERT_NE(slot, 0);
    const struct {
        const char* what;
        int field, value;
        bool resumed;
    } cases[] = {
        {"x 658, between two columns", 3, 658, false},
        {"x 656, a column without cells", 3, placeX(14), false},
        {"below the column's lowest cell", 4, placeY(12), false},
        {"falling towards its column's cells", 4, placeY(3) - 7, true},
        {"entering above the board", 4, -20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = suspended;
        put_int(file, record(slot, c.field), c.value);
        const size_t traced = log("trace.log").size();
        resume(file);
        const std::string trace = log("trace.log").substr(traced);
        const std::string refused = "Resumedaten nicht geladen, Item " + std::to_string(slot) +
                                    " passt nicht auf die Zellen";
        EXPECT_EQ(trace.find(refused) != std::string::npos, !c.resumed);
        EXPECT_EQ(trace.find("Level Resumedaten geladen") != std::string::npos, c.resumed);
        EXPECT_TRUE(items_on_the_cells(!c.resumed));
        play(kPlayFrames);
        EXPECT_TRUE(items_on_the_cells(true));
        save_player(1);
        if (!c.resumed) {
            EXPECT_EQ(temp.readFile("saves/players1.psv"), file);
        }
    }
}

// Three places in a row holding every colour at once make a row whatever
// is rolled; the start of the level gives up on them after a bound.
TEST_F(ResumeTest, StartRowsGiveUpOnABoardThatAlwaysHasARow) {
    clear_board();
    int slot = 1;
    for (int c = 6; c <= 8; ++c) {
        for (int kind = 1; kind <= 5; ++kind, ++slot) {
            gItemX[slot] = placeX(c);
            gItemY[slot] = placeY(5);
            gItemA[slot] = kind;
        }
    }
    gItemTop = slot - 1;
    player().Level = 1;
    Match3_RemoveStartRows();
    EXPECT_EQ(count_kind(0), 260 - 15);
}

} // namespace
