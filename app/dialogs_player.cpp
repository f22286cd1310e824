/*
 * Runs the player dialogs. The manager lists the named slots in gPlayerOrder order and a click
 * makes one current. The new-player dialog takes a free slot and collects a typed name. The delete
 * dialog erases the current player and picks the next named slot. gPrevPl keeps the slot to return
 * to when a new name is abandoned. gFirstPlayerEntry marks the first entry, where backing out
 * leaves nobody current. gNameLength counts the typed characters.
 */
#include "app/dialogs_player.h"

#include "app/config.h"
#include "app/dialog_common.h"
#include "app/display_setup.h"
#include "app/input.h"
#include "app/menu_pictures.h"
#include "app/player_slots.h"
#include "app/popups.h"
#include "app/sound.h"
#include "app/trace.h"
#include "app/widgets.h"
#include "platform/input.h"
#include "platform/render2d.h"

int gPrevPl = 0;
int gFirstPlayerEntry = 0;
int gNameLength = 0;

namespace {
constexpr int kSmallButton = 3;
constexpr int kSoundEnterPing = 1;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
// Typed codes outside 32 to 255, other than Backspace and Enter, are ignored.
constexpr int kFirstNameChar = 32;
constexpr int kLastNameChar = 255;
// Rows of the player list from which "newplayer" no longer reacts.
constexpr int kFullList = 8;

int button(float x, float y, int layer, const char16_t* key) {
    return text_button(x, y, kSmallButton, layer, text_of(key));
}

void close_popup() {
    gPopupDirection = kPopupClosing;
}

// Replaces the dialog by another one that is open at once.
void switch_open(int id) {
    open_popup(id);
    gRunPopup = kPopupOpen;
}

// Name, story level and story points of one row of the list.
void draw_row(const TSpieler& player, int xL, int xR, float y, bool blank, int applyBlend) {
    gFontText.DrawText(player.name, static_cast<float>(xL), y, 1, 0);
    const Text level = intToText(player.StoryLevel);
    const int half = gFontText.GetTxtWidth(level) / 2;
    gFontText.DrawText(level, static_cast<float>(512 - half), y, 1, 0);
    gFontText.DrawText(intToText(player.StoryPoints) + (blank ? u" " : u""), static_cast<float>(xR),
                       y, applyBlend, 2);
}

// Draws the rows of the named slots in list order and takes a row click;
// returns the number of rows drawn.
int player_rows(int xL, int xR, int top, int rowH) {
    const int w = static_cast<int>(gImgPlayerMenu.W);
    int r = 0;
    for (int i = 1; i <= 9; ++i) {
        // Entries outside 1 to 9, empty slots and unnamed profiles are skipped and take no row
        // number.
        const int s = gPlayerOrder[i];
        if (s < 1 || s > 9 || !gPlayers[s] || gPlayers[s]->name.empty()) continue;
        const TSpieler& player = *gPlayers[s];
        ++r;
        // Rows are numbered from 1, so the first row sits one row height below top.
        const auto y = static_cast<float>(top + r * rowH);
        if (s == gCurPl) {
            gImgPlayerBar.PaintXY(512, y + static_cast<float>(rowH) - 11);
            draw_row(player, xL, xR, y, true, 1);
        }
        setDrawAlpha(1);
        // A row counts as hovered from 5 below its y to the next row's y, within the list
        // picture's width.
        const bool hovered = 512 - w / 2 < gMouseX && gMouseX < 512 + w / 2 &&
                             static_cast<float>(gMouseY) > y + 5 && gMouseY < top + (r + 1) * rowH;
        if (hovered && gMouseHit1 == 1) {
            // The click is cleared so code later in this frame no longer sees it.
            gMouseHit1 = 0;
            gCurPl = s;
        }
        if (s != gCurPl) draw_row(player, xL, xR, y, false, 1);
        // The hovered row is drawn once more with blend 2 over its normal drawing.
        if (hovered) draw_row(player, xL, xR, y, false, 2);
    }
    return r;
}

void start_new_player() {
    const int slot = free_player_slot(2, 8);
    // When free_player_slot returns a negative value nothing changes and no dialog opens.
    if (slot < 0) return;
    // The old current slot is kept so "back" in the new-player dialog can return to it.
    gPrevPl = gCurPl;
    gCurPl = slot;
    gPlayers[slot]->name = u"";
    gNameLength = 0;
    switch_open(popupNewPlayer);
}

// Accepting the name, by Enter or "ok".
void accept_name() {
    // The name is trimmed and given a default before the settings and the player's file are
    // written.
    finish_player_name();
    gNameLength = 0;
    gConfig.SaveToDisk();
    if (gCurPl >= 1 && gCurPl <= 9) save_player(gCurPl);
    gFirstPlayerEntry = 0;
    close_popup();
    play_sfx(kSoundEnterPing, 512);
}

void type_into_name(Text& name, int c) {
    // Backspace removes the last character and keeps gNameLength in step with the name.
    if (c == kBackspace) {
        if (!name.empty()) {
            name.pop_back();
            --gNameLength;
        }
        return;
    }
    if (c < kFirstNameChar || c > kLastNameChar) return;
    // A character is added only while both the count is below kNameMaxLength and the width below
    // kNameMaxWidth. The width is measured before the character is added, so the last one may pass
    // kNameMaxWidth.
    if (gNameLength < kNameMaxLength && gFontText.GetTxtWidth(name) < kNameMaxWidth) {
        name += charFromCode(c);
        ++gNameLength;
    }
}
} // namespace

