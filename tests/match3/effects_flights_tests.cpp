// Goal flights, moss shots and fireballs: when they count, hit and vanish,
// and what they do once the level's player has gone.
#include "match3/board.h"
#include "tests/match3/effects_fixture.h"

namespace {

// Level 1 gets a goal of 10 items of kind 2, so landings show in getItemsLeftToDestroy.
class FlightTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        player().itemsToDestroyData[1][2] = 10;
    }
    static void passes(int n) {
        for (int i = 0; i < n; ++i)
            updateParticles();
    }
    // A moss cell in cell slot 1 at (x, y).
    static void moss_cell(int x, int y) {
        gCellUsed[1] = 1;
        gCellX[1] = x;
        gCellY[1] = y;
        gCellMoss[1] = 1;
    }
};

// The tests pair type 95702 with kind 2 and 95704 with kind 4. A flight stays at its spawn point
// for 39 passes and counts on the 40th, when its slot is freed; two landings leave 10 - 2 = 8.
TEST_F(FlightTest, FlightCountsOnlyWhenItLandsAfter40Passes) {
    spawnParticle(600, 400, 95702, 0, 0);
    spawnParticle(300, 500, 95702, 0, 0);
    passes(39);
    EXPECT_EQ(player().itemsDestroyed[2], 0);
    EXPECT_EQ(gPartType[1], 95702);
    EXPECT_EQ(gPartX[1], 600);
    EXPECT_EQ(gPartY[1], 400);
    passes(1);
    EXPECT_EQ(player().itemsDestroyed[2], 2);
    EXPECT_EQ(gPartType[1], 0);
    EXPECT_EQ(gPartType[2], 0);
    EXPECT_EQ(player().getItemsLeftToDestroy(1, 2), 8);
}

// With only 3 goal kinds, a kind-4 flight lands and frees its slot but adds nothing.
TEST_F(FlightTest, FlightOfAKindBeyondTheGoalsCountsNothing) {
    player().maxItemsToDestroy = 3;
    spawnParticle(600, 400, 95704, 0, 0);
    passes(40);
    EXPECT_EQ(gPartType[1], 0);
    EXPECT_EQ(player().itemsDestroyed[4], 0);
}

// Each pass moves the flight 1/40 of the way from (600, 400) toward its icon at (412, 24). The
// first pass puts it at 600 - 188/40 = 595.3 and 400 - 376/40 = 390.6; the fortieth draws it on
// the icon itself.
TEST_F(FlightTest, FlightIsDrawnOnTheLineToItsIcon) {
    solid_picture(gImgItem[2], 4, 4);
    gGoalX[2] = 412;
    spawnParticle(600, 400, 95702, 0, 0);
    clearBackBuffer();
    passes(1);
    // (595.3, 390.6) on the first pass.
    EXPECT_GT(red_at(595, 390), 100);
    EXPECT_EQ(red_at(600, 400), 0);
    passes(38);
    clearBackBuffer();
    passes(1);
    EXPECT_GT(red_at(412, 24), 100);
}

// With all 1099 slots taken, the spawn returns 0 and the flight is lost; freeing a slot later
// doesn't bring it back.
TEST_F(FlightTest, FlightSpawnedIntoAFullPoolIsLost) {
    for (int s = 1; s <= 1099; ++s)
        spawnParticle(0, 0, 500, 0, 0);
    EXPECT_EQ(spawnParticle(600, 400, 95702, 0, 0), 0);
    gPartType[1] = 0;
    passes(60);
    EXPECT_EQ(player().itemsDestroyed[2], 0);
}

// A level left through the menu may leave no current player behind.
TEST_F(FlightTest, BoardShotsAndFlightsWithoutAPlayerVanishWithoutActing) {
    // A moss shot aimed at moss cell 1 and a fireball aimed at item 7 fly alongside the goal
    // flight.
    moss_cell(500, 300);
    gItemA[7] = 3;
    gItemX[7] = 500;
    gItemY[7] = 300;
    spawnParticle(600, 400, 95702, 0, 0);
    const int moss = spawnParticle(500, 310, 13003, 0, -5);
    gPartTarget[moss] = 1;
    const int fire = spawnParticle(500, 310, 13205, 0, -5);
    gPartTarget[fire] = 7;
    // Player slots -1, 0 and 10 all give the base picture for kind 2.
    for (int slot : {-1, 0, 10}) {
        gCurPl = slot;
        EXPECT_EQ(effect_item_picture(2), &gImgItem[2]);
    }
    // One pass without a player frees all three slots and leaves the moss, item 7 and the counts
    // untouched.
    gCurPl = -1;
    passes(1);
    gCurPl = 1;
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(gPartType[s], 0);
    EXPECT_EQ(gCellMoss[1], 1);
    EXPECT_EQ(gItemA[7], 3);
    EXPECT_EQ(player().itemsDestroyed[2], 0);
    EXPECT_EQ(player().anzMoss, 0);
}

