// The effect pool: free-slot search, start ages, every kind range through its
// lifetime, the frame-rate gate, kinds of no range, and the drawing state a
// pass leaves.
#include "tests/match3/effects_fixture.h"

namespace {

using PoolTest = EffectsFixture;

TEST_F(PoolTest, SpawnTakesTheFirstFreeSlotAndGivesUpAt1100) {
    EXPECT_EQ(spawnParticle(1, 2, 500, 3, 4), 1);
    EXPECT_EQ(spawnParticle(1, 2, 500, 3, 4), 2);
    for (int s = 3; s <= 1099; ++s)
        ASSERT_EQ(spawnParticle(0, 0, 500, 0, 0), s);
    EXPECT_EQ(spawnParticle(0, 0, 500, 0, 0), 0);
    EXPECT_EQ(gPartType[1100], 0);

    gPartType[5] = 0;
    gPartTarget[5] = 77;
    EXPECT_EQ(spawnParticle(7, 8, 2000, 9, 10), 5);
    EXPECT_EQ(gPartType[5], 2000);
    EXPECT_EQ(gPartX[5], 7);
    EXPECT_EQ(gPartY[5], 8);
    EXPECT_EQ(gPartVX[5], 9);
    EXPECT_EQ(gPartVY[5], 10);
    EXPECT_EQ(gPartAge[5], 0);
    EXPECT_EQ(gPartTarget[5], 0);
    EXPECT_EQ(spawnParticle(0, 0, 500, 0, 0), 0);

    clearParticles();
    for (int s = 1; s <= 1100; ++s)
        ASSERT_EQ(gPartType[s], 0);
    EXPECT_EQ(spawnParticle(0, 0, 500, 0, 0), 1);
}

TEST_F(PoolTest, KindsBelow200StartAtARandomAge) {
    std::vector<int> ages;
    for (int n = 0; n < 60; ++n)
        ages.push_back(gPartAge[spawnParticle(0, 0, n % 2 ? 109 : 3, 0, 0)]);
    for (int a : ages) {
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 50);
    }
    EXPECT_NE(*std::min_element(ages.begin(), ages.end()),
              *std::max_element(ages.begin(), ages.end()));
    for (int kind : {200, 309, 2000, 95701})
        EXPECT_EQ(gPartAge[spawnParticle(0, 0, kind, 0, 0)], 0) << kind;
}

struct Lifetime {
    int kind;
    float x, y, vx, vy;
    int minPasses, maxPasses;
};

// Every range from age 0 (or its spawn place) to the pass that frees it.
const Lifetime kLifetimes[] = {
    {3, 500, 400, 0, 0, 50, 100},       // drift, 1 or 2 a pass to 100
    {109, 500, 400, 1, -3, 25, 50},     // spark, 2 or 4 a pass
    {152, 500, 400, 1, -3, 25, 50},     // big spark
    {204, 500, 400, 0, 0, 25, 25},      // glow, 4 a pass
    {309, 500, 400, 0, 0, 25, 25},      // big glow
    {1002, 500, 400, 2, -2, 50, 100},   // dirt shard
    {1305, 500, 400, 0, 0, 20, 20},     // pulse
    {2000, 500, 400, 0, 0, 20, 20},     // bomb flash, 5 a pass
    {4005, 500, 400, 0, 0, 15, 30},     // firework
    {10003, 500, 400, 0, 0, 10, 10},    // item vanish
    {95803, 500, 400, 0, -15, 60, 60},  // rise and fade
    {95702, 500, 400, 0, 0, 40, 40},    // goal flight
    {22003, 500, 400, 0, 0, 26, 26},    // holder flash
    {305001, 500, 400, 2, -2, 50, 100}, // ice shard
    {150203, 500, 200, 0, -10, 20, 20}, // snow layer 1: y below 10
    {150305, 505, 500, 1, 0, 6, 6},     // snow layer 2: x above 510
    {150407, 600, 500, 0, 50, 6, 6},    // snow layer 3: y above 758
    {13003, 500, 500, 0, -100, 7, 7},   // moss shot: y below -100
    {13205, 500, 500, 0, -100, 7, 7},   // fireball: y below -100
};

