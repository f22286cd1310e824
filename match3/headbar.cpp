/*
 * Draws the head bar and the game-type controls, and keeps the floating point texts.
 * game_gametype_buttons switches among types 1 to 3 by mouse wheel, keys or buttons, highlights
 * the current type and opens the in-game menu. addLevelPoints adds points and posts a text, which
 * floattexts_draw raises and fades in the frames that follow. The float tables use slots 1 to 20,
 * and a slot is free while its age is 0. draw_playtime_digits lays out the play time right-aligned
 * in eight clipped cells of a digit strip.
 */
#include "match3/headbar.h"

#include "app/display_setup.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/popups.h"
#include "app/trace.h"
#include "app/ui_pictures.h"
#include "app/widgets.h"
#include "match3/board.h"
#include "match3/board_pictures.h"
#include "match3/board_player.h"
#include "match3/game_screen.h"
#include "match3/swap_input.h"
#include "platform/degree_math.h"
#include "platform/input.h"
#include "platform/render2d.h"

int gFloatX[21];
int gFloatY[21];
Text gFloatText[21];
int gFloatAge[21];
TBild gImgDigitStrip[10];

namespace {

constexpr int kInGameMenu = 298;

// The game-type buttons: type, x and button picture, left to right.
struct TypeButton {
    int type;
    int x;
    int image;
};
// Types 3, 1 and 2 from left to right, each with its x and button picture index.
constexpr TypeButton kTypeButtons[] = {{3, 402, 5}, {1, 514, 6}, {2, 626, 7}};
constexpr int kTypeButtonY = 726;

// The play-time row: eight cells of a digit strip.
constexpr int kDigitCells = 8;
constexpr int kDigitCellW = 16;
constexpr int kDigitCellH = 30;
// The digits 0 to 9 use cells 1 to 10 of the strip; any other character uses cell 11.
constexpr int kSeparatorCell = 11;

// Every switch of the game type drops a pending swap selection.
void set_game_type(int type) {
    board_player().gtGameType = type;
    if (gSwapFirst > 0) {
        gSwapFirst = 0;
        gSwapSecond = 0;
    }
}

bool board_waits() {
    return gLevelDone > 0 || gLevelTick < 150;
}

void draw_headbar_text(const Text& text, float x, float y) {
    gFontHeadbar.DrawText(text, x, y, 1, 0);
}

} // namespace

int game_draw_headbar(int) {
    const TSpieler& p = board_player();
    setDrawAlpha(1.0f);
    gImgM3Menu.PaintXY(967, 29);
    draw_headbar_text(intToText(gMossCount), 112, 13);
    const Text score = intToText(p.StoryPoints + p.LevelPoints);
    const int w = gFontDialog.GetTxtWidth(score);
    // The score is centred on x 840, using half of its width measured in gFontDialog.
    draw_headbar_text(score, static_cast<float>(840 - w / 2), 13);
    draw_headbar_text(time_to_string(p.time), 238, 13);
    return 0;
}

int game_gametype_buttons() {
    const float a0 = getDrawAlpha();
    const int current = board_player().gtGameType;
    // Wheel up steps through 1→2→3→1; wheel down steps through 1→3→2→1.
    if (gMouseZ > 0) set_game_type(current % 3 + 1);
    if (gMouseZ < 0) set_game_type((current + 1) % 3 + 1);

    // Keys 49 to 51 pick the types in the buttons' left-to-right order.
    if (keyHitCount(49) > 0) set_game_type(3);
    if (keyHitCount(50) > 0) set_game_type(1);
    if (keyHitCount(51) > 0) set_game_type(2);

    // Buttons get layer -1 before tick 150 and after a win, and layer 1 during play; the wheel and
    // the keys are not gated this way.
    const int layer = board_waits() ? -1 : 1;
    for (const TypeButton& b : kTypeButtons) {
        if (text_button(static_cast<float>(b.x), kTypeButtonY, b.image, layer, u"") ==
            kButtonClicked) {
            trace(u"Button: gametype = " + intToText(b.type) + u" gedrückt");
            set_game_type(b.type);
        }
    }

    setBlendMode(kBlendLight);
    // The current type's button is drawn again with light blending: at a steady 0.3 while waiting
    // or under a popup, otherwise pulsing between 0 and 0.6 with a period of about 51 frames.
    if (board_waits() || gRunPopup > 0)
        setDrawAlpha(0.3f * a0);
    else
        setDrawAlpha(static_cast<float>(a0 * (0.3 + 0.3 * sinDeg(7.0 * gFrameCount))));
    for (const TypeButton& b : kTypeButtons)
        if (board_player().gtGameType == b.type)
            gImgButton[b.image].PaintXY(static_cast<float>(b.x), kTypeButtonY);
    setDrawAlpha(a0);
    setBlendMode(kBlendAlpha);

    if (gLevelDone == 0 && gRunPopup == 0 && gKeyEsc == 1 && gLevelTick > 140) {
        gKeyEsc = 0;
        open_popup(kInGameMenu);
    }

    if (gRunPopup == 0 && gLevelDone == 0 && gPauseState == -1 && gLevelTick > 140) {
        const float hw = gImgM3MenuHover.W / 2, hh = gImgM3MenuHover.H / 2;
        const float mx = static_cast<float>(gMouseX), my = static_cast<float>(gMouseY);
        // The hover test uses the open rectangle of the hover picture's size, centred on the menu
        // button at (967, 29).
        if (967 - hw < mx && mx < 967 + hw && 29 - hh < my && my < 29 + hh) {
            gImgM3MenuHover.PaintXY(967, 29);
            if (gMouseHit1 == 1) open_popup(kInGameMenu);
        }
    }
    return 0;
}

