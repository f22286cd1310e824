// These holders are defined with the menu's pictures (app/menu_pictures.cpp).
#include "app/dialog_options.h"

#include "app/config.h"
#include "app/display_setup.h"
#include "app/input.h"
#include "app/menu_pictures.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/widgets.h"
#include "platform/render2d.h"

int gSliderDragSound = 0;
int gSliderDragMusic = 0;

namespace {
constexpr int kSmallButton = 3;
constexpr int kKnob = 10;
// The knob's x for a volume of 0; 280 puts it at x 652.
constexpr int kKnobZeroX = 372;
constexpr float kCheckboxX = 442, kCheckboxY = 480;

// One volume slider with its track centre at y `track`: the caption, the
// track, "quiet" and "loud", and the knob. The knob starts a drag of its own
// only while the other one is not dragged; while dragged the volume follows
// the mouse (clamped at the next frame, before the knob is drawn).
void volume_slider(const char16_t* caption, float track, int& volume, int& dragging,
                   int otherDragging) {
    const Text title = gTexts.getValue(caption);
    gFontText.DrawText(title, static_cast<float>(512 - gFontText.GetTxtWidth(title) / 2),
                       track - 58, 0, 0);
    gImgOptionsTrack.PaintXY(512, track);
    const Text quiet = gTexts.getValue(u"quiet");
    gFontText24.DrawText(quiet, static_cast<float>(322 - gFontText24.GetTxtWidth(quiet)),
                         track - 20, 0, 0);
    gFontText24.DrawText(gTexts.getValue(u"loud"), 702, track - 20, 0, 0);
    if (volume < 0) volume = 0;
    if (volume > kMaxVolume) volume = kMaxVolume;
    const int knob =
        image_button(volume + kKnobZeroX, static_cast<int>(track) + 3, kKnob, kLayerDialog);
    if (knob == kButtonHeld && otherDragging == 0) dragging = 1;
    if (dragging == 1) volume = gMouseX - kKnobZeroX;
}

// The check box switches the display whenever no knob is dragged; it neither
// consumes the click nor asks the layer, the fader or the pause.
void fullscreen_checkbox() {
    gImgCheckbox.PaintXY(kCheckboxX, kCheckboxY);
    gFontText.DrawText(gTexts.getValue(u"fullscreen"), 479, 460, 1, 0);
    if (gSliderDragSound == 0 && gSliderDragMusic == 0 && 422 < gMouseX && gMouseX < 462 &&
        460 < gMouseY && gMouseY < 500) {
        setBlendMode(kBlendLight);
        gImgCheckbox.PaintXY(kCheckboxX, kCheckboxY);
        setBlendMode(kBlendAlpha);
        if (gMouseHit1 == 1) toggle_fullscreen();
    }
    if (gConfig.fullscreen == 1) gImgCheckmark.PaintXY(448, 474);
}
} // namespace

int popup_options() {
    setDrawScale(1, 1);
    draw_popup_frame(1, gTexts.getValue(u"options"));
    volume_slider(u"sound", 384, gConfig.soundlaut, gSliderDragSound, gSliderDragMusic);
    volume_slider(u"music", 289, gConfig.musiklautsoll, gSliderDragMusic, gSliderDragSound);
    fullscreen_checkbox();
    if (gMouseDown1 == 0) gSliderDragSound = gSliderDragMusic = 0;
    const int ok = text_button(512, 564, kSmallButton, kLayerDialog, gTexts.getValue(u"ok"));
    if (popup_button_acts(ok, kPopupKeyEscape | kPopupKeyEnter)) {
        gConfig.SaveToDisk();
        gPopupDirection = kPopupClosing;
    }
    return 0;
}
