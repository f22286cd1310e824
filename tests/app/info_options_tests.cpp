// The options dialog: the two volume sliders, the full-screen check box and
// saving the settings on "ok".
#include "tests/app/info_fixture.h"

#include "app/config.h"
#include "app/dialog_options.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/screens.h"

#include <fstream>

namespace {

struct Slider {
    const char* name;
    int trackY;
    int TConfig::*volume;
    int TConfig::*other;
    int* dragging;
};
const Slider kSliders[] = {
    {"sound", 387, &TConfig::soundlaut, &TConfig::musiklautsoll, &gSliderDragSound},
    {"music", 292, &TConfig::musiklautsoll, &TConfig::soundlaut, &gSliderDragMusic},
};

class OptionsDialog : public InfoFixture {
  protected:
    void SetUp() override {
        InfoFixture::SetUp();
        gConfig.soundlaut = 100;
        gConfig.musiklautsoll = 150;
        open(popupOptions);
    }
    // Holds the left button at (x, y) for one frame.
    void hold_at(int x, int y) {
        gMouseX = x, gMouseY = y;
        gMouseDown1 = 1;
        frame();
    }
    void release() {
        gMouseDown1 = 0;
        frame();
    }
    // One whole frame of the main loop over the main menu: the menu with its
    // dialog, then the pause overlay and the cursor.
    void whole_frame() {
        texts->lines.clear();
        clearBackBuffer();
        gScreen = kScreenMainmenu;
        run_frame();
        gMouseHit1 = 0;
        gKeyEsc = 0;
    }
};

class OptionsSlider : public OptionsDialog, public ::testing::WithParamInterface<Slider> {};

TEST_P(OptionsSlider, TheKnobFollowsTheMouseFromZeroTo280) {
    const Slider& s = GetParam();
    int& volume = gConfig.*s.volume;
    const int other = gConfig.*s.other;
    press(372 + volume, s.trackY);
    frame();
    EXPECT_EQ(*s.dragging, 1);
    hold_at(600, s.trackY + 90);
    EXPECT_EQ(volume, 228);
    // Beyond the end the value stands until the next frame clamps it.
    hold_at(900, 20);
    EXPECT_EQ(volume, 528);
    hold_at(900, 20);
    EXPECT_EQ(volume, 528) << "clamped before the knob is drawn, then set by the drag again";
    hold_at(100, 700);
    EXPECT_EQ(volume, -272);
    // The frame of the release still follows the mouse; the next one clamps.
    release();
    EXPECT_EQ(volume, -272);
    EXPECT_EQ(*s.dragging, 0);
    frame();
    EXPECT_EQ(volume, 0);
    // Released: moving the mouse changes nothing.
    gMouseX = 500;
    frame();
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(gConfig.*s.other, other);
}

TEST_P(OptionsSlider, ADragOfOneKnobIgnoresTheOther) {
    const Slider& s = GetParam();
    const Slider& o = s.volume == kSliders[0].volume ? kSliders[1] : kSliders[0];
    const int otherValue = gConfig.*o.volume;
    press(372 + gConfig.*s.volume, s.trackY);
    frame();
    hold_at(372 + otherValue, o.trackY);
    EXPECT_EQ(gConfig.*s.volume, otherValue);
    EXPECT_EQ(gConfig.*o.volume, otherValue);
    EXPECT_EQ(*o.dragging, 0);
    hold_at(372 + 10, o.trackY);
    EXPECT_EQ(gConfig.*s.volume, 10);
    EXPECT_EQ(gConfig.*o.volume, otherValue);
}

INSTANTIATE_TEST_SUITE_P(Sliders, OptionsSlider, ::testing::ValuesIn(kSliders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsDialog, PressingTheTrackBesideTheKnobDoesNothing) {
    press(372 + 250, 387);
    frame();
    hold_at(372 + 200, 387);
    EXPECT_EQ(gSliderDragSound, 0);
    EXPECT_EQ(gConfig.soundlaut, 100);
}

TEST_F(OptionsDialog, DrawsCaptionsAndKnobsWhereTheyBelong) {
    frame();
    const auto sound = drawn(text_of(u"sound"));
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].y, 384 - 58);
    EXPECT_EQ(sound[0].font, &gFontText);
    const auto quiet = drawn(text_of(u"quiet"));
    ASSERT_EQ(quiet.size(), 2u);
    EXPECT_EQ(quiet[0].x + gFontText24.GetTxtWidth(gTexts.getValue(u"quiet")), 322);
    EXPECT_EQ(drawn(text_of(u"loud")).at(1).x, 702);
    EXPECT_EQ(drawn(text_of(u"fullscreen")).at(0).x, 479);
    // The knobs stand at 372 + volume.
    EXPECT_NE(rgb_at(472, 387), rgb_at(472 + 40, 387));
}

