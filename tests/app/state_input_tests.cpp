// The frame's input values as poll_input takes them from the platform, the
// window-close request, and suspend, resume and the pause.
#include "tests/app/state_fixture.h"

#include "app/main_loop.h"
#include "app/popups.h"

#include <algorithm>

namespace {

class Input : public StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        gMouseEnabled = 1;
    }
    // One frame's input: poll_input, then the frame's end, after which the
    // platform's events belong to the next frame.
    static void poll() {
        poll_input();
        input_feed::newFrame();
    }
};

TEST_F(Input, MouseValuesFrameByFrame) {
    input_feed::mouseMoved(300, 200);
    input_feed::mouseButton(1, true);
    input_feed::wheel(2);
    poll();
    EXPECT_EQ(gMouseX, 300);
    EXPECT_EQ(gMouseY, 200);
    EXPECT_EQ(gMouseHit1, 1);
    EXPECT_EQ(gMouseDown1, 1);
    EXPECT_EQ(gMouseDown1Frames, 1);
    EXPECT_EQ(gMouseZ, 2);

    // Held on: no new click, no wheel, the frame count goes on.
    poll();
    EXPECT_EQ(gMouseHit1, 0);
    EXPECT_EQ(gMouseDown1, 1);
    EXPECT_EQ(gMouseDown1Frames, 2);
    EXPECT_EQ(gMouseZ, 0);

    input_feed::mouseButton(1, false);
    input_feed::mouseButton(2, true);
    poll();
    EXPECT_EQ(gMouseDown1, 0);
    EXPECT_EQ(gMouseDown1Frames, 0);
    EXPECT_EQ(gMouseHit2, 1);
    EXPECT_EQ(gMouseDown2, 1);
}

// A quick Enter tap and a quick click, each pressed and released between two
// frames, are seen held (and the click hit) in one frame and released in the next.
TEST_F(Input, ATapBetweenTwoFramesIsHeldForOneFrame) {
    input_feed::key(13, true, false);
    input_feed::key(13, false, false);
    input_feed::mouseButton(1, true);
    input_feed::mouseButton(1, false);
    poll();
    EXPECT_EQ(gKeyEnter, 1);
    EXPECT_EQ(gMouseHit1, 1);
    EXPECT_EQ(gMouseDown1, 1);
    EXPECT_EQ(gMouseDown1Frames, 1);
    poll();
    EXPECT_EQ(gKeyEnter, 0);
    EXPECT_EQ(gMouseHit1, 0);
    EXPECT_EQ(gMouseDown1, 0);
    EXPECT_EQ(gMouseDown1Frames, 0);
}

TEST_F(Input, TwoClicksInOneFrameCountTwo) {
    for (int i = 0; i < 2; ++i) {
        input_feed::mouseButton(1, true);
        input_feed::mouseButton(1, false);
    }
    poll();
    EXPECT_EQ(gMouseHit1, 2);
}

TEST_F(Input, BeforeTheMouseIsEnabledItStaysUnreadAndItsClicksWait) {
    gMouseEnabled = 0;
    input_feed::mouseMoved(500, 400);
    input_feed::mouseButton(1, true);
    input_feed::mouseButton(1, false);
    poll();
    EXPECT_EQ(gMouseX, 0);
    EXPECT_EQ(gMouseY, 0);
    EXPECT_EQ(gMouseHit1, 0);

    // The first frame that reads the mouse sees the waiting click.
    gMouseEnabled = 1;
    poll();
    EXPECT_EQ(gMouseX, 500);
    EXPECT_EQ(gMouseHit1, 1);
}

TEST_F(Input, HeldKeysReadEveryFrameEscapeOnlyOnceAPress) {
    struct Key {
        int vk;
        int* value;
    };
    const Key held[] = {{13, &gKeyEnter}, {32, &gKeySpace}, {112, &gKeyF1}, {113, &gKeyF2},
                        {114, &gKeyF3},   {115, &gKeyF4},   {116, &gKeyF5}, {117, &gKeyF6},
                        {118, &gKeyF7},   {119, &gKeyF8},   {120, &gKeyF9}, {121, &gKeyF10}};
    for (const Key& k : held) {
        input_feed::key(k.vk, true, false);
        poll();
        EXPECT_EQ(*k.value, 1) << k.vk;
        poll();
        EXPECT_EQ(*k.value, 1) << k.vk << " held on";
        input_feed::key(k.vk, false, false);
        poll();
        EXPECT_EQ(*k.value, 0) << k.vk << " released";
    }

    // Escape pressed twice in one frame gives 1, and a held Escape 0 next frame.
    for (int i = 0; i < 2; ++i) {
        input_feed::key(27, true, false);
        input_feed::key(27, false, false);
    }
    input_feed::key(27, true, false);
    poll();
    EXPECT_EQ(gKeyEsc, 1);
    poll();
    EXPECT_EQ(gKeyEsc, 0);
}