int manager() {
    trace(u"-> manager()");
    setDrawScale(1, 1);
    const int w = static_cast<int>(gImgPlayerMenu.W), h = static_cast<int>(gImgPlayerMenu.H);
    // The name and points columns sit 20 inside the list picture's edges.
    const int xL = 512 - w / 2 + 20, xR = 512 + w / 2 - 20;
    draw_popup_frame(1, text_of(u"playermenu"));
    gImgPlayerMenu.PaintXY(512, 364);
    const int top = 384 - h / 2;
    // A row is 80 percent of the font height, so a 40-pixel font gives rows 32 apart.
    const auto rowH = static_cast<int>(static_cast<float>(gFontText.GetFontHeight()) * 0.8f);
    const auto headY = static_cast<float>(top - 8);
    gFontDialog.DrawText(text_of(u"player"), static_cast<float>(xL), headY, 1, 0);
    draw_line_centred(gFontDialog, text_of(u"game"), headY);
    gFontDialog.DrawText(text_of(u"points"), static_cast<float>(xR), headY, 1, 2);
    // The rows are drawn first, and their count decides below whether "newplayer" still reacts.
    const int rows = player_rows(xL, xR, top, rowH);
    if (popup_button_acts(button(512, 564, kLayerDialog, u"ok"),
                          kPopupKeyEscape | kPopupKeyEnter)) {
        // The settings file stores gCurPl, so the chosen player is kept.
        gConfig.SaveToDisk();
        reload_menu_BG();
        close_popup();
    }
    const int newLayer = rows < kFullList ? kLayerDialog : -1;
    if (button(353, 564, newLayer, u"newplayer") == kButtonClicked) start_new_player();
    if (button(671, 564, kLayerDialog, u"delete") == kButtonClicked) switch_open(popupDeletePlayer);
    return 0;
}

int newplayer() {
    trace(u"fn newplayer() / gCurPl = " + intToText(gCurPl));
    // One typed character is taken each frame; 0 or less means none.
    const int c = nextTypedChar();
    setDrawScale(1, 1);
    draw_popup_frame(0, text_of(u"newplayer"));
    gFontText.DrawText(text_of(u"enterplayername"), 512, 299, 0, 1);
    TSpieler* player = current_player();
    if (c > 0 && player) {
        // Enter accepts the name as "ok" does, but only "ok" also reloads the menu background.
        if (c == kEnter)
            accept_name();
        else
            type_into_name(player->name, c);
    }
    gImgCreatePlayer.PaintXY(512, 384);
    if (player) gFontButton.DrawText(player->name + u"_", 512, 363, 0, 1);
    // Backing out clears the typed name. On first entry nobody stays current and the dialog
    // closes; otherwise the previous slot becomes current again and the manager reopens.
    if (popup_button_acts(button(422, 484, kLayerDialog, u"back"), 0)) {
        if (player) player->name = u"";
        if (gFirstPlayerEntry == 1) {
            gCurPl = -1;
            gPrevPl = -1;
            gFirstPlayerEntry = 0;
            close_popup();
        } else {
            gCurPl = gPrevPl;
            gConfig.SaveToDisk();
            switch_open(popupPlayerManager);
        }
    }
    if (button(602, 484, kLayerDialog, u"ok") == kButtonClicked) {
        accept_name();
        reload_menu_BG();
    }
    return 0;
}

int finish_player_name() {
    TSpieler* player = current_player();
    // Returns 1 whether or not a player is current.
    if (!player) return 1;
    // A name of only blanks becomes the "noname" text; then the name is trimmed and cut to
    // kNameMaxLength characters.
    if (trimBlanks(player->name).empty()) player->name = text_of(u"noname");
    player->name = leftPart(trimBlanks(player->name), kNameMaxLength);
    return 1;
}

int delplayer() {
    trace(u"fn delplayer()");
    setDrawScale(1, 1);
    draw_popup_frame(0, text_of(u"delete"));
    draw_line_centred(gFontText, text_of(u"delplayersure"), 299);
    draw_line_centred(gFontText, text_of(u"delplayersure2"), 339);
    TSpieler* player = current_player();
    if (player) draw_line_centred(gFontText, player->name, 389);
    // These buttons take no keys, since 0 passes no key flags.
    if (popup_button_acts(button(422, 484, kLayerDialog, u"back"), 0))
        switch_open(popupPlayerManager);
    if (popup_button_acts(button(602, 484, kLayerDialog, u"ok"), 0)) {
        if (!player) {
            // Nobody to delete: back to the list.
            switch_open(popupPlayerManager);
            return 0;
        }
        // The erased profile is written to its file at once.
        player->Erase();
        player->SaveToDisk();
        gCurPl = -1;
        // The lowest named slot becomes current. If no slot is named, gCurPl stays -1 and the
        // dialog closes instead of returning to the list.
        for (int slot = 1; slot <= 9 && gCurPl < 0; ++slot)
            if (gPlayers[slot] && !gPlayers[slot]->name.empty()) gCurPl = slot;
        if (gCurPl > 0)
            switch_open(popupPlayerManager);
        else
            close_popup();
        // The new gCurPl is written to the settings file.
        gConfig.SaveToDisk();
    }
    return 0;
}
