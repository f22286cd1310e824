/*
 * Each button call saves the current draw grey and alpha, tests the mouse against the picture, and
 * turns a hover into a click when the left button was hit this frame. It then draws the picture
 * tinted by whether its layer is gUiLayer and puts the drawing state back. A click clears
 * gMouseHit1, so a button tested later in the same frame under the mouse gets only a hover. The
 * remaining functions format play time, split a level number into week and game, and draw centred
 * multi-line text.
 */
#include "app/widgets.h"

#include "app/display_setup.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/ui_pictures.h"
#include "platform/degree_math.h"
#include "platform/render2d.h"

namespace {
// Sound number passed to play_sfx for every consumed click.
constexpr int kSoundButton = 2;
constexpr int kSmallButton = 3;
constexpr int kKnob = 10;
// Pixels taken off each side of the small button's hit box while the player manager dialog is
// shown.
constexpr int kPlayerListNarrowing = 8;
// Share of the saved alpha used for the lighter second pass over a hovered or clicked button.
constexpr float kGlowAlpha = 0.15f;
// Applies to any picture button whose result is above none on the active layer, not only the knob.
constexpr float kKnobHoverScale = 1.025f;

// The drawing state a button finds and puts back.
struct FoundState {
    // Both members are read when the object is constructed, so it must be built before anything
    // changes the colour; red alone stands for the grey, and restore writes it to all three
    // channels.
    int r = getDrawColorRed();
    float alpha = getDrawAlpha();

    // Full grey on the active layer, half brightness on the other one.
    void tint(bool active) const {
        // With a saved grey of 200, the inactive layer draws at 100.
        const int c = active ? r : static_cast<int>(static_cast<float>(r) * 0.5f);
        setDrawColor(c, c, c);
    }
    void restore() const {
        setDrawColor(r, r, r);
        setDrawAlpha(alpha);
    }
};

// Buttons react only while the fader is in and the game runs.
bool screen_takes_input() {
    return gFadeState == 1 && gPauseState == -1;
}
// True with no popup running or with one at kPopupOpen; image_button does not call this, so
// picture buttons still react while a popup runs.
bool no_dialog_count() {
    return gRunPopup == 0 || gRunPopup == kPopupOpen;
}

// A hover turns into a click when the left button was hit once this frame;
// the click is consumed and the button sound plays at the button's x.
int take_click(int result, int x) {
    if (result != kButtonHover || gMouseHit1 != 1) return result;
    // Clearing the hit stops later buttons in the same frame from also taking this click.
    gMouseHit1 = 0;
    play_sfx(kSoundButton, x);
    return kButtonClicked;
}

// The picture and its caption, and once more lighter while the mouse is over it.
void draw_caption_button(TBild& picture, float px, float py, const Text& caption, float cx,
                         float cy, int result, float alpha, bool drawCaption) {
    picture.PaintXY(px, py);
    if (drawCaption) gFontButton.DrawText(caption, cx, cy, 1, 1);
    if (result != kButtonHover && result != kButtonClicked) return;
    setBlendMode(kBlendLight);
    setDrawAlpha(alpha * kGlowAlpha);
    picture.PaintXY(px, py);
    if (drawCaption) gFontButton.DrawText(caption, cx, cy, 1, 1);
    // Always back to alpha blending, whatever mode was set before the call.
    setBlendMode(kBlendAlpha);
}

// The tens (as many digits as they take) and the units.
Text two_digits(int v) {
    // For 5 this gives "0" and "5", so "05"; for 125 it gives "12" and "5", so "125".
    return intToText(v / 10) + intToText(v % 10);
}
} // namespace

int text_button(float x, float y, int index, int layer, const Text& caption) {
    const FoundState found;
    TBild& picture = gImgButton[index];
    int halfW = static_cast<int>(picture.W / 2);
    const int halfH = static_cast<int>(picture.H / 2 - 2);
    // Hit box example: a 200 by 60 picture at (400, 300) gives halfW 100 and halfH 28, so it
    // hovers for 300 < mx < 500 and 272 < my < 328; a small button in the player manager narrows
    // to halfW 92.
    if (index == kSmallButton && gStatePopup == popupPlayerManager) halfW -= kPlayerListNarrowing;
    const float mx = static_cast<float>(gMouseX), my = static_cast<float>(gMouseY);
    // Strict comparisons, so a mouse exactly on the box edge counts as outside.
    const bool over = x - halfW < mx && mx < x + halfW && y - halfH < my && my < y + halfH;
    int result = kButtonNone;
    if (over && layer == gUiLayer && screen_takes_input() && no_dialog_count())
        result = kButtonHover;
    result = take_click(result, static_cast<int>(x));
    found.tint(layer == gUiLayer);
    // The caption sits 2 pixels left of and 26 above the button centre.
    draw_caption_button(picture, x, y, caption, x - 2, y - 26, result, found.alpha, true);
    found.restore();
    return result;
}