// A close request opens the exit dialog on every screen but the map, where it
// is read and dropped.
TEST_F(Input, CloseRequestOpensTheExitDialogExceptOnTheMap) {
    use_save_folder();
    struct Case {
        int screen;
        int dialog;
    };
    const Case cases[] = {{kScreenSplash, 99}, {kScreenLoading, 99}, {kScreenMainmenu, 99},
                          {kScreenGame, 99},   {kScreenStory, 99},   {kScreenRoadmap, 0}};
    for (const Case& c : cases) {
        gStatePopup = 0;
        gScreen = c.screen;
        input_feed::closeRequested();
        poll();
        EXPECT_EQ(gStatePopup, c.dialog) << c.screen;
        EXPECT_FALSE(windowCloseAsked()) << c.screen;
    }
    // Asked again after leaving the map, it opens the dialog.
    gScreen = kScreenMainmenu;
    poll();
    EXPECT_EQ(gStatePopup, 0);
    input_feed::closeRequested();
    poll();
    EXPECT_EQ(gStatePopup, 99);
}

// Suspend and resume, with a profile, the settings and a playing music track.
class Suspend : public Input {
  protected:
    void SetUp() override {
        Input::SetUp();
        use_save_folder();
        gCurPl = 1;
        write_wav("track.wav");
        SoundClip clip = loadSoundClip(temp.text("track.wav"), kSoundLoop);
        ASSERT_TRUE(clip);
        gMusicChannel = playSoundOnChannel(clip);
    }

    void suspend() {
        input_feed::appEvent(kAppEventSuspended);
        poll();
    }
    void resume() {
        input_feed::appEvent(kAppEventResumed);
        poll();
    }
    int minimise_count() {
        std::string text = log("minimize.log");
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
};

TEST_F(Suspend, SwitchingAwaySavesMinimisesAndPausesOnce) {
    gScreen = kScreenMainmenu;
    suspend();
    EXPECT_EQ(gPauseState, 1);
    EXPECT_EQ(gAppSuspended, 2);
    EXPECT_TRUE(save_file_exists("settings.txt"));
    EXPECT_TRUE(save_file_exists("players1.psv"));
    EXPECT_FALSE(isChannelPlaying(gMusicChannel));
    EXPECT_EQ(minimise_count(), 1);

    // Back in front: paused until a click.
    resume();
    EXPECT_EQ(gPauseState, 1);
    EXPECT_EQ(gAppSuspended, 0);

    // Away again while paused: nothing is saved or minimised a second time.
    std::filesystem::remove(temp.native("saves/settings.txt"));
    suspend();
    EXPECT_EQ(gPauseState, 1);
    EXPECT_EQ(gAppSuspended, 1);
    EXPECT_FALSE(save_file_exists("settings.txt"));
    EXPECT_EQ(minimise_count(), 1);
    std::vector<std::string> ops;
    for (const AudioLine& a : audio_lines())
        ops.push_back(a.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"play", "pause"}));
}

TEST_F(Suspend, ProfileIsSavedOnlyOnTheScreensThatSaveIt) {
    struct Case {
        int screen;
        int curPl;
        bool profileSaved;
    };
    const Case cases[] = {{kScreenSplash, 1, true},   {kScreenLoading, 1, true},
                          {kScreenMainmenu, 1, true}, {kScreenRoadmap, 1, false},
                          {kScreenStory, 1, false},   {kScreenMainmenu, -1, false}};
    for (const Case& c : cases) {
        std::filesystem::remove(temp.native("saves/players1.psv"));
        std::filesystem::remove(temp.native("saves/settings.txt"));
        gPauseState = -1;
        gAppSuspended = 0;
        gScreen = c.screen;
        gCurPl = c.curPl;
        suspend();
        EXPECT_EQ(save_file_exists("players1.psv"), c.profileSaved) << c.screen << " " << c.curPl;
        EXPECT_TRUE(save_file_exists("settings.txt")) << c.screen;
        EXPECT_EQ(gPauseState, 1);
    }
}

TEST_F(Suspend, AwayAndBackInOneFrameLeavesTheGameRunning) {
    input_feed::appEvent(kAppEventSuspended);
    input_feed::appEvent(kAppEventResumed);
    poll();
    EXPECT_EQ(gPauseState, -1);
    EXPECT_EQ(gAppSuspended, 0);
    EXPECT_FALSE(save_file_exists("settings.txt"));
    EXPECT_EQ(minimise_count(), 0);
    EXPECT_TRUE(isChannelPlaying(gMusicChannel));
}

// The pause overlay of the frame ends the pause on exactly one click, and only
// once the game is back in front.
TEST_F(Suspend, PauseEndsOnOneClickOnceBackInFront) {
    struct Case {
        int appSuspended;
        int clicks;
        int pauseAfter;
    };
    const Case cases[] = {{0, 1, -1}, {0, 0, 1}, {0, 2, 1}, {2, 1, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        gScreen = 7; // no screen routine runs
        gPauseState = 1;
        gAppSuspended = c.appSuspended;
        gMouseHit1 = c.clicks;
        run_frame();
        EXPECT_EQ(gPauseState, c.pauseAfter) << c.appSuspended << " " << c.clicks;
    }
}

} // namespace
