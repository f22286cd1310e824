/*
 * Small helpers the dialogs share: centring a line around x 512, looking up a text by key, and
 * getting the current player's profile.
 */
#include "app/dialog_common.h"

#include "app/player_slots.h"
#include "app/program_state.h"

int draw_line_centred(TBitmapFont& font, const Text& text, float y) {
    const int half = font.GetTxtWidth(text) / 2;
    font.DrawText(text, static_cast<float>(512 - half), y, 1, 0);
    return 0;
}

Text text_of(const char16_t* key) {
    return gTexts.getValue(key);
}

TSpieler* current_player() {
    if (gCurPl < 0 || gCurPl > 9) return nullptr;
    return gPlayers[gCurPl].get();
}
