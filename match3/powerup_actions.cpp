// What the four holders do once armed: the bomb placer, the ray and the
// recolouring wave, the moss shots and the fireball.
#include "app/input.h"
#include "app/main_loop.h"
#include "app/popups.h"
#include "app/sound.h"
#include "match3/board.h"
#include "match3/board_drawing.h"
#include "match3/board_pictures.h"
#include "match3/bombs.h"
#include "match3/effect_pictures.h"
#include "match3/effects.h"
#include "match3/falling.h"
#include "match3/game_screen.h"
#include "match3/item_kinds.h"
#include "match3/powerup_panel.h"
#include "match3/powerups.h"
#include "platform/degree_math.h"
#include "platform/random.h"
#include "platform/render2d.h"

#include <cmath>

namespace {

// Passes over the items after which the fireball gives up its target search.
constexpr int kFireballPasses = 100000;

// Takes the holder's place on the running list: every running holder marks
// the panel busy for the holders after it and for the board's next frame.
bool running(int k) {
    if (gPuState[k] <= 0) return false;
    gPuBusy = 1;
    return true;
}

// `factor` times a random number -range..range.
float random_drift(int range, float factor) {
    return factor * static_cast<float>(randomInt(-range, range));
}

// The holder's eyes flicker while it aims.
void bomb_placer_eyes(float hx, float hy) {
    const int every = gFps >= 30 ? 4 : gFps >= 20 ? 8 : gFps >= 10 ? 16 : 20;
    if (gFrameCount % every != 0) return;
    const float bob = powerup_bob(1);
    const float sy = 0.8f + random_drift(10, 0.04f);
    const float sx = 0.8f + random_drift(10, 0.04f);
    setDrawScale(sx, sy);
    gImgGlb[4].PaintXY(hx - 2, hy + bob - 44);
    gImgGlb[4].PaintXY(hx + 26, hy + bob - 41);
    setDrawScale(1, 1);
}

// A glow ball at the item under the cursor, at a random scale of `factor`.
void aim_glow(int i, float factor) {
    const float sy = random_drift(10, factor);
    const float sx = random_drift(10, factor);
    setDrawScale(sx, sy);
    gImgGlb[4].PaintXY(static_cast<float>(gItemX[i]), static_cast<float>(gItemY[i]));
}

void bomb_placer_aim(float hx, float hy) {
    bomb_placer_eyes(hx, hy);
    for (int i = 1; i <= kTableSlots; ++i) {
        if (!powerup_item_takes_bomb(i)) continue;
        if (!imagesOverlap(gImgCellMask.data, static_cast<float>(gItemX[i]),
                           static_cast<float>(gItemY[i]), 0, gImgColl.data,
                           static_cast<float>(gMouseX), static_cast<float>(gMouseY), 0))
            continue;
        gCellFlash[gItemCell[i]] = 9;
        aim_glow(i, 0.35f);
        aim_glow(i, 0.3f);
        setDrawScale(1, 1);
        if (gMouseHit1 == 1) {
            // A door gives back the cells it covered, as when it opens.
            Match3_ReleaseBlocker(i);
            gItemA[i] = kindBomb;
            gPuState[1] = 2;
            gMouseHit1 = 0;
        }
    }
}

// The ray from holder 2 towards the centre: a head and seven shrinking balls.
void wave_ray(float hx, float hy, int state) {
    const int y0 = static_cast<int>(hy + 20);
    const int d = state - 200;
    const float s = (hx + 20 - 512) / static_cast<float>(y0 + 20 - 384);
    static const int behind[8] = {0, 8, 16, 24, 32, 42, 52, 66};
    static const float scale[8] = {2.0f, 1.2f, 0.8f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f};
    float bx = hx + 20;
    for (int n = 1; y0 - n >= 378; ++n) {
        const int row = y0 - n;
        bx -= s;
        for (int b = 0; b < 8; ++b) {
            if (n != d - behind[b]) continue;
            setDrawScale(scale[b], scale[b]);
            if (b == 0) {
                const float vy = random_drift(100, 0.02f);
                const float vx = random_drift(100, 0.02f);
                spawnParticle(bx - 5, static_cast<float>(row), 2, vx, vy);
            }
            gImgGlb[2].PaintXY(bx - 5, static_cast<float>(row));
            gImgGlb[2].PaintXY(bx + 5, static_cast<float>(row));
        }
    }
    setDrawScale(1, 1);
}

void wave_start() {
    gPuWave = 1;
    powerup_empty(2);
    spawnParticle(512, 384, 302, 0, 0);
    for (int j = 1; j <= 60; ++j) {
        const float vy = static_cast<float>(randomInt(4, 8) * sinDeg(6.0 * j));
        const float vx = static_cast<float>(randomInt(4, 8) * cosDeg(6.0 * j));
        spawnParticle(512, 384, 152, vx, vy);
    }
}

bool wave_changes(int kind) {
    if (kind < 1 || kind > 998) return false;
    return kind != kindKaefer && kind != kindStone && kind != kindBomb && kind != kindJoker &&
           kind != kindDoor;
}

// 1 when the fireball may be aimed at item slot i.
bool fireball_target(int i) {
    const int kind = gItemA[i];
    return kind >= 1 && kind <= 998 && kind != kindStone && gItemX[i] > 30 && gItemY[i] > 50 &&
           gItemCell[i] > 0;
}

// A random eligible item, chosen by passes over the slots in which each
// eligible item wins with one chance in 150; 0 when none is eligible.
int fireball_choose() {
    bool any = false;
    for (int i = 1; i <= kTableSlots && !any; ++i)
        any = fireball_target(i);
    if (!any) return 0;
    for (int pass = 0; pass < kFireballPasses; ++pass) {
        int target = 0;
        for (int i = 1; i <= kTableSlots; ++i)
            if (fireball_target(i) && randomInt(1, 150) == 1) target = i;
        if (target > 0) return target;
    }
    return 0;
}

// Aims the fireball, or ends the holder when the board offers no target.
void fireball_fire(float hx, float hy) {
    const int target = fireball_choose();
    if (target == 0) {
        powerup_empty(4);
        gPuBusy = 0;
        return;
    }
    const float fx = hx + 20, fy = hy - 15;
    const int slot =
        spawnParticle(fx, fy, 13205, 0.03f * (gItemX[target] - fx), 0.03f * (gItemY[target] - fy));
    play_sfx(5, static_cast<int>(hx));
    if (slot > 0) gPartTarget[slot] = target;
}

} // namespace

