// The holders' front part: charge display, blinking, hover, the click that
// arms a holder and the armed glow.
#include "match3/powerup_panel.h"

#include "app/input.h"
#include "app/main_loop.h"
#include "app/popups.h"
#include "app/sound.h"
#include "match3/board_drawing.h"
#include "match3/board_pictures.h"
#include "match3/board_player.h"
#include "match3/effects.h"
#include "match3/falling.h"
#include "match3/game_screen.h"
#include "match3/move_search.h"
#include "match3/powerups.h"
#include "platform/degree_math.h"
#include "platform/random.h"
#include "platform/render2d.h"

namespace {

// Charge of a full holder; values above it count the frames of an eye blink, so tests for a full
// holder use >= kFull.
constexpr int kFull = 10000;

void whole_screen_clip() {
    setClipRect(0, 0, 1024, 768);
}

// The charging holder: the empty picture fading out, the unlit holder fading
// in, and the lit holder below the fill line with its bright edge.
void draw_charging(int k, int& pu, float a0, float x, float y) {
    const float bob = powerup_bob(k);
    // The empty picture fades out and the holder fades in over the first 20 charge units: at pu 10
    // both are drawn at half of a0.
    if (pu < 20) {
        setDrawAlpha(a0 * (1 - 0.05f * pu));
        gImgPuDisabled[k].PaintXY(x, y + bob + 20);
    }
    if (pu <= 0) return;
    const float lit = 0.05f * pu;
    setDrawAlpha(a0 * (lit > 1 ? 1 : lit));
    if (gPuState[k] < 2) gImgPuHolderOff[k].PaintXY(x, y + bob);
    // The fill line rises one pixel per charge unit, and only the holder below it is shown lit: at
    // pu 30 the line lies 20 pixels above y plus the bob.
    const float top = y + 50 - pu + bob;
    const int left = static_cast<int>(x - 100);
    if (pu <= 1000) setClipRect(left, static_cast<int>(top), 200, 400);
    gImgPuHolder[k].PaintXY(x, y + bob);
    static const float edge[5] = {1.0f, 0.7f, 0.5f, 0.3f, 0.1f};
    setBlendMode(kBlendLight);
    // Five one-pixel rows from the fill line down, redrawn with light blending at falling
    // strength, make the bright edge.
    for (int i = 0; i < 5; ++i) {
        setDrawAlpha(a0 * edge[i]);
        setClipRect(left, static_cast<int>(top + i), 200, 1);
        gImgPuHolder[k].PaintXY(x, y + bob);
    }
    setBlendMode(kBlendAlpha);
}

// The full holder: its picture, the blink of the eyes and the pulse.
void draw_full(int k, int& pu, float a0, float x, float y) {
    const float yb = y + powerup_bob(k);
    gImgPuHolder[k].PaintXY(x, yb);
    // A full holder that is not already blinking starts a blink with a 1 in 200 chance per frame.
    if (pu == kFull && randomInt(1, 200) == 3) pu = kFull + 1;
    // The blink value climbs one per frame from 2 to 49 and then falls back to kFull. Values 1-4
    // and 9-12 show eye picture 1, 5-8 show picture 2, and the rest show the plain holder.
    if (pu > kFull) {
        ++pu;
        if (pu >= kFull + 50) pu = kFull;
    }
    const int blink = pu - kFull;
    if (blink >= 1 && blink <= 4)
        gImgPuEyes[k][1].PaintXY(x, yb);
    else if (blink >= 5 && blink <= 8)
        gImgPuEyes[k][2].PaintXY(x, yb);
    else if (blink >= 9 && blink <= 12)
        gImgPuEyes[k][1].PaintXY(x, yb);
    else
        gImgPuHolder[k].PaintXY(x, yb);
    // Pulse of at most a fifth of a0, one cycle every 72 level ticks.
    setDrawAlpha(a0 * 0.2f * static_cast<float>(sinDeg(5.0 * gLevelTick)));
    whole_screen_clip();
    gImgPuHolder[k].PaintXY(x, yb);
}

void disarm_bomb_placer() {
    if (gPuState[1] == 1) gPuState[1] = 0;
}

void arm(int k) {
    gIdleFrames = 0;
    gPuState[k] = 1;
    // With the click cleared, any later test of gMouseHit1 == 1 in this frame sees no click.
    gMouseHit1 = 0;
}

// The click on a full, hovered, idle holder.
void holder_click(int k) {
    const float x = gPuX[k], y = gPuY[k];
    const int sx = static_cast<int>(x);
    // Holder 4 answers while another power-up runs; the others do not.
    if (k != 4 && gPuBusy != 0) return;
    if (k == 1) {
        play_sfx(5, gMouseX);
        arm(1);
        return;
    }
    disarm_bomb_placer();
    spawnParticle(x, y, 22000 + k, 0, 0);
    // With no moss left, holder 3 stays idle and plays its own sound, after the flash and the
    // disarming of holder 1 have already happened.
    if (k == 3 && gMossLeft <= 0) {
        play_sfx(12, sx);
        return;
    }
    arm(k);
    if (k != 4) play_sfx(5, sx);
}

bool hovered(int k) {
    const float x = gPuX[k], y = gPuY[k];
    // Box around the resting point, bob ignored: 100 pixels wide, from 60 above to 50 below.
    return x - 50 < gMouseX && gMouseX < x + 50 && y - 60 < gMouseY && gMouseY < y + 50;
}

} // namespace

