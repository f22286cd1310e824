// The bonus creature: its sizes from the picture, the start and its pause,
// one appearance with and without a hit (the turned picture's hit test), and
// placing bombs, also on boards without an eligible item.
#include "platform/pixelbuffer.h"
#include "tests/match3/powerups_fixture.h"

#include <set>

namespace {

// Each test starts with data/match3 created and the level tick at 2000.
class GrumboTest : public PowerupFixture {
  protected:
    void SetUp() override {
        PowerupFixture::SetUp();
        temp.makeDirs("data/match3");
        gLevelTick = 2000;
    }

    // A w x h opaque picture written as a PNG file.
    void write_picture(const char* path, int w, int h) {
        // Every channel of every pixel is 255. The row offset uses pitch, and each pixel is 4
        // bytes.
        PixelBuffer px = newPixelBuffer(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    px->pixels[y * px->pitch + x * 4 + c] = 255;
        ASSERT_TRUE(savePixelBufferPng(px, fromUtf8(path), 6));
    }

    // The creature's pictures: 60 wide, 80 high.
    void load_creature() {
        write_picture("data/match3/grumbo_appears.png", 60, 80);
        write_picture("data/match3/grumbo_hit.png", 60, 80);
        gGrumbo.loadImages();
    }

    // One game frame of the running creature.
    static void update() {
        // Sound flags are cleared first, so after the call they show only this frame's sounds.
        for (int& played : gSfxPlayed)
            played = 0;
        ++gFrameCount;
        gGrumbo.Update();
    }

    // Started afresh on the left edge.
    static void start_left() {
        // Start picks the corner at random, so it is retried up to 100 times until the left corner
        // (1) comes up. nextAppearance is zeroed so Start is never held back.
        for (int tries = 0; tries < 100; ++tries) {
            gGrumbo.Stop();
            gGrumbo.nextAppearance = 0;
            gGrumbo.Start();
            if (gGrumbo.corner == 1) break;
        }
        ASSERT_EQ(gGrumbo.corner, 1);
    }

    // A board of items in slots 1..n of one kind.
    static void fill(int n, int kind) {
        // x = 100 + 30·s; y runs through 200, 248, 296, 344 and 392 as s mod 5 goes from 0 to 4.
        for (int s = 1; s <= n; ++s)
            put(s, 100 + 30 * s, 200 + (s % 5) * 48, kind);
    }
};

// From the 60 × 80 picture: w is 60 and h is 40, half the height. The y range is 120 to 600, 30
// narrower at each end than without pictures. Both speeds are 4, and an appearance lasts 70
// frames.
TEST_F(GrumboTest, SizesAndSpeedsComeFromTheAppearPicture) {
    load_creature();
    EXPECT_EQ(gGrumbo.w, 60);
    EXPECT_EQ(gGrumbo.h, 40);
    EXPECT_EQ(gGrumbo.minY, 120);
    EXPECT_EQ(gGrumbo.maxY, 600);
    EXPECT_EQ(gGrumbo.speedIn, 4);
    EXPECT_EQ(gGrumbo.speedOut, 4);
    EXPECT_EQ(gGrumbo.duration, 70);
}

// Without pictures both speeds are 0, and a click on the creature's own position does not count as
// a hit.
TEST_F(GrumboTest, MissingPicturesLeaveTheCreatureStillAndNeverHit) {
    gGrumbo.loadImages();
    EXPECT_EQ(gGrumbo.speedIn, 0);
    EXPECT_EQ(gGrumbo.minY, 90);
    EXPECT_EQ(gGrumbo.maxY, 630);
    gGrumbo.Start();
    gMouseX = static_cast<int>(gGrumbo.positionX);
    gMouseY = static_cast<int>(gGrumbo.positionY);
    gMouseHit1 = 1;
    update();
    EXPECT_EQ(gGrumbo.isHit, 0);
}

// At tick 2000 with the next appearance at 2001, Start does nothing. At 2001 it starts and plays
// sound 20. From the left the creature turns 90 and starts at x −40. From the right it turns 270
// and starts at 1064, which is 40 past 1024.
TEST_F(GrumboTest, StartWaitsForTheNextAppearance) {
    load_creature();
    gGrumbo.nextAppearance = 2001;
    gGrumbo.Start();
    EXPECT_EQ(gGrumbo.inAction, 0);
    EXPECT_FALSE(gSfxPlayed[20]);
    gLevelTick = 2001;
    gGrumbo.Start();
    EXPECT_EQ(gGrumbo.inAction, 1);
    EXPECT_TRUE(gSfxPlayed[20]);
    const bool left = gGrumbo.corner == 1;
    EXPECT_EQ(gGrumbo.rot, left ? 90 : 270);
    EXPECT_EQ(gGrumbo.positionX, left ? -40 : 1064);
    EXPECT_GE(gGrumbo.positionY, 120);
    EXPECT_LT(gGrumbo.positionY, 600);
}

// From −40 at 4 a frame it reaches 40 after 20 frames and waits there through frame 49. Sound 22
// plays at frame 50 as it turns back. Frames 50 to 70 move it 21 × 4 = 84 pixels, to −44. The next
// appearance falls 1601 to 3200 ticks after 2000.
TEST_F(GrumboTest, UnhitAppearanceComesInWaitsAndLeavesWithItsSound) {
    load_creature();
    start_left();
    std::vector<int> missFrames;
    for (int f = 1; f <= 70; ++f) {
        update();
        if (f == 20 || f == 49) {
            EXPECT_EQ(gGrumbo.positionX, 40);
        }
        if (gSfxPlayed[22]) missFrames.push_back(f);
        if (f < 70) {
            EXPECT_EQ(gGrumbo.inAction, 1) << f;
        }
    }
    EXPECT_EQ(missFrames, std::vector<int>{50});
    EXPECT_EQ(gGrumbo.inAction, 0);
    EXPECT_EQ(gGrumbo.runtime, 0);
    EXPECT_EQ(gGrumbo.positionX, -44);
    EXPECT_GE(gGrumbo.nextAppearance, 2000 + 1601);
    EXPECT_LE(gGrumbo.nextAppearance, 2000 + 3200);
}

// Turned, the picture reaches 40 to each side and 30 up or down. So dx 35 hits and dy 35 misses,
// and frame 51 lies past the waiting time. The +4 covers the step the creature still takes in this
// frame while coming in. A hit gives 1500 points, sound 21, three bombs and 12 sparks (four per
// bomb), and leaves gMouseHit1 set. The creature then turns to −4 and leaves within 20 frames
// without the miss sound.
TEST_F(GrumboTest, ClickOnTheTurnedPictureScoresAndPlacesThreeBombs) {
    struct Case {
        int frame, dx, dy;
        bool hit;
    };
    // Turned by 90 degrees the 60 x 80 picture spans 80 across and 60 down;
    // a hit while the centre is still left of the screen still counts.
    const Case cases[] = {{30, 0, 0, true},  {50, 0, 0, true},   {51, 0, 0, false},
                          {30, 35, 0, true}, {30, 0, 35, false}, {1, 0, 0, true}};
    load_creature();
    for (const Case& c : cases) {
        // Traces frame, dx and dy as one number.
        SCOPED_TRACE(c.frame * 10000 + c.dx * 100 + c.dy);
        clear_board();
        clearParticles();
        gLevelTick = 2000;
        fill(20, 1);
        player().LevelPoints = 0;
        gGrumbo.Stop();
        start_left();
        for (int f = 1; f < c.frame; ++f)
            update();
        gMouseX = static_cast<int>(gGrumbo.positionX + (c.frame <= 20 ? 4 : 0)) + c.dx;
        gMouseY = static_cast<int>(gGrumbo.positionY) + c.dy;
        gMouseHit1 = 1;
        update();
        EXPECT_EQ(gGrumbo.isHit, c.hit ? 1 : 0);
        EXPECT_EQ(gMouseHit1, 1);
        EXPECT_EQ(player().LevelPoints, c.hit ? 1500 : 0);
        EXPECT_EQ(gSfxPlayed[21] != 0, c.hit);
        EXPECT_EQ(count_kind(kindBomb), c.hit ? 3 : 0);
        EXPECT_EQ(effects_of(4001, 4009).size(), c.hit ? 12u : 0u);
        if (!c.hit) continue;
        EXPECT_EQ(gGrumbo.directionX, -4);
        gMouseHit1 = 0;
        bool missSound = false;
        int rest = 0;
        while (gGrumbo.inAction == 1 && rest < 100) {
            update();
            missSound = missSound || gSfxPlayed[22];
            ++rest;
        }
        EXPECT_EQ(rest, 20);
        EXPECT_FALSE(missSound);
        EXPECT_EQ(player().LevelPoints, 1500);
    }
}

// Beetles, bombs, floor markers and items on stone cells are never chosen. The bomb board keeps
// its 10 bombs, and no target is recorded.
TEST_F(GrumboTest, PlaceBombOnABoardWithoutEligibleItemsChangesNothing) {
    struct Case {
        const char* board;
        int kind;
        bool stoneCells;
    };
    const Case cases[] = {{"empty", 0, false},
                          {"beetles", kindKaefer, false},
                          {"bombs", kindBomb, false},
                          {"floor markers", kindFloor, false},
                          {"on stone cells", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        clear_board();
        clearParticles();
        fill(10, c.kind);
        for (int s = 1; s <= 10; ++s)
            gCellStone[s] = c.stoneCells ? 1 : 0;
        gGrumbo.PlaceBomb();
        EXPECT_EQ(count_kind(kindBomb), c.kind == kindBomb ? 10 : 0);
        EXPECT_TRUE(effects_of(4001, 4009).empty());
        EXPECT_EQ(gGrumbo.DeathrayTarget, 0);
    }
}

// A door of height 4 turned into a bomb gives back 3 cells, each refilled from above, and scores
// nothing.
TEST_F(GrumboTest, PlaceBombOnADoorGivesBackTheCellsTheDoorCovered) {
    put(1, 400, 300, kindDoor);
    gCellDoor[1] = 1;
    gItemHeight[1] = 4;
    gGrumbo.PlaceBomb();
    EXPECT_EQ(gItemA[1], kindBomb);
    EXPECT_EQ(gCellDoor[1], 0);
    EXPECT_EQ(items_at(400, -20).size(), 3u);
    EXPECT_EQ(player().LevelPoints, 0);
}

// Whether the four sparks appear depends on the frame rate and the frame count, as the table
// shows. In every case the stone is passed over, slot 2 becomes the target, and every spark lands
// within 12 pixels of the bomb.
TEST_F(GrumboTest, PlacedBombSparksFollowTheFrameRate) {
    struct Case {
        int fps, frame;
        bool sparks;
    };
    const Case cases[] = {{40, 2, true},  {30, 2, true}, {25, 3, true},
                          {25, 2, false}, {15, 5, true}, {15, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps * 100 + c.frame);
        clear_board();
        clearParticles();
        put(1, 300, 400, kindStone);
        gCellStone[1] = 1;
        put(2, 400, 300, 4);
        gFps = c.fps;
        gFrameCount = c.frame;
        gGrumbo.PlaceBomb();
        EXPECT_EQ(gItemA[2], kindBomb);
        EXPECT_EQ(gItemA[1], kindStone);
        EXPECT_EQ(gGrumbo.DeathrayTarget, 2);
        const std::vector<int> sparks = effects_of(4001, 4009);
        EXPECT_EQ(sparks.size(), c.sparks ? 4u : 0u);
        for (int s : sparks) {
            EXPECT_NEAR(gPartX[s], 400, 12);
            EXPECT_NEAR(gPartY[s], 300, 12);
        }
    }
}

// Stop resets the creature and schedules the next appearance 1601 to 3200 ticks after the current
// tick: 5000 gives 6601 to 8200. Start one tick early stays idle.
TEST_F(GrumboTest, StopEndsAnAppearanceAndSchedulesTheNextFromNow) {
    load_creature();
    start_left();
    for (int f = 0; f < 10; ++f)
        update();
    gLevelTick = 5000;
    gGrumbo.Stop();
    EXPECT_EQ(gGrumbo.inAction, 0);
    EXPECT_EQ(gGrumbo.runtime, 0);
    EXPECT_EQ(gGrumbo.rot, 0);
    EXPECT_GE(gGrumbo.nextAppearance, 6601);
    EXPECT_LE(gGrumbo.nextAppearance, 8200);
    gLevelTick = gGrumbo.nextAppearance - 1;
    gGrumbo.Start();
    EXPECT_EQ(gGrumbo.inAction, 0);
}

} // namespace
