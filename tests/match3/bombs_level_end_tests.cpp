// The level-complete test and the win screen's counter, bookings and close.
#include "app/besttimes.h"
#include "app/roadmap.h"
#include "app/screens.h"
#include "app/sound.h"
#include "match3/level_end.h"
#include "tests/match3/bombs_fixture.h"

namespace {

// Each test starts on the game screen with no moss and no win, and a level-5 player named Anna who
// holds 1000 level points, no story points and 200 seconds of play; level 5 is the index the
// best-time and goal arrays are read at below.
class LevelEndTest : public BombsFixture {
  protected:
    void SetUp() override {
        BombsFixture::SetUp();
        // Gives every test the same best-time table; ConfirmingBeforeEightSkipsTheBookings expects
        // level 5 to read -1 when nothing was stored.
        reset_besttimes();
        gScreen = kScreenGame;
        gMossCount = 0;
        gLevelWon = 0;
        gFadeTarget = 0;
        TSpieler& p = player();
        p.name = u"Anna";
        p.Level = p.StoryLevel = 5;
        p.LevelPoints = 1000;
        p.StoryPoints = 0;
        p.time = 200;
    }

    // One frame of the game screen's share of the win screen.
    static void frame() {
        ++gFrameCount;
        screenWin();
    }
    // Runs frames until the counter reaches `done`.
    static void run_to(int done) {
        // The 400-frame cap ends the loop when the counter never reaches `done`, so the checks
        // that follow fail instead of the test hanging.
        for (int n = 0; n < 400 && gLevelDone != done; ++n)
            frame();
    }
};

// Only the first case starts the counter, from 0 to 1. A counter already running (40) or closed
// (-1) is left alone, and moss, another screen or an open kind-2 goal on level 5 keep it at 0.
TEST_F(LevelEndTest, LevelIsWonOnlyWithoutMossOnTheGameScreenWithEveryGoalMet) {
    const struct {
        const char* what;
        int moss, screen, goal, done, expect;
    } cases[] = {
        {"won", 0, kScreenGame, 0, 0, 1},
        {"moss left", 2, kScreenGame, 0, 0, 0},
        {"on the map", 0, kScreenRoadmap, 0, 0, 0},
        {"goal open", 0, kScreenGame, 3, 0, 0},
        {"already counting", 0, kScreenGame, 0, 40, 40},
        {"closed", 0, kScreenGame, 0, -1, -1},
    };
    for (const auto& c : cases) {
        gMossCount = c.moss;
        gScreen = c.screen;
        gLevelDone = c.done;
        player().itemsToDestroyData[5][2] = c.goal;
        Match3_CheckLevelDone();
        EXPECT_EQ(gLevelDone, c.expect) << c.what;
    }
}

// Each case sits at or beside a band edge: 119 s still earns 2000 with a 2-minute mark, 120 s
// drops to 1500 with 3, and from 600 s on there is neither bonus nor mark.
TEST_F(LevelEndTest, TimeBonusByPlayTime) {
    const struct {
        int seconds, bonus, minutes;
    } cases[] = {{0, 2000, 2},  {119, 2000, 2}, {120, 1500, 3}, {180, 1000, 4},
                 {299, 800, 5}, {300, 600, 6},  {419, 400, 7},  {420, 200, 8},
                 {480, 100, 9}, {599, 50, 10},  {600, 0, 0},    {5000, 0, 0}};
    for (const auto& c : cases) {
        // A stored 0 can't be beaten, and no items or moss are counted, so one call at 8 books the
        // time bonus alone.
        gBestTime[5] = 0; // never beaten
        player().time = c.seconds;
        player().LevelPoints = 0;
        player().anzItems = player().anzMoss = 0;
        gLevelDone = 8;
        screenWin();
        EXPECT_EQ(timebonus, c.bonus) << c.seconds;
        EXPECT_EQ(timebonusminuten, c.minutes) << c.seconds;
        EXPECT_EQ(player().LevelPoints, c.bonus) << c.seconds;
    }
}

// A stored -1 is beaten by any time, but an equal time is not; names are compared through
// trimBlanks.
TEST_F(LevelEndTest, BetterBestTimeIsStoredAndWorthTwoThousand) {
    const struct {
        int stored, time;
        bool better;
    } cases[] = {{-1, 900, true}, {250, 200, true}, {200, 200, false}, {150, 200, false}};
    for (const auto& c : cases) {
        gBestTime[5] = c.stored;
        gBestName[5] = u"Old";
        player().time = c.time;
        player().LevelPoints = 0;
        player().anzItems = player().anzMoss = 0;
        gLevelDone = 8;
        screenWin();
        EXPECT_EQ(gBestTime[5], c.better ? c.time : c.stored) << c.stored;
        EXPECT_EQ(trimBlanks(gBestName[5]), c.better ? Text(u"Anna") : Text(u"Old")) << c.stored;
        EXPECT_EQ(player().LevelPoints, timebonus + (c.better ? 2000 : 0)) << c.stored;
    }
    // The last new best time is in the file.
    gBestTime[5] = 7;
    load_besttimes();
    EXPECT_EQ(gBestTime[5], 200);
}

// 700 s earns no time bonus and a stored 0 gives no best-time bonus, so the bookings are 10 items
// at 5 and 3 moss at 20: 1000 + 50 + 60 = 1110.
TEST_F(LevelEndTest, ItemAndMossPointsAreBookedOnceAtEight) {
    gBestTime[5] = 0;
    player().time = 700;
    player().anzItems = 10;
    player().anzMoss = 3;
    player().anzKaefer = 4;
    // The frame at 7 only moves the counter on to 8; the bookings wait for the first unpaused
    // frame at 8.
    gLevelDone = 7;
    frame();
    EXPECT_EQ(player().LevelPoints, 1000) << "not before 8";
    gPauseState = 1;
    for (int n = 0; n < 5; ++n)
        frame();
    EXPECT_EQ(gLevelDone, 8) << "the counter stands while paused";
    EXPECT_EQ(player().LevelPoints, 1000);
    gPauseState = -1;
    frame();
    frame();
    EXPECT_EQ(gLevelDone, 10);
    EXPECT_EQ(player().LevelPoints, 1000 + 10 * 5 + 3 * 20) << "beetles earn nothing here";
}

// 100 s earns a 2000 time bonus and beats the reset best time for another 2000, and 4 items add
// 20. The counter reaches 2 on the first frame, and the win music starts on the second.
TEST_F(LevelEndTest, WonLevelRunsToTheWaitAndClosesOnEnter) {
    player().time = 100;
    player().anzItems = 4;
    frame();
    EXPECT_EQ(gLevelDone, 2);
    EXPECT_NE(gMusicFile, Text(u"win.ogg"));
    frame();
    EXPECT_EQ(gMusicFile, Text(u"win.ogg"));
    run_to(199);
    for (int n = 0; n < 10; ++n)
        frame();
    EXPECT_EQ(gLevelDone, 199) << "waits for the player";
    EXPECT_EQ(gFadeTarget, 0);
    const int points = 1000 + 2000 + 2000 + 4 * 5;
    EXPECT_EQ(player().LevelPoints, points);

    // Enter at 199 does several things: it closes the screen, sets the counter to -1 and marks the
    // level won. It moves level points into story points, steps both levels to 6 and fades toward
    // the road map.
    gKeyEnter = 1;
    frame();
    gKeyEnter = 0;
    EXPECT_EQ(gLevelDone, -1);
    EXPECT_EQ(gLevelWon, 1);
    EXPECT_EQ(gFadeTarget, kScreenRoadmap);
    EXPECT_EQ(player().Level, 6);
    EXPECT_EQ(player().StoryLevel, 6);
    EXPECT_EQ(player().StoryPoints, points);
    EXPECT_EQ(player().LevelPoints, 0);

    // A fresh player loaded from the same url shows that the close also saved to disk, with
    // isResume cleared.
    TSpieler saved;
    saved.setUrl(player().url);
    saved.LoadFromDisk();
    EXPECT_EQ(saved.Level, 6);
    EXPECT_EQ(saved.StoryPoints, points);
    EXPECT_EQ(saved.isResume, 0);

    frame();
    EXPECT_EQ(gLevelDone, -1) << "closed once";
    EXPECT_EQ(player().Level, 6);
}

// After level 100 the close leads to story page 3 instead of the road map; Escape closes the
// screen as Enter does, here one frame in.
TEST_F(LevelEndTest, LastLevelLeadsToTheStoryPage) {
    player().Level = player().StoryLevel = 100;
    frame();
    gKeyEsc = 1;
    frame();
    gKeyEsc = 0;
    EXPECT_EQ(gFadeTarget, kScreenStory);
    EXPECT_EQ(player().StoryPage, 3);
}

// Closing at 5, before the bookings at 8, leaves only the 1000 level points already held and
// stores no best time.
TEST_F(LevelEndTest, ConfirmingBeforeEightSkipsTheBookings) {
    player().time = 100;
    player().anzItems = 20;
    run_to(5);
    gKeyEsc = 1;
    frame();
    gKeyEsc = 0;
    EXPECT_EQ(gLevelDone, -1);
    EXPECT_EQ(player().StoryPoints, 1000);
    EXPECT_EQ(gBestTime[5], -1);
    EXPECT_EQ(gFadeTarget, kScreenRoadmap);
}

} // namespace
