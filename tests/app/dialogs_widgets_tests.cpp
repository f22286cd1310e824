// The text button and the picture button: hit boxes, the click that is
// consumed with its sound, the conditions under which nothing reacts, the
// dimmed other layer, the hover glow and the drawing state they put back.
#include "tests/app/dialogs_fixture.h"

namespace {

// A small button picture of 100 x 60 centred at (300, 200): half sizes 50
// and 28.
class TextButton : public DialogsFixture {
  protected:
    // Swaps the game's small button picture for a solid grey 100 x 60 one, so the hit box cases
    // depend only on its size; its red of 100 is the full brightness that the layer cases read
    // back.
    void SetUp() override {
        DialogsFixture::SetUp();
        load_solid(gImgButton[3], "small.png", 100, 60, {100, 100, 100, 255});
    }
    // Places the mouse and then draws button picture 3 at (300, 200) on the given layer, returning
    // whatever text_button reports for that frame.
    int button_at(int mouseX, int mouseY, int layer = 1) {
        gMouseX = mouseX;
        gMouseY = mouseY;
        return text_button(300, 200, 3, layer, u"ok");
    }
};

TEST_F(TextButton, HoverInsideTheStrictHitBox) {
    struct Case {
        int mx, my, popup, result;
    };
    // The box is strict on every side: x = 250 gives dx = 50, which is not below the half width
    // 50, so nothing reacts; y = 172 gives dy = 28 against half height 28, so it also misses. In
    // the player list the half width drops to 42, so 258 (dx 42) misses and 259 (dx 41) hovers.
    // The options popup keeps 50.
    const Case cases[] = {
        {300, 200, 0, kButtonHover},
        {251, 200, 0, kButtonHover},
        {349, 227, 0, kButtonHover},
        {250, 200, 0, kButtonNone},
        {350, 200, 0, kButtonNone},
        {300, 173, 0, kButtonHover},
        {300, 172, 0, kButtonNone},
        {300, 228, 0, kButtonNone},
        // The player list narrows the small buttons by 8 on each side.
        {258, 200, popupPlayerManager, kButtonNone},
        {259, 200, popupPlayerManager, kButtonHover},
        {342, 200, popupPlayerManager, kButtonNone},
        {258, 200, popupOptions, kButtonHover},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my << " popup " << c.popup);
        // Every case sets the popup itself, so a value left by the previous case never leaks into
        // the next one.
        gStatePopup = c.popup;
        EXPECT_EQ(button_at(c.mx, c.my), c.result);
    }
}

// Picture 1 is not narrowed in the player list: x = 255 is 45 from the centre, which would miss
// against 42 but hovers against 50.
TEST_F(TextButton, NarrowingAppliesOnlyToTheSmallPicture) {
    load_solid(gImgButton[1], "large.png", 100, 60);
    gStatePopup = popupPlayerManager;
    gMouseX = 255;
    gMouseY = 200;
    EXPECT_EQ(text_button(300, 200, 1, 1, u"ok"), kButtonHover);
}

TEST_F(TextButton, AClickIsConsumedAndPlaysTheButtonSoundPannedByX) {
    load_effects();
    gMouseHit1 = 1;
    gMouseX = 300;
    gMouseY = 200;
    // The float x of 300.9 still pans as 300: the pan check below uses -212 * 0.00085 = -0.1802
    // with a tolerance of 1e-6, which 300.9 (-0.1794) would miss.
    EXPECT_EQ(text_button(300.9f, 200, 3, 1, u"ok"), kButtonClicked);
    EXPECT_EQ(gMouseHit1, 0);
    EXPECT_EQ(gSfxPlayed[2], 1);
    // A second button at the same place no longer sees the click.
    EXPECT_EQ(text_button(300, 200, 3, 1, u"ok"), kButtonHover);
    EXPECT_NEAR(last_pan_of("button.ogg"), (300 - 512) * 0.00085, 1e-6);
}

// Only a hit count of exactly 1 is a click; a count of 2 leaves the button hovering and the count
// untouched.
TEST_F(TextButton, TwoClicksInOneFrameCountAsNone) {
    gMouseHit1 = 2;
    EXPECT_EQ(button_at(300, 200), kButtonHover);
    EXPECT_EQ(gMouseHit1, 2);
}

