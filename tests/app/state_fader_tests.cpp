// The fader between screens: its levels frame by frame, the drawing tint it
// sets, and what changeScreen uses up.
#include "tests/app/state_fixture.h"

#include "app/main_loop.h"
#include "platform/render2d.h"
#include "platform/timer.h"

#include <algorithm>

namespace {

// A target no screen has: the fader goes dark and prepares nothing, so these
// tests see the fader alone.
constexpr int kNoScreen = 7;

class Fader : public StateFixture {
  protected:
    // Runs the fader for one frame; gives the level and checks the tint.
    int fader_frame() {
        runFader();
        int r = -1, g = -1, b = -1;
        getDrawColor(r, g, b);
        const int tint = std::clamp(gFadeLevel, 0, 255);
        EXPECT_EQ(r, tint);
        EXPECT_EQ(g, tint);
        EXPECT_EQ(b, tint);
        return gFadeLevel;
    }
};

TEST_F(Fader, SwitchGivesOneBlackFrameThenEightRisingFrames) {
    gFadeState = 1;
    gFadeLevel = 256;
    changeScreen(kNoScreen, 0, 0);
    EXPECT_EQ(gFadeState, 2);
    EXPECT_EQ(gFadeLevel, 0);

    // The fade-out ends at once: -32 draws black.
    EXPECT_EQ(fader_frame(), -32);
    int r = 1, g = 1, b = 1;
    getDrawColor(r, g, b);
    EXPECT_EQ(r + g + b, 0);

    // The prepare routine's start of the fade-in, then eight frames up to full.
    startFadeIn();
    EXPECT_EQ(gFadeState, 1);
    std::vector<int> levels;
    for (int frame = 0; frame < 10; ++frame)
        levels.push_back(fader_frame());
    EXPECT_EQ(levels, (std::vector<int>{32, 64, 96, 128, 160, 192, 224, 256, 256, 256}));
    EXPECT_EQ(gQuit, 0);
}

TEST_F(Fader, UnknownTargetStaysBlackUntilTheNextChange) {
    changeScreen(kNoScreen, 0, 0);
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(fader_frame(), -32);
    EXPECT_EQ(gFadeState, 2);

    // A later switch, and the second of two switches in one frame, wins.
    changeScreen(kNoScreen + 1, 3, 0);
    changeScreen(kScreenQuit, 0, 0);
    EXPECT_EQ(gFadeTarget, kScreenQuit);
    EXPECT_EQ(gFadeArg, 0);
    EXPECT_EQ(fader_frame(), -32);
    EXPECT_EQ(gQuit, 1);
}

TEST_F(Fader, ChangeDuringAFadeInRestartsFromZero) {
    startFadeIn();
    fader_frame();
    fader_frame();
    ASSERT_EQ(gFadeLevel, 64);
    changeScreen(kScreenQuit, 0, 0);
    EXPECT_EQ(gFadeLevel, 0);
    EXPECT_EQ(gQuit, 0);
    EXPECT_EQ(fader_frame(), -32);
    EXPECT_EQ(gQuit, 1);
}

TEST_F(Fader, BeforeTheFirstFadeTheLevelClimbsToFull) {
    std::vector<int> levels;
    for (int frame = 0; frame < 9; ++frame)
        levels.push_back(fader_frame());
    EXPECT_EQ(levels, (std::vector<int>{32, 64, 96, 128, 160, 192, 224, 256, 256}));
    EXPECT_EQ(gFadeState, 0);
}

TEST_F(Fader, ChangeUsesUpTheClickAndFlushesTheKeyboardButNotTheMouse) {
    input_feed::key(13, true, false);
    input_feed::key(27, true, false);
    input_feed::typed('a');
    input_feed::mouseButton(1, true);
    gMouseHit1 = 1;
    gMouseDown1 = 1;

    changeScreen(kScreenRoadmap, 0, 0);

    EXPECT_EQ(gMouseHit1, 0);
    EXPECT_EQ(gMouseDown1, 1);
    EXPECT_FALSE(isKeyDown(13));
    EXPECT_EQ(keyHitCount(27), 0);
    EXPECT_EQ(nextTypedChar(), 0);
    EXPECT_TRUE(isMouseDown(1));
    EXPECT_EQ(mouseHitCount(1), 1);
}

// The exit: the frame after changeScreen (-999) sets gQuit, is drawn black
// and is the last one the loop runs.
TEST_F(Fader, QuitTargetEndsTheLoopAfterOneBlackFrame) {
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    gTimerFrame = createTickTimer(40);
    gScreen = kNoScreen;
    gFadeState = 1;
    gFadeLevel = 256;
    gFrameCount = 0;
    changeScreen(kScreenQuit, 0, 0);

    main_loop();

    EXPECT_EQ(gQuit, 1);
    EXPECT_EQ(gFrameCount, 1);
    EXPECT_EQ(backend->framesPresented(), 1);
    EXPECT_EQ(getDrawColorRed(), 0);
}

} // namespace
