// Resolving a committed selection: points with their floating numbers,
// replacements, goal flights or rises, the bomb made of kind-4 items, blocker
// hits, and what a short or uncommitted selection leaves.
#include "match3/board.h"
#include "match3/resolve.h"
#include "tests/match3/effects_fixture.h"

namespace {

// Fixture for resolving a selection. Every goal count of kinds 1 to 5 is set to 20, so removed
// items make goal flights (kind 95700 plus the item kind) unless a test sets one back to 0.
class ResolveTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        gItemTop = 30;
        for (int k = 1; k <= 5; ++k)
            player().itemsToDestroyData[1][k] = 20;
    }
    // Items of the given kinds in slots 1.. along row y = 300 from x = 100,
    // all selected in slot order and committed.
    static void select_row(std::initializer_list<int> kinds) {
        // Slot s sits at x = 100 + 48·(s − 1): three kinds fill x = 100, 148 and 196. Every slot
        // is marked as selected, in the chain at position s, and the chain is committed with value
        // 1.
        int s = 0;
        for (int kind : kinds) {
            ++s;
            put(s, 100 + 48 * (s - 1), 300, kind);
            gItemSelected[s] = 1;
            gCellInChain[s] = s;
            gCellArrow[s] = 1;
            gChainItems[s] = s;
        }
        gChainCount = s;
        gChainLast = s;
        gChainKind = 1;
        gChainCommit = 1;
    }
    // Counts only slots 1 to 1099, the range spawnParticle fills.
    static int count_effect(int kind) {
        int n = 0;
        for (int s = 1; s <= 1099; ++s)
            n += gPartType[s] == kind;
        return n;
    }
    // Checks all 260 chain positions as well as the chain's counters.
    static void expect_selection_emptied() {
        EXPECT_EQ(gChainCommit, 0);
        EXPECT_EQ(gChainCount, 0);
        EXPECT_EQ(gChainLast, 0);
        EXPECT_EQ(gChainKind, 0);
        for (int p = 1; p <= 260; ++p)
            ASSERT_EQ(gChainItems[p], 0);
    }
};

// Three kind-2 items score 45 each: 3 × 45 = 135. Each floating "45" sits 5 left of its item and 7
// above it (300 − 7 = 293). skipfill grows by one for the whole resolve, not once per item.
TEST_F(ResolveTest, EveryRemovedItemScoresAndIsReplacedInItsColumn) {
    install_sounds({5, 9, 15});
    const int skipfill = player().skipfill;
    select_row({2, 2, 2});
    Match3_ResolveSelection();
    EXPECT_EQ(player().LevelPoints, 135);
    EXPECT_EQ(player().anzItems, 3);
    EXPECT_EQ(player().skipfill, skipfill + 1);
    for (int s = 1; s <= 3; ++s) {
        const int x = 100 + 48 * (s - 1);
        EXPECT_EQ(items_at(x, -20).size(), 1u) << x;
        EXPECT_TRUE(items_at(x, 300).empty());
        EXPECT_EQ(gCellItem[s], 0);
        EXPECT_EQ(gFloatText[s], u"45");
        EXPECT_EQ(gFloatX[s], x - 5);
        EXPECT_EQ(gFloatY[s], 293);
        EXPECT_EQ(gCellArrow[s], 0);
        EXPECT_EQ(gCellInChain[s], 0);
    }
    EXPECT_EQ(count_effect(95702), 3);
    expect_selection_emptied();
    // Sound 15 is missing, since only a bomb adds it.
    EXPECT_EQ(sounds_played(), (std::vector<int>{5, 9}));
}

// Points per removed item grow with the selection's length: 50 for four items, 55 for five, 60 for
// six. A bomb forms only from five or more items that are all kind 4. The bomb's own item is not
// scored and gets no replacement, which gives 4 × 55 and 5 × 60.
TEST_F(ResolveTest, KindFourSelectionsOfFiveMakeOneBomb) {
    struct Case {
        std::vector<int> kinds;
        int bombSlot; // 0: none
        int points;
    };
    const Case cases[] = {
        {{4, 4, 4, 4, 4}, 1, 4 * 55}, {{4, 4, 4, 4, 4, 4}, 1, 5 * 60}, {{4, 4, 4, 4}, 0, 4 * 50},
        {{1, 1, 1, 1, 1}, 0, 5 * 55}, {{4, 1, 4, 4, 4}, 0, 5 * 55},
    };
    for (const Case& c : cases) {
        clear_board();
        clearParticles();
        floattexts_clear();
        gItemTop = 30;
        player().LevelPoints = 0;
        int s = 0;
        for (int kind : c.kinds) {
            ++s;
            put(s, 100 + 48 * (s - 1), 300, kind);
            gChainItems[s] = s;
        }
        gChainCount = s;
        gChainCommit = 1;
        Match3_ResolveSelection();
        EXPECT_EQ(player().LevelPoints, c.points) << c.kinds.size();
        if (c.bombSlot) {
            EXPECT_EQ(gItemA[c.bombSlot], kindBomb);
            EXPECT_EQ(items_at(100, 300), std::vector<int>{c.bombSlot});
            EXPECT_EQ(count_effect(309), 1);
            // At the fixture's frame rate the bomb brings 40 sparks and one big glow.
            EXPECT_EQ(count_effect(109), 40);
            EXPECT_EQ(count_kind(kindBomb), 1);
        } else {
            EXPECT_EQ(count_kind(kindBomb), 0);
            EXPECT_EQ(count_effect(309), 0);
        }
        // Every item that left has a replacement above its column.
        for (int p = 1; p <= s; ++p)
            EXPECT_EQ(items_at(100 + 48 * (p - 1), -20).size(), p == c.bombSlot ? 0u : 1u);
    }
}