// A button reacts only on its own layer, with the fader at state 1, no pause (-1) and a dialog
// count of 0 or 16; counts 1 and 15 block it. An inert button on its own layer still draws at full
// brightness 100, and on another or no layer it draws at half, 50.
TEST_F(TextButton, NothingReactsOutsideItsLayerTheFaderThePauseOrTheDialogCount) {
    struct Case {
        const char* what;
        int layer, fadeState, pause, count, result, brightness;
    };
    const Case cases[] = {
        {"plain", 1, 1, -1, 0, kButtonClicked, 100},
        {"dialog open", 1, 1, -1, 16, kButtonClicked, 100},
        {"other layer", 2, 1, -1, 0, kButtonNone, 50},
        {"no layer", 0, 1, -1, 0, kButtonNone, 50},
        {"fading out", 1, 2, -1, 0, kButtonNone, 100},
        {"before the first fade", 1, 0, -1, 0, kButtonNone, 100},
        {"paused", 1, 1, 1, 0, kButtonNone, 100},
        {"dialog opening", 1, 1, -1, 1, kButtonNone, 100},
        {"dialog closing", 1, 1, -1, 15, kButtonNone, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The back buffer is cleared for each case so red_at sees only this case's button.
        clearBackBuffer();
        gFadeState = c.fadeState;
        gPauseState = c.pause;
        gRunPopup = c.count;
        gMouseHit1 = 1;
        const int result = button_at(300, 200, c.layer);
        EXPECT_EQ(result, c.result);
        // The click is used up exactly when the button reports it, and left for others otherwise.
        EXPECT_EQ(gMouseHit1, c.result == kButtonClicked ? 0 : 1);
        // The glow of a clicked button adds 15 percent.
        const int glow = c.result == kButtonNone ? 0 : 15;
        // For example, the plain case expects 100 + 15 = 115, and "other layer" expects 50 + 0.
        EXPECT_NEAR(red_at(300, 200), c.brightness + glow, 1);
    }
}

// With the draw colour at grey 128 and a white picture, the other layer draws it at half that
// grey, 64. The colour must still be 128 afterwards.
TEST_F(TextButton, DimmingFollowsTheFadersGrey) {
    setDrawColor(128, 128, 128);
    load_solid(gImgButton[3], "white.png", 100, 60);
    gMouseX = 0;
    text_button(300, 200, 3, 2, u"ok");
    EXPECT_NEAR(red_at(300, 200), 64, 1);
    int r, g, b;
    getDrawColor(r, g, b);
    EXPECT_EQ(r, 128);
    EXPECT_EQ(b, 128);
}

// Mouse off the button: the caption "AAA" gives one face draw per character.
TEST_F(TextButton, CaptionIsCentredAboveAndGlowsWithThePicture) {
    auto fx = record_font(gFontButton);
    setDrawAlpha(0.8f);
    gMouseX = 0;
    text_button(300, 200, 3, 1, u"AAA");
    EXPECT_EQ(fx->of(eDrawCharStatus::Face).size(), 3u);
    // "AAA" is 29 wide: centred on x - 2 = 298 it starts at 283.5.
    gMouseX = 300;
    gMouseY = 200;
    fx->calls.clear();
    // Hovered, the caption is drawn twice, once plainly and once for the glow, so there are 6 face
    // draws and both copies start at 283.5, at y 174.
    EXPECT_EQ(text_button(300, 200, 3, 1, u"AAA"), kButtonHover);
    const std::vector<RecordingFX::Call> faces = fx->of(eDrawCharStatus::Face);
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_FLOAT_EQ(faces[0].x, 283.5f);
    EXPECT_FLOAT_EQ(faces[0].y, 174);
    EXPECT_FLOAT_EQ(faces[3].x, 283.5f);
    // Everything it changed is put back.
    EXPECT_EQ(getBlendMode(), kBlendAlpha);
    EXPECT_FLOAT_EQ(getDrawAlpha(), 0.8f);
    EXPECT_EQ(getDrawColorRed(), 255);
}

// This fixture loads no picture into slot 1. The button stays inert and leaves the click, yet both
// caption letters are drawn.
TEST_F(TextButton, AButtonWithoutItsPictureNeverReactsButShowsItsCaption) {
    auto fx = record_font(gFontButton);
    gMouseX = 600;
    gMouseY = 400;
    gMouseHit1 = 1;
    EXPECT_EQ(text_button(600, 400, 1, 1, u"AB"), kButtonNone);
    EXPECT_EQ(gMouseHit1, 1);
    EXPECT_EQ(fx->of(eDrawCharStatus::Face).size(), 2u);
}

// The knob: an 80 x 20 picture whose left half is transparent, centred at
// (400, 300); the mouse's hit mask is one opaque 2 x 2 picture.
class ImageButton : public DialogsFixture {
  protected:
    // The mouse starts 20 right of the knob's centre, on its opaque half. The 2 x 2 mask stands in
    // for the mouse in the pixel test.
    void SetUp() override {
        DialogsFixture::SetUp();
        load_picture(gImgIconButton[10], "knob.png", 80, 20, [](int x, int) {
            return PictureColour{200, 200, 200, x < 40 ? 0 : 255};
        });
        load_solid(gImgColl3, "coll3.png", 2, 2);
        gMouseX = 420;
        gMouseY = 300;
    }
};

// A held button turns hover into held. A hit while held still reports held, but it consumes the
// hit and plays the button sound once. At x = 381 the mouse is over the transparent half, so
// nothing reacts.
TEST_F(ImageButton, HoverClickAndHoldOnOpaquePixels) {
    load_effects();
    EXPECT_EQ(image_button(400, 300, 10, 1), kButtonHover);
    gMouseDown1 = 1;
    EXPECT_EQ(image_button(400, 300, 10, 1), kButtonHeld);
    gMouseHit1 = 1;
    EXPECT_EQ(image_button(400, 300, 10, 1), kButtonHeld);
    EXPECT_EQ(gMouseHit1, 0);
    EXPECT_EQ(gSfxPlayed[2], 1);
    gMouseX = 381;
    EXPECT_EQ(image_button(400, 300, 10, 1), kButtonNone);
}

// Picture 4 uses the same knob, yet a press with the button held reports a click, not a hold: only
// picture 10 holds.
TEST_F(ImageButton, OnlyTheKnobReportsHolding) {
    gImgIconButton[4] = gImgIconButton[10];
    gMouseDown1 = 1;
    gMouseHit1 = 1;
    EXPECT_EQ(image_button(400, 300, 4, 1), kButtonClicked);
}

// Unlike the text button, a dialog count of 5 still lets the knob hover.
TEST_F(ImageButton, IgnoresTheDialogCountButNotLayerFaderOrPause) {
    struct Case {
        const char* what;
        int layer, fadeState, pause, count, result;
    };
    const Case cases[] = {
        {"dialog opening", 1, 1, -1, 5, kButtonHover},
        {"other layer", 2, 1, -1, 0, kButtonNone},
        {"fading out", 1, 2, -1, 0, kButtonNone},
        {"paused", 1, 1, 1, 0, kButtonNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gFadeState = c.fadeState;
        gPauseState = c.pause;
        gRunPopup = c.count;
        EXPECT_EQ(image_button(400, 300, 10, c.layer), c.result);
    }
}

// The scale of 2 set beforehand is ignored on the own layer: opaque pixels 40..79 land at x
// 400..439, and the scale is 1 afterwards.
TEST_F(ImageButton, HoveredKnobGrowsAndTheScaleIsPutBack) {
    gMouseX = 0;
    setDrawScale(2, 2);
    image_button(400, 300, 10, 1);
    EXPECT_EQ(red_at(439, 300), 200);
    EXPECT_EQ(red_at(440, 300), 0);
    EXPECT_FLOAT_EQ(getDrawScaleX(), 1);

    // At 1.025 the 40 opaque pixels reach 41 pixels right of the centre.
    clearBackBuffer();
    gMouseX = 420;
    image_button(400, 300, 10, 1);
    EXPECT_EQ(red_at(440, 300), 200);
    EXPECT_FLOAT_EQ(getDrawScaleX(), 1);

    // The other layer draws dimmed at the scale it finds.
    clearBackBuffer();
    setDrawScale(2, 2);
    image_button(400, 300, 10, 2);
    // The other layer keeps the scale of 2: 70 right of the centre lies inside the doubled opaque
    // half, at half of red 200.
    EXPECT_NEAR(red_at(470, 300), 100, 1);
    EXPECT_FLOAT_EQ(getDrawScaleX(), 2);
}

} // namespace
