// Immediate-mode buttons and the shared text routines. A button is drawn and
// tested in one call per frame and returns what the mouse did to it.
#pragma once

#include "bitmapfont/bitmap_font.h"
#include "platform/text.h"

// Button results.
constexpr int kButtonNone = 0;
constexpr int kButtonHover = 2;
constexpr int kButtonClicked = 3;
// A picture button's knob held down.
constexpr int kButtonHeld = 4;

// A caption on the button picture gImgButton[index], centred at (x, y); it
// reacts only while gUiLayer is `layer`, and is drawn at half brightness
// otherwise. A click is consumed and plays sound 2.
int text_button(float x, float y, int index, int layer, const Text& caption);
// The picture gImgIconButton[index] at (x, y) with a pixel-exact hit test
// against gImgColl3 at the mouse; index 10 (the knob) also reports holding.
int image_button(int x, int y, int index, int layer);
// A text button on gImgWobbleButton[index] that bobs up and down.
int text_button_wobble(int x, float y, int index, int layer, const Text& caption);

// Seconds as hours, minutes and seconds, "01:02:05" (at least two digits each).
Text time_to_string(int seconds);
// The week of a level, 1 to 10; -1 outside levels 1 to 100.
int level_week(int level);
// The game of a level within its week, 1 to 10.
int level_game_in_week(int level);
// "<week> <n> - <game> <m>" in the texts of the text table.
Text level_label(int level);
// Draws the text broken at every "%n", each line centred on x, the first at y.
int draw_text_centered_lines(const Text& text, TBitmapFont& font, float x, float y);