float powerup_bob(int k) {
    // Up to 3 pixels either way, one cycle per 120 frames, with each holder 45 degrees out of
    // phase with the one before.
    return static_cast<float>(3.0 * sinDeg(3.0 * gFrameCount + 45.0 * k));
}

int draw_powerup_holder(int k) {
    TSpieler& p = board_player();
    const float a0 = getDrawAlpha();
    const float x = gPuX[k], y = gPuY[k];
    setDrawScale(1, 1);
    int& pu = p.pu[k];
    // The charge walks one unit per frame toward the target pusoll, and only while the holder is
    // below full.
    if (pu < kFull) {
        if (pu < p.pusoll[k])
            ++pu;
        else if (pu > p.pusoll[k])
            --pu;
        draw_charging(k, pu, a0, x, y);
    }
    setDrawAlpha(a0);
    if (pu >= kFull && gPuState[k] < 2) draw_full(k, pu, a0, x, y);
    setBlendMode(kBlendAlpha);
    setDrawAlpha(a0);
    whole_screen_clip();
    return 0;
}

int powerup_front(int k) {
    TSpieler& p = board_player();
    const float a0 = getDrawAlpha();
    if (gPuEnabled[k] > 0) {
        draw_powerup_holder(k);
        // The holder fills once the walking charge reaches 120: with target 150 it counts 119, 120
        // and then jumps to 10000.
        if (p.pu[k] >= 120 && p.pu[k] < kFull) p.pu[k] = kFull;
        if (p.pu[k] >= kFull) {
            const float x = gPuX[k], y = gPuY[k], bob = powerup_bob(k);
            if (gLevelDone == 0 && gRunPopup == 0 && gBoardSettled == 1 && gPuState[k] == 0 &&
                gPuWave == 0 && hovered(k)) {
                setBlendMode(kBlendLight);
                setDrawAlpha(0.7f * a0);
                gImgPuHolder[k].PaintXY(x, y + bob);
                setBlendMode(kBlendAlpha);
                setDrawAlpha(a0);
                if (gMouseHit1 == 1) holder_click(k);
            }
            // Armed or running: a glow from 0 to full a0 every 36 ticks; holder 1's glow is drawn
            // without the bob.
            if (gPuState[k] > 0) {
                setBlendMode(kBlendLight);
                setDrawAlpha(a0 * static_cast<float>(0.5 + 0.5 * sinDeg(10.0 * gLevelTick)));
                gImgPuHolder[k].PaintXY(x, k == 1 ? y : y + bob);
                setBlendMode(kBlendAlpha);
                setDrawAlpha(a0);
            }
        }
    }
    setDrawAlpha(a0);
    whole_screen_clip();
    return 0;
}

int powerup_empty(int k) {
    TSpieler& p = board_player();
    // The target is cleared too, so the charge does not walk back up.
    p.pusoll[k] = 0;
    p.pu[k] = 0;
    gPuState[k] = 0;
    return 0;
}