int image_button(int x, int y, int index, int layer) {
    const FoundState found;
    TBild& picture = gImgIconButton[index];
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Pixel-exact test of the button picture at its position against the collision picture placed
    // at the mouse position.
    const bool over = imagesOverlap(picture.data, fx, fy, 0, gImgColl3.data,
                                    static_cast<float>(gMouseX), static_cast<float>(gMouseY), 0);
    int result = kButtonNone;
    // There is no popup check here, unlike the two text buttons.
    if (over && layer == gUiLayer && screen_takes_input()) result = kButtonHover;
    result = take_click(result, x);
    // Holding only follows a hover or a click on the knob while the left button is down; a held
    // knob then takes the enlarged drawing below, since kButtonHeld is above kButtonNone.
    if (result != kButtonNone && gMouseDown1 == 1 && index == kKnob) result = kButtonHeld;
    found.tint(layer == gUiLayer);
    if (layer == gUiLayer) {
        if (result > kButtonNone) {
            setDrawScale(kKnobHoverScale, kKnobHoverScale);
            picture.PaintXY(fx, fy);
            setDrawScale(1, 1);
        } else {
            setDrawScale(1, 1);
            picture.PaintXY(fx, fy);
        }
    } else {
        picture.PaintXY(fx, fy);
    }
    found.restore();
    return result;
}

int text_button_wobble(int x, float y, int index, int layer, const Text& caption) {
    const FoundState found;
    TBild& picture = gImgWobbleButton[index];
    // The hit box is 10 pixels inside half the picture on each side.
    const int halfW = static_cast<int>(picture.W / 2 - 10);
    const int halfH = static_cast<int>(picture.H / 2 - 10);
    const float my = static_cast<float>(gMouseY);
    const bool over =
        x - halfW < gMouseX && gMouseX < x + halfW && y - halfH < my && my < y + halfH;
    int result = kButtonNone;
    if (over && layer == gUiLayer && screen_takes_input() && no_dialog_count())
        result = kButtonHover;
    result = take_click(result, x);
    found.tint(layer == gUiLayer);
    // Bobs by up to 2 pixels with a sine of degrees whose phase grows 5 a frame and by 88 per unit
    // of x and y, so buttons at different places move out of step; at x 0, y 0 and frame 18 the
    // phase is 90 and the picture sits 2 pixels further down.
    const float wobbleY =
        y + 2 * sinDeg((static_cast<float>(gFrameCount) * 5 + static_cast<float>(x) * 88) + y * 88);
    setDrawScale(1, 1);
    float dx = 0, dy = -22;
    // Indexes 6 to 8 put the caption below the picture centre; every other index puts it 22 pixels
    // above.
    if (index == 6) dx = -4, dy = 48;
    if (index == 7) dx = 2, dy = 48;
    if (index == 8) dx = 0, dy = 55;
    // An empty caption skips the caption in both the normal and the lighter pass.
    draw_caption_button(picture, static_cast<float>(x), wobbleY, caption,
                        static_cast<float>(x) - 2 + dx, wobbleY + dy, result, found.alpha,
                        !caption.empty());
    found.restore();
    return result;
}

// For 3725: h 1, m 62 % 60 = 2, s 5, giving "01:02:05"; hours do not wrap, so 360000 seconds gives
// "100:00:00".
Text time_to_string(int seconds) {
    const int h = seconds / 3600;
    const int m = (seconds / 60) % 60;
    const int s = seconds % 60;
    return two_digits(h) + u":" + two_digits(m) + u":" + two_digits(s);
}

int level_week(int level) {
    if (level < 1 || level > 100) return -1;
    // Levels 1 to 10 are week 1 and 11 to 20 are week 2; level 100 is week 10.
    return (level - 1) / 10 + 1;
}

int level_game_in_week(int level) {
    // No range check: level 20 gives 10, level 25 gives 5, and level 0 also gives 10.
    const int game = level % 10;
    return game == 0 ? 10 : game;
}

Text level_label(int level) {
    // Level 23 reads as the translated "week" with 3 and "game" with 3.
    return gTexts.getValue(u"week") + u" " + intToText(level_week(level)) + u" - " +
           gTexts.getValue(u"game") + u" " + intToText(level_game_in_week(level));
}

// Each line is measured with its blanks trimmed but drawn untrimmed, starting half that width left
// of x. Line i sits i font heights below y, and the vertical kerning is added once, moving every
// line by the same amount instead of growing with i.
int draw_text_centered_lines(const Text& text, TBitmapFont& font, float x, float y) {
    const std::vector<Text> lines = splitText(text, u"%n");
    const float vkerning = font.Kerning.GetVKerning();
    for (size_t i = 0; i < lines.size(); ++i) {
        const int half = font.GetTxtWidth(trimBlanks(lines[i])) / 2;
        const float lineY =
            y + static_cast<float>(static_cast<int>(i) * font.GetFontHeight()) + vkerning;
        font.DrawText(lines[i], x - static_cast<float>(half), lineY, 1, 0);
    }
    return 0;
}