TEST_F(PoolTest, EveryKindRangeLivesItsTimeAndFreesItsSlot) {
    // The fireball's target stays on the board, out of its way.
    gItemA[5] = 1;
    gItemX[5] = gItemY[5] = 100;
    for (const Lifetime& c : kLifetimes) {
        clearParticles();
        const int slot = spawnParticle(c.x, c.y, c.kind, c.vx, c.vy);
        ASSERT_GT(slot, 0);
        gPartAge[slot] = 0;
        gPartTarget[slot] = c.kind == 13205 ? 5 : 0;
        const int passes = passes_until_free(slot);
        EXPECT_GE(passes, c.minPasses) << c.kind;
        EXPECT_LE(passes, c.maxPasses) << c.kind;
        EXPECT_EQ(gItemA[5], 1) << c.kind;
    }
}

TEST_F(PoolTest, DriftsAndSparksDieAtOnceBelowTenFramesPerSecond) {
    struct Case {
        int fps;
        bool freed;
    };
    for (const Case c : {Case{9, true}, Case{10, false}, Case{0, true}}) {
        for (int kind : {3, 109, 152, 204}) {
            clearParticles();
            gFps = c.fps;
            const int slot = spawnParticle(500, 400, kind, 0, 0);
            gPartAge[slot] = 0;
            updateParticles();
            const bool gated = kind < 200 && c.freed;
            EXPECT_EQ(gPartType[slot] == 0, gated) << kind << " at " << c.fps;
        }
    }
}

TEST_F(PoolTest, KindsOfNoRangeKeepTheirSlotUntilCleared) {
    const int kinds[] = {10000, 95799, 95899, 150499, 500, 1200, 13000, 22000, 99999};
    for (int kind : kinds)
        spawnParticle(300, 300, kind, 5, 5);
    for (int n = 0; n < 150; ++n)
        updateParticles();
    for (int s = 1; s <= static_cast<int>(std::size(kinds)); ++s) {
        EXPECT_EQ(gPartType[s], kinds[s - 1]);
        EXPECT_EQ(gPartX[s], 300);
        EXPECT_EQ(gPartAge[s], 0);
    }
    clearParticles();
    EXPECT_EQ(gPartType[1], 0);
}

TEST_F(PoolTest, APassLeavesScaleAlphaBlendAndClipSet) {
    gBoardAlpha = 0.6f;
    setClipRect(10, 10, 20, 20);
    setBlendMode(kBlendShade);
    setDrawScale(2, 3);
    setDrawAlpha(0.3f);
    spawnParticle(500, 400, 1305, 0, 0);
    spawnParticle(500, 400, 2000, 0, 0);
    updateParticles();
    EXPECT_FLOAT_EQ(getDrawScaleX(), 1);
    EXPECT_FLOAT_EQ(getDrawScaleY(), 1);
    EXPECT_FLOAT_EQ(getDrawAlpha(), 0.6f);
    EXPECT_EQ(getBlendMode(), kBlendAlpha);
    EXPECT_FLOAT_EQ(getDrawRotation(), 0);
    int x, y, w, h;
    getClipRect(x, y, w, h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
}

// A moss shot's trail drift: a slot above the shot moves in the same pass, one
// below it from the next pass on.
TEST_F(PoolTest, AnEffectSpawnedAboveTheCurrentSlotRunsInTheSamePass) {
    for (const bool above : {true, false}) {
        clearParticles();
        if (!above) spawnParticle(0, 0, 500, 0, 0);
        const int shot = spawnParticle(500, 500, 13003, 0, 1);
        if (!above) gPartType[1] = 0;
        const int trail = above ? 2 : 1;
        seedRandom(99);
        const int startAge = randomInt(0, 50);
        seedRandom(99);
        updateParticles();
        ASSERT_EQ(gPartType[shot], 13003);
        ASSERT_EQ(gPartType[trail], 3);
        if (above) {
            EXPECT_GE(gPartAge[trail], startAge + 1);
            EXPECT_LE(gPartAge[trail], startAge + 2);
        } else {
            EXPECT_EQ(gPartAge[trail], startAge);
        }
    }
}

TEST_F(PoolTest, RisingItemIsDrawnWhereItRisesAndFadesOut) {
    solid_picture(gImgItem[4], 6, 6);
    spawnParticle(300, 400, 95804, 0, -15);
    clearBackBuffer();
    updateParticles();
    EXPECT_GT(red_at(300, 385), 200);
    EXPECT_EQ(red_at(300, 400), 0);
    for (int n = 0; n < 9; ++n)
        updateParticles();
    clearBackBuffer();
    updateParticles();
    EXPECT_EQ(red_at(300, 400 - 15 * 11), 0);
    EXPECT_EQ(gPartType[1], 95804);
}

} // namespace