int powerup_bomb_run() {
    powerup_front(1);
    if (!running(1)) return 0;
    const float hx = gPuX[1], hy = gPuY[1];
    if (gLevelDone == 0 && gRunPopup == 0 && gBoardSettled == 1 &&
        imagesOverlap(gImgPuHolder[1].data, static_cast<float>(static_cast<int>(hx)),
                      static_cast<float>(static_cast<int>(hy)), 0, gImgColl.data,
                      static_cast<float>(gMouseX), static_cast<float>(gMouseY), 0) &&
        gMouseHit1 == 1) {
        gPuState[1] = 0;
        gMouseHit1 = 0;
    }
    if (gPuState[1] == 1) bomb_placer_aim(hx, hy);
    if (gPuState[1] >= 2) {
        if (gPuState[1] == 2) play_sfx(15, static_cast<int>(hx));
        ++gPuState[1];
        if (gPuState[1] >= 25) powerup_empty(1);
    }
    setDrawScale(1, 1);
    return 0;
}

int powerup_wave_run() {
    powerup_front(2);
    if (!running(2)) return 0;
    const float hx = gPuX[2], hy = gPuY[2];
    if (gPuState[2] > 200 && gPuState[2] < 210) play_sfx(11, static_cast<int>(hx));
    gPuState[2] += 10;
    if (gPuState[2] > 200) wave_ray(hx, hy, gPuState[2]);
    if (gPuState[2] - 200 >= hy - 384) wave_start();
    setDrawScale(1, 1);
    return 0;
}

int powerup_wave_spread() {
    if (gPuWave <= 0) return 0;
    for (int i = 1; i <= gItemTop && i <= kTableSlots; ++i) {
        if (!wave_changes(gItemA[i])) continue;
        const double dx = gItemX[i] - 512, dy = gItemY[i] - 384;
        const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        if (!(d - 50 < gPuWave && gPuWave < d)) continue;
        gItemA[i] = Match3_RandomItemKind();
        const float x = static_cast<float>(gItemX[i]), y = static_cast<float>(gItemY[i]);
        if (gFps > 30) {
            const int kind = 100 + randomInt(1, 9);
            const float vy = random_drift(10, 1.0f);
            const float vx = random_drift(10, 1.0f);
            spawnParticle(x, y, kind, vx, vy);
        }
        spawnParticle(x, y, 1300 + randomInt(1, 9), 0, 0);
    }
    gPuWave += 15;
    if (gPuWave > 600) gPuWave = 0;
    return 0;
}

int powerup_mossshots_run() {
    powerup_front(3);
    if (!running(3)) return 0;
    const float hx = gPuX[3], hy = gPuY[3];
    ++gPuState[3];
    const int column = 12 * gPuState[3] + 44;
    for (int c = 1; c <= kCellSlots; ++c) {
        if (gCellUsed[c] <= 0 || gCellMoss[c] != 1 || gCellX[c] != column) continue;
        if (randomInt(1, 2) != 1 && gMossLeft >= 8) continue;
        const float sy = hy - 20;
        const int slot =
            spawnParticle(hx, sy, 13003, 0.02f * (gCellX[c] - hx), 0.02f * (gCellY[c] - sy));
        play_sfx(11, static_cast<int>(hx));
        if (slot > 0) gPartTarget[slot] = c;
    }
    if (gPuState[3] >= 120) {
        powerup_empty(3);
        gPuBusy = 0;
    }
    setDrawScale(1, 1);
    return 0;
}

int powerup_fireball_run() {
    powerup_front(4);
    if (!running(4)) return 0;
    ++gPuState[4];
    if (gPuState[4] == 15) fireball_fire(gPuX[4], gPuY[4]);
    if (gPuState[4] >= 50) {
        powerup_empty(4);
        gPuBusy = 0;
    }
    setDrawScale(1, 1);
    return 0;
}
