// Move search, hints and rescue bombs in chain, group and swap mode.
#include "match3/move_search.h"
#include "tests/match3/bombs_fixture.h"

#include <utility>

namespace {

// Rows 3-6, columns 3-6: the only item with two neighbours of its own kind
// is the corner (4, 3) of an L of colour 3.
const std::vector<std::string> kOneL = {"3124", "3351", "1242", "2515"};
// The same board with the L broken: no chain or group move.
const std::vector<std::string> kNoMove = {"3124", "3251", "1242", "2515"};

class SearchTest : public BombsFixture {
  protected:
    // One call of the search at level tick `tick` after `idle` idle frames.
    static void search_chain(int tick, int idle) {
        gLevelTick = tick;
        gIdleFrames = idle;
        Match3_CheckMovesChainGroup();
    }
    static void search_swap(int tick, int idle) {
        gLevelTick = tick;
        gIdleFrames = idle;
        Match3_CheckMovesSwap();
    }
    static int wobbling() {
        int n = 0;
        for (int s = 1; s <= 260; ++s)
            n += gItemWobble[s] > 0;
        return n;
    }
};

TEST_F(SearchTest, ChainSearchFindsTheLAndHintsItAfter400IdleFrames) {
    board(2, 3, 3, kOneL);
    search_chain(301, 10);
    EXPECT_EQ(gHintA, at(4, 3));
    EXPECT_EQ(std::minmax(gHintB, gHintC), std::minmax(at(3, 3), at(4, 4)));
    EXPECT_EQ(wobbling(), 0) << "not idle long enough";
    EXPECT_EQ(gIdleFrames, 11);

    search_chain(451, 400);
    EXPECT_EQ(gIdleFrames, 0);
    EXPECT_EQ(wobbling(), 3);
    for (auto [r, c] : {std::pair{3, 3}, {4, 3}, {4, 4}})
        EXPECT_EQ(gItemWobble[at(r, c)], 1) << r << "," << c;
    EXPECT_EQ(gSfxPlayed[8], 1);
    EXPECT_EQ(count_kind(kindBomb), 0);
}

TEST_F(SearchTest, HintWobblesTheWholeConnectedGroup) {
    board(2, 3, 3, {"3124", "3351", "3242", "3515"});
    search_chain(451, 401);
    EXPECT_EQ(wobbling(), 5);
}

TEST_F(SearchTest, SearchOnlyRunsInOpenSearchFrames) {
    const struct {
        const char* what;
        int tick, popup, pause, busy, done, wave;
        bool found, hinted;
    } cases[] = {
        {"search frame", 451, 0, -1, 0, 0, 0, true, true},
        {"between search frames", 452, 0, -1, 0, 0, 0, false, false},
        {"dialog", 451, 3, -1, 0, 0, 0, false, false},
        {"paused", 451, 0, 1, 0, 0, 0, false, false},
        {"power-up running", 451, 0, -1, 1, 0, 0, false, false},
        {"level won", 451, 0, -1, 0, 5, 0, false, false},
        {"wave running", 451, 0, -1, 0, 0, 40, true, false},
    };
    board(2, 3, 3, kOneL);
    for (const auto& c : cases) {
        for (int s = 1; s <= 260; ++s)
            gItemWobble[s] = 0;
        gRunPopup = c.popup;
        gPauseState = c.pause;
        gPuBusy = c.busy;
        gLevelDone = c.done;
        gPuWave = c.wave;
        search_chain(c.tick, 500);
        EXPECT_EQ(gHintA > 0, c.found) << c.what;
        EXPECT_EQ(wobbling() > 0, c.hinted) << c.what;
        EXPECT_EQ(gIdleFrames, c.hinted ? 0 : 501) << c.what;
    }
}

TEST_F(SearchTest, RescueBombWhenNoMoveIsLeftOneAtATime) {
    board(2, 3, 3, kNoMove);
    search_chain(151, 99);
    EXPECT_EQ(gHintA, 0);
    EXPECT_EQ(count_kind(kindBomb), 0) << "100 idle frames are not enough";

    search_chain(301, 100);
    EXPECT_EQ(count_kind(kindBomb), 1);
    EXPECT_EQ(gRescueBombPlaced, 1);
    EXPECT_EQ(gSfxPlayed[15], 1);

    search_chain(451, 500);
    search_chain(601, 500);
    EXPECT_EQ(count_kind(kindBomb), 1) << "no second one before an explosion";

    // Any explosion allows the next one; this bomb lies far off the board.
    const int other = Match3_AddItem(900, 700, kindBomb);
    Match3_ExplodeBomb(other);
    gItemA[other] = 0; // taken off as its caller would
    EXPECT_EQ(gRescueBombPlaced, 0);
    search_chain(751, 500);
    EXPECT_EQ(count_kind(kindBomb), 2);
}

TEST_F(SearchTest, NoRescueBombWithoutAColourItem) {
    board(2, 3, 3, {"JBJB", "BJBJ", "JBJB", "BJBJ"});
    search_chain(301, 500);
    EXPECT_EQ(gHintA, 0);
    EXPECT_EQ(count_kind(kindBomb), 8);
    EXPECT_EQ(gRescueBombPlaced, 0);
}

TEST_F(SearchTest, SwapHintShowsTheItemToMoveWithAnArrowToItsPartner) {
    board(2, 3, 3, {"12312", "45154", "23413", "51235", "34541"});
    search_swap(451, 401);
    ASSERT_GT(gHintA, 0);
    const int dir = neighbour_direction(gHintA, gHintB);
    EXPECT_GT(dir, 0);
    EXPECT_EQ(gCellArrow[gItemCell[gHintA]], dir);
    EXPECT_EQ(gItemWobble[gHintA], 1);
    EXPECT_EQ(gItemWobble[gHintB], 1);
    EXPECT_EQ(wobbling(), 2);
    EXPECT_EQ(gSfxPlayed[8], 1);
    EXPECT_EQ(gIdleFrames, 0);
    // The hinted exchange really makes a line.
    std::swap(gItemA[gHintA], gItemA[gHintB]);
    Match3_FindRows();
    EXPECT_EQ(gChainCommit, 1);
}

TEST_F(SearchTest, SwapSearchMissesAKindMovedUnderTwoEqualItems) {
    // Swapping (5, 3) and (5, 4) would put colour 1 under the two in column 3.
    board(2, 3, 3, {"145", "154", "213"});
    search_swap(451, 401);
    EXPECT_EQ(gHintA, 0);
    EXPECT_EQ(count_kind(kindBomb), 1) << "a rescue bomb instead";
}

TEST_F(SearchTest, SwapSearchProposesOnlyExchangesOfTwoColours) {
    // Each board has one exchange that makes a line; where it would move a
    // door or a joker, the swap input could never make it, so no hint comes
    // and the rescue bomb does. Places are (row, column); (0, 0) for no hint.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::pair<int, int> hintA, hintB;
    };
    const Case cases[] = {
        {"a colour into a door's place", {"245", "314", "1D1"}, {0, 0}, {0, 0}},
        {"a colour into a joker's place", {"245", "314", "1J1"}, {0, 0}, {0, 0}},
        {"a joker into a colour's place", {"21J", "3J4", "4J5"}, {0, 0}, {0, 0}},
        {"two colours", {"245", "314", "141"}, {4, 5}, {4, 4}},
        {"two colours beside a joker and a door", {"2J5", "314", "141", "DJ3"}, {4, 4}, {5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_board();
        board(82, 3, 3, c.rows);
        search_swap(451, 401);
        const auto place = [](int s) {
            return s == 0 ? std::pair{0, 0}
                          : std::pair{(gItemY[s] + 20) / 48, (gItemX[s] + 16) / 48};
        };
        EXPECT_EQ(place(gHintA), c.hintA);
        // Without a move the partner is left as the last search found it.
        if (gHintA > 0) {
            EXPECT_EQ(place(gHintB), c.hintB);
        }
        EXPECT_EQ(count_kind(kindBomb), c.hintA.first == 0 ? 1 : 0);
        EXPECT_EQ(wobbling(), c.hintA.first == 0 ? 0 : 2);
    }
}

} // namespace
