// After a won level: the broom walking from the previous waypoint to the new
// one in 100 frames with the sweep sound, the new waypoint shown once it is
// reached, and the snow patch of a finished week melting away.
#include "tests/app/map_fixture.h"

#include "app/screens.h"
#include "app/sound.h"

#include <set>

namespace {

class Walk : public MapFixture {
  protected:
    // Enters the map with StoryLevel `storyLevel` after a won level, from `from`.
    void after_win(int storyLevel, int from = kScreenGame) {
        player().StoryLevel = storyLevel;
        gLevelWon = 1;
        enter_map(from);
        plain_map();
        plain_picture(gBesen.bild, 2, kSnow);
    }
};

TEST_F(Walk, BroomSweepsToTheNewWaypointInOneHundredFrames) {
    after_win(23);
    const float ax = 389, ay = 492, bx = 408, by = 466; // waypoints 22 and 23
    const std::set<int> sweeps = {1, 25, 50, 75, 100};
    for (int t = 1; t <= 100; ++t) {
        frame();
        ASSERT_EQ(gMapTick, t);
        EXPECT_NEAR(gBesen.bild.X, ax + (bx - ax) * t / 100, 1e-3) << t;
        EXPECT_NEAR(gBesen.bild.Y, ay + (by - ay) * t / 100, 1e-3) << t;
        EXPECT_EQ(gSfxPlayed[18], sweeps.count(t) ? 1 : 0) << "frame " << t;
        EXPECT_EQ(waypoint_colour(22), kWpInactive) << t;
        // Beside the broom, which stands on the waypoint at the end of its walk.
        EXPECT_EQ(rgb_at(408 + 3, 466 + 3), kBlack) << "hidden while the broom walks, frame " << t;
        EXPECT_EQ(gLevelWon, 1) << t;
    }
    const float broomX = gBesen.bild.X;
    frame();
    EXPECT_EQ(gLevelWon, 0);
    EXPECT_EQ(waypoint_colour(23), kWpActive);
    EXPECT_EQ(gSfxPlayed[18], 0);
    EXPECT_FLOAT_EQ(gBesen.bild.X, broomX) << "the broom stands still after its walk";
}

TEST_F(Walk, NoWalkWhenTheMapDoesNotFollowTheGame) {
    after_win(23, kScreenStory);
    for (int t = 1; t <= 100; ++t) {
        frame();
        EXPECT_EQ(gSfxPlayed[18], 0) << t;
        EXPECT_EQ(waypoint_colour(23), kWpActive) << t;
    }
    EXPECT_EQ(gLevelWon, 1) << "kept until frame 101";
    frame();
    EXPECT_EQ(gLevelWon, 0);
}

TEST_F(Walk, SnowPatchOfTheFinishedWeekMeltsOnANewWeek) {
    // Patch 1 at (24, 170) is 40 pixels wide here: it shrinks toward (44, 190).
    after_win(11);
    for (int i = 1; i <= 10; ++i)
        plain_picture(gImgSnow[i], 40, kSnow);
    const struct {
        int frame;
        int centre;       // red of the patch's centre
        bool cornerShown; // the pixel 2 in from its top-left corner
    } cases[] = {{1, 249, true}, {50, 187, false}, {100, 125, false}, {101, 0, false}};
    int t = 0;
    for (const auto& c : cases) {
        while (t < c.frame) {
            frame();
            ++t;
        }
        EXPECT_NEAR(rgb_at(44, 190)[0], c.centre, 2) << "frame " << c.frame;
        EXPECT_EQ(rgb_at(26, 172)[0] != 0, c.cornerShown) << "frame " << c.frame;
        // The weeks not reached stay under their snow.
        EXPECT_EQ(rgb_at(132, 312), kSnow) << "patch 2, frame " << c.frame;
        EXPECT_EQ(rgb_at(302, 52), kSnow) << "patch 10, frame " << c.frame;
    }
}

TEST_F(Walk, OnlyTheFirstLevelOfAWeekMeltsItsPatch) {
    const struct {
        int storyLevel, from;
        bool patch1Shown, patch2Shown;
    } cases[] = {
        {11, kScreenMainmenu, false, true}, // week 1 done: no melting without a win
        {12, kScreenGame, false, true},     // a win inside week 2
        {5, kScreenGame, true, true},       // week 1 still open
        {21, kScreenGame, false, true},     // week 2 done: patch 2 melts
    };
    for (const auto& c : cases) {
        player().StoryLevel = c.storyLevel;
        gLevelWon = c.from == kScreenGame ? 1 : 0;
        enter_map(c.from);
        plain_map();
        for (int i = 1; i <= 10; ++i)
            plain_picture(gImgSnow[i], 40, kSnow);
        frame();
        EXPECT_EQ(rgb_at(26, 172)[0] > 0, c.patch1Shown) << "story level " << c.storyLevel;
        EXPECT_EQ(rgb_at(132, 312)[0] > 0, c.patch2Shown) << "story level " << c.storyLevel;
    }
}

} // namespace