// At 30 frames per second the same bomb brings only 15 sparks. Sound 15 follows 5 and 9.
TEST_F(ResolveTest, BombSoundAndSparksFollowTheFrameRate) {
    install_sounds({5, 9, 15});
    gFps = 30;
    select_row({4, 4, 4, 4, 4});
    Match3_ResolveSelection();
    EXPECT_EQ(count_effect(109), 15);
    EXPECT_EQ(sounds_played(), (std::vector<int>{5, 9, 15}));
}

// A goal of 0 for kind 3 makes each item rise as kind 95803 with vy −15, instead of flying as
// 95703.
TEST_F(ResolveTest, ItemWhoseGoalIsMetRisesInsteadOfFlying) {
    player().itemsToDestroyData[1][3] = 0;
    select_row({3, 3, 3});
    Match3_ResolveSelection();
    EXPECT_EQ(count_effect(95703), 0);
    EXPECT_EQ(count_effect(95803), 3);
    for (int s = 1; s <= 1099; ++s)
        if (gPartType[s] == 95803) {
            EXPECT_EQ(gPartVY[s], -15);
        }
}

// A two-item selection removes nothing but still clears the selection flags.
TEST_F(ResolveTest, ShortOrUncommittedSelectionsRemoveNothing) {
    install_sounds({5, 9});
    const int skipfill = player().skipfill;
    select_row({1, 1});
    Match3_ResolveSelection();
    EXPECT_EQ(count_kind(1), 2);
    EXPECT_EQ(player().LevelPoints, 0);
    EXPECT_EQ(player().skipfill, skipfill);
    EXPECT_EQ(gItemSelected[1], 0);
    EXPECT_EQ(gCellInChain[2], 0);
    expect_selection_emptied();

    select_row({1, 1, 1});
    // A commit value other than 1 removes nothing and plays nothing. It keeps the chain and only
    // resets the commit flag.
    gChainCommit = 2;
    Match3_ResolveSelection();
    EXPECT_EQ(count_kind(1), 3);
    EXPECT_EQ(gChainCount, 3);
    EXPECT_EQ(gChainItems[3], 3);
    EXPECT_EQ(gItemSelected[1], 1);
    EXPECT_EQ(gChainCommit, 0);
    EXPECT_TRUE(sounds_played().empty());
}

// The stone at (100, 252) is 48 above slot 1 and 48 left of slot 3, yet it takes a single hit.
// That hit removes it and adds 500 points. The stone at (196, 348) touches slot 2 only diagonally,
// so it stays.
TEST_F(ResolveTest, AStoneNextToTwoSelectedItemsIsHitOnce) {
    // An L of three items around the stone at (100, 252); a second stone lies
    // diagonal to the middle item only.
    const int places[3][2] = {{100, 300}, {148, 300}, {148, 252}};
    for (int s = 1; s <= 3; ++s) {
        put(s, places[s - 1][0], places[s - 1][1], 5);
        gChainItems[s] = s;
    }
    gChainCount = 3;
    gChainCommit = 1;
    for (int s : {10, 11}) {
        put(s, s == 10 ? 100 : 196, s == 10 ? 252 : 348, kindStone);
        gCellStone[s] = 1;
        gItemHeight[s] = 1;
    }
    Match3_ResolveSelection();
    EXPECT_EQ(gItemA[10], 0);
    EXPECT_EQ(gItemA[11], kindStone);
    EXPECT_EQ(player().LevelPoints, 3 * 45 + 500);
    // Column 100 gets two replacements: one for slot 1 and one for the removed stone.
    EXPECT_EQ(items_at(100, -20).size(), 2u);
}

} // namespace
