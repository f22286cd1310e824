// Falling items, landing, and the rescue of beetles on floor markers.
#include "match3/item_kinds.h"
#include "tests/match3/board_fixture.h"

namespace {

class FallingTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Every falling test runs with the current player on level 2.
        player().Level = 2;
    }
    static int add(int x, int y, int kind) { return Match3_AddItem(x, y, kind); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            Match3_FallItems();
    }
};

// Below tick 51 nothing moves and the board stays settled. From tick 51 an item falls 12 pixels a
// frame, so 100 becomes 112.
TEST_F(FallingTest, NothingFallsBeforeTick51) {
    const int a = add(80, 100, 3);
    gLevelTick = 50;
    frames(3);
    EXPECT_EQ(gItemY[a], 100);
    EXPECT_EQ(gBoardSettled, 1);
    gLevelTick = 51;
    Match3_FallItems();
    EXPECT_EQ(gItemY[a], 112);
}

TEST_F(FallingTest, RefillFallsTwelvePixelsAFrameOntoTheItemBelow) {
    Match3_AddCell(80, 76, 1, 0, 0, 0, 0);
    add(80, 124, kindFloor);
    const int resting = add(80, 76, 2);
    const int refill = add(80, -20, 4);
    gLevelTick = 60;

    // The refill falls 12 pixels a frame, going -20, -8, 4, 16, 28. It stops at 28, which is 48
    // above the resting item at 76, and that item is in turn 48 above the floor at 124.
    const int expected[] = {-8, 4, 16, 28, 28};
    for (int y : expected) {
        Match3_FallItems();
        EXPECT_EQ(gItemY[refill], y);
    }
    EXPECT_EQ(gItemY[resting], 76);
    EXPECT_EQ(gItemFalling[refill], 0);
    EXPECT_EQ(gItemCell[resting], 1);
    EXPECT_EQ(gCellItem[1], resting);
    EXPECT_EQ(gItemCell[refill], 0); // at y 28 it rests on no cell

    // Once the item below goes, the one above falls on and lands on the cell.
    gItemA[resting] = 0;
    // Four more 12-pixel steps take the refill from 28 to 76. It is still marked as falling, with
    // a shake of -1.
    frames(4);
    EXPECT_EQ(gItemY[refill], 76);
    EXPECT_EQ(gItemShake[refill], -1);
    Match3_FallItems(); // the frame that finds the support
    EXPECT_EQ(gItemY[refill], 76);
    EXPECT_EQ(gItemShake[refill], 6);
    EXPECT_EQ(gItemCell[refill], 1);
}

// Steps of 12 from 112 would pass 252. The item ends at exactly 252, 48 above the floor item at
// 300, and its shake goes from -1 to 6 on landing.
TEST_F(FallingTest, ItemLandsFortyEightAboveItsSupportWithAShake) {
    add(200, 300, kindFloor);
    const int a = add(200, 100, 1);
    gLevelTick = 60;
    Match3_FallItems();
    EXPECT_EQ(gItemY[a], 112);
    EXPECT_EQ(gItemShake[a], -1);
    frames(20);
    EXPECT_EQ(gItemY[a], 252);
    EXPECT_EQ(gItemShake[a], 6);
    EXPECT_EQ(gItemFalling[a], 0);
}

// Stones, doors and floor markers keep their y and are never marked as falling, even after the
// tick has passed 51.
TEST_F(FallingTest, BlockersAndMarkersNeverMove) {
    const int stone = add(80, 100, kindStone);
    const int door = add(128, 100, kindDoor);
    const int floor = add(176, 100, kindFloor);
    gLevelTick = 60;
    frames(3);
    for (int s : {stone, door, floor}) {
        EXPECT_EQ(gItemY[s], 100);
        EXPECT_EQ(gItemFalling[s], 0);
    }
}

// While power-up state 1 is 2, a pass moves nothing. The refill stays at -20 and the item on the
// cell loses its cell link.
TEST_F(FallingTest, NothingMovesWhilePowerUpOneRuns) {
    Match3_AddCell(80, 76, 1, 0, 0, 0, 0);
    const int a = add(80, 76, 3);
    add(80, 124, kindFloor);
    const int b = add(80, -20, 3);
    gLevelTick = 60;
    gPuState[1] = 2;
    Match3_FallItems();
    EXPECT_EQ(gItemY[b], -20);
    // Every movable item stays marked as falling and so is linked to no cell.
    EXPECT_EQ(gItemFalling[a], 1);
    EXPECT_EQ(gItemCell[a], 0);
}

