// The power-up panel: sliding in, charging, the click that arms a holder, the
// order in which the holders see each other's clicks, and the developer fill.
#include "tests/match3/powerups_fixture.h"

#include <cmath>

namespace {

using PanelTest = PowerupFixture;

// The holders start 137 below their resting height of 701, and each frame keeps nine tenths of the
// distance that is left: after 10 frames the gap is 137 * 0.9^10, about 47.77, so y is near
// 748.77, while x never moves.
TEST_F(PanelTest, HoldersSlideUpFromBelowTheScreenAndSettle) {
    for (int k = 1; k <= 4; ++k)
        gPuY[k] = 838.0f;
    frames(10);
    const float expected[5] = {0, 106, 268, 756, 918};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(gPuX[k], expected[k]);
        EXPECT_NEAR(gPuY[k], 701 + 137 * std::pow(0.9, 10), 0.01) << k;
        EXPECT_EQ(gPuEnabled[k], 1);
    }
    // After 110 frames in all, the gap is about 137 * 0.9^110, far below 0.01, yet it never
    // reaches zero, so y stays just above 701.
    frames(100);
    EXPECT_GT(gPuY[1], 701.0f);
    EXPECT_LT(gPuY[1], 701.01f);
}

// With a target of 120, the charge rises by one each frame, reaching 119 after 119 frames; on the
// frame it reaches the target it jumps to full, 10000 or more. With a target of 0, it falls by one
// each frame instead.
TEST_F(PanelTest, ChargeClimbsToFullAndSinksWithoutTarget) {
    player().pusoll[2] = 120;
    frames(119);
    EXPECT_EQ(player().pu[2], 119);
    frame();
    EXPECT_GE(player().pu[2], 10000);

    player().pusoll[3] = 0;
    player().pu[3] = 50;
    frame();
    EXPECT_EQ(player().pu[3], 49);
}

// With a target of 0, the charge of 119 sinks during the frame and never reaches full, so the
// holder stays at state 0. gMouseHit1 stays 1 because the click is not used up.
TEST_F(PanelTest, HolderThatIsNotFullIgnoresTheClick) {
    click_holder(2);
    player().pu[2] = 119;
    player().pusoll[2] = 0;
    frame();
    EXPECT_EQ(gPuState[2], 0);
    EXPECT_EQ(gMouseHit1, 1);
}

// Holder 1 arms without a flash. Holder 2 goes to state 11. Holder 3 arms only while moss is left;
// with none, it keeps state 0, leaves the click unused and plays 12 instead of 5, yet still shows
// its flash. Holder 4 arms with no sound. The trace is holder * 10 + moss, for example 35.
TEST_F(PanelTest, ClickArmsEachHolderWithItsFlashAndSound) {
    struct Case {
        int holder, mossLeft;
        int state;     // after the frame of the click
        int hitLeft;   // gMouseHit1 after the frame
        int flashKind; // 0 none
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {1, 0, 1, 0, 0, {5}},      {2, 0, 11, 0, 22002, {5}}, {3, 5, 2, 0, 22003, {5}},
        {3, 0, 0, 1, 22003, {12}}, {4, 0, 2, 0, 22004, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder * 10 + c.mossLeft);
        clear_board();
        clearParticles();
        gMossLeft = c.mossLeft;
        // 77 is a marker: arming a holder resets the idle count to 0, and a refused click leaves
        // it as it is.
        gIdleFrames = 77;
        put(1, 500, 300, 1);
        click_holder(c.holder);
        frame();
        EXPECT_EQ(gPuState[c.holder], c.state);
        EXPECT_EQ(gMouseHit1, c.hitLeft);
        EXPECT_EQ(gIdleFrames, c.state > 0 ? 0 : 77);
        EXPECT_EQ(effects_of(22001, 22004).size(), c.flashKind ? 1u : 0u);
        if (c.flashKind) {
            EXPECT_EQ(gPartType[effects_of(22001, 22004)[0]], c.flashKind);
        }
        EXPECT_EQ(sounds_this_frame(), c.sounds);
        EXPECT_EQ(gPuBusy, c.state > 0 ? 1 : 0);
        player().pu[c.holder] = 0;
    }
}

// Measured from the holder's centre, the box takes dx from -49 to 49 and dy from -59 to 49.
// Offsets of 50 sideways, 60 up or 50 down fall outside.
TEST_F(PanelTest, HoverBoxIsOpenAtItsEdges) {
    struct Case {
        int dx, dy;
        bool inside;
    };
    const Case cases[] = {{49, 0, true},  {50, 0, false},  {-49, 0, true}, {-50, 0, false},
                          {0, -59, true}, {0, -60, false}, {0, 49, true},  {0, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx * 1000 + c.dy);
        // A click that arms holder 4 leaves it at state 2, so each case starts again from 0.
        gPuState[4] = 0;
        clearParticles();
        click_holder(4);
        gMouseX += c.dx;
        gMouseY += c.dy;
        frame();
        EXPECT_EQ(gPuState[4] > 0, c.inside);
    }
}

// While holder 1 is at state 1, a click on holder 2 is refused. A click on holder 3 cancels holder
// 1 back to 0 and leaves its charge at 10000, so the cancelled holder is not spent.
TEST_F(PanelTest, AimingBombPlacerRefusesHolderTwoButYieldsToHoldersThreeAndFour) {
    gPuState[1] = 1;
    player().pu[1] = 10000;
    click_holder(2);
    frame();
    EXPECT_EQ(gPuState[2], 0);
    EXPECT_EQ(gPuState[1], 1);

    gMossLeft = 3;
    click_holder(3);
    frame();
    EXPECT_EQ(gPuState[3], 2);
    EXPECT_EQ(gPuState[1], 0);
    EXPECT_EQ(player().pu[1], 10000);
}

TEST_F(PanelTest, FireballStartsWhileAnotherPowerUpRuns) {
    gPuState[3] = 10;
    click_holder(4);
    frame();
    EXPECT_EQ(gPuState[4], 2);
}

// Each flag is tested on its own: case 0 has only the wave set, and case 1 has only the level-done
// count.
TEST_F(PanelTest, NoClickIsTakenWhileTheWaveSpreadsOrTheLevelIsDone) {
    for (int which = 0; which < 2; ++which) {
        gPuWave = which == 0 ? 100 : 0;
        gLevelDone = which == 1 ? 5 : 0;
        click_holder(4);
        frame();
        EXPECT_EQ(gPuState[4], 0) << which;
    }
}

// F2 alone changes nothing; the holders fill only once debug mode is also on.
TEST_F(PanelTest, DeveloperKeyFillsAllHolders) {
    gKeyF2 = 1;
    frame();
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(player().pu[k], 0);
    gDebugMode = 1;
    frame();
    for (int k = 1; k <= 4; ++k)
        EXPECT_GE(player().pu[k], 10000);
}

TEST_F(PanelTest, BlinkRunsFiftyFramesAndReturnsToFull) {
    player().pu[2] = 10001;
    int frames_blinking = 0;
    // The 100-frame cap ends the loop if the charge never comes back to exactly 10000.
    while (player().pu[2] != 10000 && frames_blinking < 100) {
        frame();
        ++frames_blinking;
    }
    EXPECT_EQ(frames_blinking, 49);
}

} // namespace