int addLevelPoints(int x, int y, int points) {
    TSpieler& p = board_player();
    p.LevelPoints += points;
    // Level points never drop below 0; an x of -1 or less adds the points without posting a text.
    if (p.LevelPoints < 0) p.LevelPoints = 0;
    if (x > -1) floattexts_add(x, y, intToText(points));
    return 0;
}

int floattexts_add(int x, int y, const Text& text) {
    // Starts at 20, so that when every slot is busy the newest text replaces slot 20.
    int slot = 20;
    for (int s = 1; s <= 20; ++s) {
        if (gFloatAge[s] == 0) {
            slot = s;
            break;
        }
    }
    gFloatAge[slot] = 1;
    gFloatText[slot] = text;
    gFloatX[slot] = x;
    gFloatY[slot] = y;
    return 0;
}

int floattexts_draw() {
    const float a0 = getDrawAlpha();
    for (int s = 1; s <= 20; ++s) {
        if (gFloatAge[s] <= 0) continue;
        // Each frame raises the text by 1 pixel. Alpha follows cos(4·age degrees) and reaches zero
        // near age 23. The slot frees at age 45, 44 frames after the text was added.
        gFloatAge[s] += 1;
        gFloatY[s] -= 1;
        setDrawAlpha(static_cast<float>(a0 * cosDeg(4.0 * gFloatAge[s])));
        draw_headbar_text(gFloatText[s], static_cast<float>(gFloatX[s]),
                          static_cast<float>(gFloatY[s]));
        if (gFloatAge[s] == 45) gFloatAge[s] = 0;
    }
    setDrawAlpha(a0);
    return 0;
}

int floattexts_clear() {
    for (int s = 1; s <= 20; ++s)
        gFloatAge[s] = 0;
    return 0;
}

int draw_playtime_digits(int x, int y, int strip) {
    // Only strips 1 to 9 are drawn; any other value does nothing.
    if (strip < 1 || strip > 9) return 0;
    TBild& picture = gImgDigitStrip[strip];
    const Text time = time_to_string(board_player().time);
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    getClipRect(clipX, clipY, clipW, clipH);
    const int length = static_cast<int>(time.size());
    for (int i = 1; i <= kDigitCells && i <= length; ++i) {
        // Reads from the right: character i from the end goes into cell 8 - i, so the text sits
        // right-aligned and anything beyond 8 characters is dropped.
        const char16_t c = time[static_cast<size_t>(length - i)];
        const int cell = c >= u'0' && c <= u'9' ? c - u'0' + 1 : kSeparatorCell;
        const int left = x + (kDigitCells - i) * kDigitCellW;
        setClipRect(left, y, kDigitCellW, kDigitCellH);
        // The strip is shifted left by (cell - 1)·16, so only the wanted glyph falls inside the
        // clip. For example, '5' (cell 6) in the last cell draws at x + 112 - 80.
        picture.PaintXY(static_cast<float>(left - (cell - 1) * kDigitCellW), static_cast<float>(y));
    }
    // Puts back the clip rectangle that was in force before the digits were drawn.
    setClipRect(clipX, clipY, clipW, clipH);
    return 0;
}