// A beetle of colour 3 sits on a cell at y 316, directly above a floor marker at 364 (316 + 48),
// with effect 10 installed.
class RescueTest : public FallingTest {
  protected:
    void SetUp() override {
        FallingTest::SetUp();
        install_sounds({10});
        Match3_AddCell(x, 316, 1, 0, 0, 0, 0);
        add(x, 364, kindFloor);
        beetle = add(x, 316, kindKaefer);
        gItemKaefCol[beetle] = 3;
        gLevelTick = 51;
    }
    static constexpr int x = 224;
    int beetle = 0;
};

TEST_F(RescueTest, BeetleOnAFloorMarkerIsRescued) {
    // At tick 50 the beetle stays but is already counted in gBeetleCount.
    gLevelTick = 50;
    Match3_FallItems();
    EXPECT_EQ(gItemA[beetle], kindKaefer);
    EXPECT_EQ(gBeetleCount, 1);

    gLevelTick = 51;
    Match3_FallItems();
    // The rescue gives 500 level points, adds one to the beetle tally and plays effect 10 exactly
    // once.
    EXPECT_EQ(player().LevelPoints, 500);
    EXPECT_EQ(player().anzKaefer, 1);
    EXPECT_EQ(count_kind(kindKaefer), 0);
    // The replacement enters at y -20 before the beetle's slot is freed; its
    // slot comes later, so it falls 12 pixels in the same frame.
    const std::vector<int> refill = items_at(x, -8);
    ASSERT_EQ(refill.size(), 1u);
    EXPECT_NE(refill[0], beetle);
    EXPECT_EQ(gItemA[beetle], 0);
    EXPECT_EQ(gSfxPlayed[10], 1);
    EXPECT_EQ(sounds_played(), std::vector<int>{10});
}

// The parameters of a rescue-charge case. `enabled` goes into gPuEnabled[3], `shown` into pu[3],
// and `target` is the pusoll[3] expected afterwards.
struct ChargeCase {
    const char* name;
    int enabled;
    int shown;
    int target;
};

class RescueChargeTest : public RescueTest, public ::testing::WithParamInterface<ChargeCase> {};

// Holder 3 matches the beetle's colour of 3. A rescue sets its target to 120 only when the holder
// is enabled and shows less than 10000; the other holders stay at 0.
TEST_P(RescueChargeTest, RescueChargesOnlyAnEnabledHolderThatIsNotFull) {
    gPuEnabled[3] = GetParam().enabled;
    player().pu[3] = GetParam().shown;
    Match3_FallItems();
    EXPECT_EQ(player().pusoll[3], GetParam().target);
    EXPECT_EQ(player().pusoll[1] + player().pusoll[2] + player().pusoll[4], 0);
}

INSTANTIATE_TEST_SUITE_P(Holders, RescueChargeTest,
                         ::testing::Values(ChargeCase{"Enabled", 1, 0, 120},
                                           ChargeCase{"Full", 1, 10000, 0},
                                           ChargeCase{"Disabled", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rescue leaves itemsDestroyed at 0 for goal kinds 1 to 5.
TEST_F(RescueTest, BeetleCountsNoGoalWithFiveGoalKinds) {
    Match3_FallItems();
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(player().itemsDestroyed[k], 0);
}

// Only a beetle standing directly on a floor marker is rescued. A beetle over a colour item or
// over a stone keeps its kind, so the points stay at the single rescue's 500.
TEST_F(RescueTest, BeetleOnAnotherItemOrABlockerStays) {
    // Two more beetles: one on a colour item, one on a stone.
    const int colour = add(320, 364, 2);
    add(320, 412, kindFloor);
    const int onItem = add(320, 316, kindKaefer);
    add(416, 364, kindStone);
    const int onStone = add(416, 316, kindKaefer);
    Match3_FallItems();
    EXPECT_EQ(gItemA[onItem], kindKaefer);
    EXPECT_EQ(gItemA[onStone], kindKaefer);
    EXPECT_EQ(gItemA[colour], 2);
    EXPECT_EQ(player().LevelPoints, 500); // only the beetle on the marker
}

} // namespace