TEST_F(OptionsDialog, TheMusicFollowsTheMusicKnobAtOnce) {
    play_music(u"titel.ogg");
    gConfig.musiklaut = gConfig.musiklautsoll = 150;
    press(372 + 150, 292);
    frame();
    hold_at(372 + 5, 292);
    EXPECT_EQ(gConfig.musiklautsoll, 5);
    update_music();
    EXPECT_EQ(gConfig.musiklaut, 0) << "below 10 the music is silent at once";
    hold_at(372 + 200, 292);
    update_music();
    EXPECT_GT(gConfig.musiklaut, 0);
    EXPECT_LT(gConfig.musiklaut, 200);
}

TEST_F(OptionsDialog, OkWritesTheSettingsAndCloses) {
    press(372 + 100, 387);
    frame();
    hold_at(372 + 42, 387);
    release();
    EXPECT_FALSE(save_file_exists("settings.txt")) << "nothing is written before ok";
    click(512, 564);
    frame();
    EXPECT_EQ(gPopupDirection, kPopupClosing);
    ASSERT_TRUE(save_file_exists("settings.txt"));
    TConfig saved;
    saved.setUrl(gConfig.url);
    saved.LoadFromDisk();
    EXPECT_EQ(saved.soundlaut, 42);
    EXPECT_EQ(saved.musiklautsoll, 150);
}

TEST_F(OptionsDialog, EscapeAndEnterActOnlyWhenFullyOpen) {
    for (int key : {1, 2}) {
        open_popup(popupOptions);
        (key == 1 ? gKeyEsc : gKeyEnter) = 1;
        frame();
        EXPECT_EQ(gPopupDirection, kPopupOpening) << "still opening at count " << gRunPopup;
        gRunPopup = kPopupOpen - 1;
        (key == 1 ? gKeyEsc : gKeyEnter) = 1;
        frame();
        EXPECT_EQ(gPopupDirection, kPopupClosing);
        gKeyEnter = 0;
    }
}

// The check box leaves its click in place, and the frame's pause overlay,
// which every switch of the display raises, takes the same click: the pause
// ends in the frame of the switch, and "ok" answers the next click.
TEST_F(OptionsDialog, TheCheckBoxSwitchesTheDisplayAndItsClickEndsThePauseAtOnce) {
    const Image track = gImgOptionsTrack.data;
    whole_frame();
    const Rgb emptyBox = rgb_at(448, 474);
    for (int expected : {1, 0, 1}) {
        click(442, 480);
        whole_frame();
        EXPECT_EQ(gConfig.fullscreen, expected);
        EXPECT_EQ(displayIsFullScreen(), expected == 1);
        EXPECT_EQ(gPauseState, -1) << "the overlay of the same frame saw the click";
        EXPECT_EQ(gImgOptionsTrack.data, track) << "nothing is reloaded";
        EXPECT_EQ(gImgOptionsTrack.isLoaded, 1);
        gMouseX = 600, gMouseY = 650; // off the check box, which lights up under the mouse
        whole_frame();
        EXPECT_TRUE(drawn(toUtf8(gTexts.getValue(u"pause"))).empty());
        if (expected == 1)
            EXPECT_NE(rgb_at(448, 474), emptyBox) << "the check mark shows";
        else
            EXPECT_EQ(rgb_at(448, 474), emptyBox);
        EXPECT_NE(rgb_at(512, 384), Rgb({0, 0, 0})) << "the track still draws";
        EXPECT_EQ(gPopupDirection, kPopupOpening);
    }
    click(512, 564);
    whole_frame();
    EXPECT_EQ(gPopupDirection, kPopupClosing) << "ok answers the first click after the switch";
    TConfig saved;
    saved.setUrl(gConfig.url);
    saved.LoadFromDisk();
    EXPECT_EQ(saved.fullscreen, 1);
}

TEST_F(OptionsDialog, TheCheckBoxReactsWhileOpeningButNotDuringADrag) {
    open_popup(popupOptions);
    click(442, 480);
    whole_frame();
    EXPECT_EQ(gConfig.fullscreen, 1);
    EXPECT_EQ(gPauseState, -1);
    EXPECT_LT(gRunPopup, kPopupOpen) << "still opening";
    gRunPopup = kPopupOpen;
    press(372 + 100, 387);
    whole_frame();
    gMouseDown1 = 1;
    gMouseX = 442, gMouseY = 480;
    whole_frame();
    press(442, 480);
    whole_frame();
    EXPECT_EQ(gConfig.fullscreen, 1);
    EXPECT_EQ(gSliderDragSound, 1);
}

} // namespace