// On level 3, kind 1 uses picture 11, ten past its level-1 picture; without a player it falls back
// to picture 1.
TEST_F(FlightTest, ItemPicturesFollowThePlayersLevel) {
    player().Level = 3;
    EXPECT_EQ(effect_item_picture(1), &gImgItem[11]);
    gCurPl = -1;
    EXPECT_EQ(effect_item_picture(1), &gImgItem[1]);
}

// The shot hits at 17.5 either side of the cell's x of 500 but misses at 18. A hit clears the
// moss, frees the shot and counts one moss.
TEST_F(FlightTest, MossShotClearsItsCellOnlyStrictlyInsideTheBox) {
    struct Case {
        float x;
        bool hits;
    };
    for (const Case c :
         {Case{517.5f, true}, Case{482.5f, true}, Case{518, false}, Case{482, false}}) {
        clearParticles();
        moss_cell(500, 300);
        player().anzMoss = 0;
        const int shot = spawnParticle(c.x, 310, 13003, 0, -10);
        gPartTarget[shot] = 1;
        passes(1);
        EXPECT_EQ(gCellMoss[1] == 0, c.hits) << c.x;
        EXPECT_EQ(gPartType[shot] == 0, c.hits) << c.x;
        EXPECT_EQ(player().anzMoss, c.hits ? 1 : 0) << c.x;
    }
}

// The trail particle is looked for in slot 2. At 20 fps none of the sampled frames gets one; at 30
// fps frame 1 does and frame 2 doesn't.
TEST_F(FlightTest, MossShotTrailThinsOutWithTheFrameRate) {
    struct Case {
        int fps;
        int frame;
        bool trail;
    };
    const Case cases[] = {
        {31, 2, true},  {30, 1, true},  {30, 2, false}, {28, 3, true},
        {26, 4, false}, {25, 5, true},  {25, 3, false}, {22, 9, true},
        {21, 2, false}, {20, 1, false}, {20, 5, false},
    };
    for (const Case& c : cases) {
        clearParticles();
        gFps = c.fps;
        gFrameCount = c.frame;
        spawnParticle(500, 500, 13003, 0, -1);
        passes(1);
        EXPECT_EQ(gPartType[2] == 3, c.trail) << c.fps << " frame " << c.frame;
    }
}

// The fireball starts 45 below item 7 and rises 15 a pass, so it hits on the second pass. The item
// is cleared and marked exploded, one replacement waits at (320, -20), and 20 sparks of type 101
// appear.
TEST_F(FlightTest, FireballBlowsUpItsTargetAndDropsAReplacement) {
    gItemTop = 20;
    gItemA[7] = 3;
    gItemX[7] = 320;
    gItemY[7] = 300;
    const int fire = spawnParticle(320, 345, 13205, 0, -15);
    gPartTarget[fire] = 7;
    passes(1);
    EXPECT_EQ(gPartType[fire], 13205);
    EXPECT_EQ(gItemA[7], 3);
    passes(1);
    EXPECT_EQ(gPartType[fire], 0);
    EXPECT_EQ(gItemA[7], 0);
    EXPECT_EQ(gItemExploded[7], 1);
    EXPECT_EQ(items_at(320, -20).size(), 1u);
    int sparks = 0;
    for (int s = 1; s <= 1099; ++s)
        sparks += gPartType[s] == 101;
    EXPECT_EQ(sparks, 20);
}

TEST_F(FlightTest, FireballAtADoorGivesBackEveryCellTheDoorCovered) {
    // Door heights 3 and 1: the replacement and one new item for each cell
    // the door covered below its own.
    for (int height : {3, 1}) {
        SCOPED_TRACE(height);
        clear_board();
        clearParticles();
        gItemTop = 20;
        put(7, 320, 300, kindDoor);
        gItemHeight[7] = height;
        gCellDoor[7] = 1;
        const int fire = spawnParticle(320, 330, 13205, 0, -15);
        gPartTarget[fire] = 7;
        passes(1);
        EXPECT_EQ(gItemA[7], 0);
        EXPECT_EQ(gCellDoor[7], 0);
        EXPECT_EQ(items_at(320, -20).size(), static_cast<size_t>(height));
    }
}

// Slot 7 has a position but no kind, so the fireball vanishes with no replacement and no spark in
// slot 2.
TEST_F(FlightTest, FireballWhoseTargetIsGoneVanishesWithoutABoardChange) {
    gItemX[7] = 320;
    gItemY[7] = 300;
    const int fire = spawnParticle(320, 310, 13205, 0, -10);
    gPartTarget[fire] = 7;
    passes(1);
    EXPECT_EQ(gPartType[fire], 0);
    EXPECT_TRUE(items_at(320, -20).empty());
    EXPECT_EQ(gPartType[2], 0);
}

} // namespace
