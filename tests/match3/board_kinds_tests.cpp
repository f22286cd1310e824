// The kinds of new items and the clean-up of start rows.
#include "app/main_loop.h"
#include "match3/item_kinds.h"
#include "tests/match3/board_fixture.h"

#include <algorithm>
#include <array>

namespace {

// One parameter row: the player's level and frame count set before drawing, the colour kinds among
// 1 to 5 that must appear, and whether bombs may appear.
struct KindCase {
    const char* name;
    int level;
    int frameCount;
    std::vector<int> allowed; // kinds that may come, bombs aside
    bool bombs;
};

class RandomKindTest : public BoardFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RandomKindTest, KindsFollowTheLevelAndTheFrameCount) {
    const KindCase& kc = GetParam();
    player().Level = kc.level;
    gFrameCount = kc.frameCount;
    // Bombs are tallied in index 0 and colours at their own kind number, so the checks below read
    // seen[1] to seen[5] and seen[0].
    std::array<int, 31> seen{};
    const int draws = 30000;
    for (int n = 0; n < draws; ++n) {
        const int k = Match3_RandomItemKind();
        // An ASSERT rather than an EXPECT: any other value would index seen past the checked range
        // on the next line.
        ASSERT_TRUE((k >= 1 && k <= 5) || k == kindBomb) << k;
        ++seen[k == kindBomb ? 0 : k];
    }
    for (int k = 1; k <= 5; ++k) {
        const bool allowed = std::find(kc.allowed.begin(), kc.allowed.end(), k) != kc.allowed.end();
        // With four allowed colours each expects 30000 / 4 = 7500 draws, accepted within 30000 /
        // 40 = 750 either way.
        if (allowed) {
            // Each allowed colour comes with chance 1/4.
            EXPECT_NEAR(seen[k], draws / 4, draws / 40) << "kind " << k;
        } else {
            // A colour left out for this level and frame count must not come even once in 30000
            // draws.
            EXPECT_EQ(seen[k], 0) << "kind " << k;
        }
    }
    if (kc.bombs) {
        // About one bomb in 300 draws: 30000 / 300 = 100 expected, within 40 either way.
        EXPECT_NEAR(seen[0], draws / 300, 40);
    } else {
        EXPECT_EQ(seen[0], 0);
    }
}

// At level 5 the frame count alone decides whether kind 1 or kind 2 is left out; levels 1 and 2
// give no bombs in these cases, levels 3 and 5 do. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Levels, RandomKindTest,
                         ::testing::Values(KindCase{"Level1", 1, 150, {1, 2, 3, 5}, false},
                                           KindCase{"Level2Even", 2, 40, {1, 3, 4, 5}, false},
                                           KindCase{"Level5Odd", 5, 150, {2, 3, 4, 5}, true},
                                           KindCase{"Level5Even", 5, 250, {1, 3, 4, 5}, true},
                                           KindCase{"Level3", 3, 0, {1, 3, 4, 5}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class StartRowsTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Level 2, where the kinds test above expects no bombs, so every re-rolled item is a
        // colour that any_line can check.
        player().Level = 2;
    }
    // A 5 by 5 block of items at rows 3-7, columns 3-7, kinds from the grid.
    static void place(const std::array<std::array<int, 5>, 5>& kinds) {
        // Item slots are 1-based; the 25 items take slots 1 to 25 row by row, so grid entry (r, c)
        // lands in slot r * 5 + c + 1.
        int slot = 1;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c, ++slot) {
                gItemA[slot] = kinds[r][c];
                gItemX[slot] = placeX(c + 3);
                gItemY[slot] = placeY(r + 3);
            }
    }
    // Inverse of place: board row 4, column 5 gives (1 * 5) + 2 + 1 = slot 8.
    static int kind_at(int r, int c) { return gItemA[(r - 3) * 5 + (c - 3) + 1]; }
    // Tests each cell as the middle of three equal kinds, vertically or horizontally; cells on the
    // block's edge can only be ends, never middles.
    static bool any_line() {
        for (int r = 3; r <= 7; ++r)
            for (int c = 3; c <= 7; ++c) {
                const int k = kind_at(r, c);
                // Beetles, stones and doors never count as a middle, so three of them in a line
                // are not a row.
                if (k == kindKaefer || k == kindStone || k == kindDoor) continue;
                if (r > 3 && r < 7 && kind_at(r - 1, c) == k && kind_at(r + 1, c) == k) return true;
                if (c > 3 && c < 7 && kind_at(r, c - 1) == k && kind_at(r, c + 1) == k) return true;
            }
        return false;
    }
};

// Only column 5, rows 3 to 5, holds three equal kinds (kind 3); no other line exists in this grid.
TEST_F(StartRowsTest, MiddleOfAVerticalLineIsRerolledUntilNoLineIsLeft) {
    place({{{1, 2, 3, 4, 5}, {4, 5, 3, 1, 2}, {2, 1, 3, 5, 4}, {5, 4, 1, 2, 1}, {1, 2, 5, 4, 5}}});
    ASSERT_TRUE(any_line());
    Match3_RemoveStartRows();
    EXPECT_FALSE(any_line());
    // Only the middle item is re-rolled: both ends keep kind 3 and the middle gets another kind.
    EXPECT_EQ(kind_at(3, 5), 3);
    EXPECT_EQ(kind_at(5, 5), 3);
    EXPECT_NE(kind_at(4, 5), 3);
}

// Every item sits in a line both ways, so the clean-up has to break lines across the whole block.
TEST_F(StartRowsTest, EveryLineOfAFullBoardIsBroken) {
    std::array<std::array<int, 5>, 5> same{};
    for (auto& row : same)
        row.fill(4);
    place(same);
    Match3_RemoveStartRows();
    EXPECT_FALSE(any_line());
}

TEST_F(StartRowsTest, BeetlesAndBlockersAreNeverRerolled) {
    place({{{1, 2, kindKaefer, 4, 5},
            {4, 5, kindKaefer, 1, 2},
            {2, 1, kindKaefer, 5, 4},
            {5, 4, 1, 2, 1},
            {kindStone, kindStone, kindStone, 4, 5}}});
    const std::array<int, 26> before = [] {
        std::array<int, 26> k{};
        std::copy(gItemA + 1, gItemA + 26, k.begin());
        return k;
    }();
    // The colour items here form no line, so any change could only come from a beetle or stone
    // being re-rolled.
    Match3_RemoveStartRows();
    // Three beetles or three stones in a line make no row.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), gItemA + 1));
}

} // namespace
