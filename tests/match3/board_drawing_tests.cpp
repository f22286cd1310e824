// Item pictures by level, and the counters the cell and item layers advance.
#include "match3/board_drawing.h"
#include "platform/display.h"
#include "platform/render2d.h"
#include "tests/match3/board_fixture.h"

namespace {

TEST(ItemImage, KindsChangeTheirLookWithTheLastDigit) {
    struct Case {
        int level, kind, picture;
    };
    const Case cases[] = {
        {36, 1, 11}, {36, 5, 15}, {36, 4, 4},  {36, 2, 12},  {36, 3, 13},  {40, 1, 1}, {40, 2, 2},
        {40, 3, 3},  {40, 5, 5},  {43, 1, 11}, {24, 12, 12}, {24, 2, 12},  {27, 1, 1}, {28, 3, 13},
        {99, 5, 15}, {12, 6, 6},  {12, 7, 7},  {12, 10, 10}, {12, 18, 18}, {0, 0, 0},
    };
    // The loop keeps going after a mismatch, so the message names the level and kind of each case
    // that fails.
    for (const Case& c : cases)
        EXPECT_EQ(item_image_for_level(c.level, c.kind), c.picture)
            << "level " << c.level << ", kind " << c.kind;
}

// Two cells side by side at y 76, x 80 and 128; only the first is set up differently in its fourth
// argument, and the moss test below counts exactly one moss cell, cell 1.
class LayerTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        openDisplay(1024, 768, 0, 60, 0);
        Match3_AddCell(80, 76, 1, 1, 0, 0, 0);
        Match3_AddCell(128, 76, 1, 0, 0, 0, 0);
        // Both alphas start at 1.0, so the later checks that a pass leaves the draw alpha at 1.0
        // compare against a known value.
        gBoardAlpha = 1.0f;
        setDrawAlpha(1.0f);
    }
};

TEST_F(LayerTest, MossIsCountedAndLitByTheShine) {
    // A shine of 79 is one below cell 1's x of 80: the moss is counted but the cell is not lit.
    gMossShine = 79;
    draw_cells();
    EXPECT_EQ(gMossCount, 1);
    EXPECT_EQ(gMossLeft, 1);
    EXPECT_EQ(gCellFlash[1], 0);
    gMossShine = 80;
    draw_cells();
    // Set to 18 by the moss, then lowered once by the flash of the same pass.
    EXPECT_EQ(gCellFlash[1], 17);
    EXPECT_EQ(gCellFlash[2], 0);
    // A lit pass still leaves the blend mode and draw alpha as it found them.
    EXPECT_EQ(getBlendMode(), kBlendAlpha);
    EXPECT_FLOAT_EQ(getDrawAlpha(), 1.0f);
}

TEST_F(LayerTest, SelectionMarkRampsUpToFive) {
    gCellInChain[2] = 1;
    // Starting from 1, each pass raises the mark by one until it reaches 5, where it holds.
    for (int expected : {2, 3, 4, 5, 5}) {
        draw_cells();
        EXPECT_EQ(gCellInChain[2], expected);
    }
}

// Fade counts up and stops at 20, while shake and jitter count down to 0. The wobble goes from 70
// to 71 on the first pass and to 0 on the second. After the 32 passes, rotation and alpha must be
// back at their neutral values.
TEST_F(LayerTest, ItemAnimationsCountDown) {
    const int a = Match3_AddItem(80, 76, 3);
    gItemShake[a] = 6;
    gItemJitter[a] = 30;
    gItemWobble[a] = 70;
    draw_items();
    EXPECT_EQ(gItemFade[a], 1);
    EXPECT_EQ(gItemShake[a], 5);
    EXPECT_EQ(gItemJitter[a], 29);
    EXPECT_EQ(gItemWobble[a], 71);
    draw_items();
    EXPECT_EQ(gItemWobble[a], 0);
    for (int n = 0; n < 30; ++n)
        draw_items();
    EXPECT_EQ(gItemFade[a], 20);
    EXPECT_EQ(gItemShake[a], 0);
    EXPECT_EQ(gItemJitter[a], 0);
    EXPECT_FLOAT_EQ(getDrawAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(getDrawRotation(), 0.0f);
}

TEST_F(LayerTest, TheSwappingPairIsLeftToTheSwapDrawing) {
    const int a = Match3_AddItem(80, 76, 3);
    const int b = Match3_AddItem(128, 76, 4);
    gSwapFirst = a;
    gSwapSecond = b;
    // While they are the swap pair, draw_items skips both items, so their fade stays 0.
    draw_items();
    EXPECT_EQ(gItemFade[a], 0);
    EXPECT_EQ(gItemFade[b], 0);
    gSwapPhase = 1;
    draw_swap_items();
    // Phase 1 sets both zoom flags. Phase 2 clears the first and leaves the draw scale at 1.0.
    EXPECT_EQ(gSwapZoom1, 1);
    EXPECT_EQ(gSwapZoom2, 1);
    gSwapPhase = 2;
    draw_swap_items();
    EXPECT_EQ(gSwapZoom1, 0);
    EXPECT_FLOAT_EQ(getDrawScaleX(), 1.0f);
}

} // namespace
