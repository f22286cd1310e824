// What the menu and its dialogs share: their texts and the current player.
#pragma once

#include "app/spieler.h"
#include "bitmapfont/bitmap_font.h"
#include "platform/text.h"

// Draws the text left-aligned at 512 minus half its width (truncated), with
// the font's own layer blending.
int draw_line_centred(TBitmapFont& font, const Text& text, float y);
// The text of the key in the text table.
Text text_of(const char16_t* key);
// The current player's profile, or nothing when no slot 0 to 9 is current.
TSpieler* current_player();
