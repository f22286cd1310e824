/*
 * Runs three kinds of effect slot that act on the game: a flight that carries an item to its goal
 * icon and counts it on arrival, a moss shot that clears the moss of its target cell, and a
 * fireball that turns its target item into an exploding bomb. Each one is called with its slot
 * during an effect pass, moves and draws itself, and frees its slot through fx_free when it
 * arrives, loses its target or leaves the play area. All three free themselves at once when
 * effects_have_player reports no player.
 */
#include "match3/goal_flights.h"

#include "app/main_loop.h"
#include "match3/board.h"
#include "match3/board_player.h"
#include "match3/bombs.h"
#include "match3/effect_kinds.h"
#include "match3/effect_pictures.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/item_kinds.h"
#include "platform/degree_math.h"
#include "platform/random.h"
#include "platform/render2d.h"

namespace {

// The goal icon x of item kind k, from the entries 1 to 19 the game screen
// writes.
float goal_x(int k) {
    return k >= 1 && k < 20 ? gGoalX[k] : 0.0f;
}

// A shot leaving the area from -100 to 1124 across and -100 to 868 down.
bool out_of_play(int slot) {
    const float x = gPartX[slot], y = gPartY[slot];
    return y > 868 || y < -100 || x > 1124 || x < -100;
}

bool valid_target(int t, int last) {
    return t >= 1 && t <= last;
}

} // namespace

int fxGoalFlight(int slot) {
    // Without a player the flight has nowhere to count.
    if (!effects_have_player()) {
        fx_free(slot);
        return 0;
    }
    // The item kind rides in the effect kind, offset by 95700. Age runs from 1 to 40, and x and y
    // move linearly from the spawn point toward the goal icon and y 24. Example: starting at (600,
    // 500) with the goal at x 412, age 20 gives (506, 262).
    const int k = gPartType[slot] - 95700;
    const int a = ++gPartAge[slot];
    const float x0 = gPartX[slot], y0 = gPartY[slot];
    const float gx = goal_x(k);
    float x = x0 + (gx - x0) * a / 40;
    // Approaching from the right, the flight stops at the goal's x rather than overshooting it.
    if (gx < x0 && x < gx) x = gx;
    const float y = y0 - (y0 - 24) * a / 40;
    const float rotation = static_cast<float>(360 - 6 * a);

    setDrawRotation(rotation);
    const float glow = static_cast<float>(sinDeg(a * 9.0) * 1.2);
    // The glow scale is 1.2·sin(9·age degrees): 1.2 at age 10 and 0 at age 20. The spin turns 6
    // degrees per pass.
    setDrawScale(glow, glow);
    setDrawAlpha(0.7f * gBoardAlpha);
    gImgGlo[4].PaintXY(x, y);
    setDrawAlpha(gBoardAlpha);
    setDrawScale(1, 1);
    if (TBild* pic = effect_item_picture(k)) pic->PaintXY(x, y);
    setDrawRotation(0);

    // On the 40th pass the item counts toward its goal, but only for a kind within the profile's
    // goals, and the slot is freed.
    if (a >= 40) {
        TSpieler& p = board_player();
        if (k >= 1 && k <= p.maxItemsToDestroy && k < static_cast<int>(p.itemsDestroyed.size()))
            p.itemsDestroyed[k] += 1;
        fx_free(slot);
    }
    return 0;
}

int fxMossShot(int slot) {
    if (!effects_have_player()) {
        fx_free(slot);
        return 0;
    }
    const int kind = gPartType[slot];
    gPartX[slot] += gPartVX[slot];
    gPartY[slot] += gPartVY[slot];
    const float x = gPartX[slot], y = gPartY[slot];

    // Trail sparks appear every frame above 30 fps, on odd frames from 26 to 30 fps, one frame in
    // four from 21 to 25 fps, and never at 20 fps or below.
    int trail = 1;
    if (gFps <= 30) trail = gFrameCount % 2;
    if (gFps <= 25) trail = gFrameCount % 4;
    if (gFps <= 20) trail = 0;
    if (trail == 1) spawnParticle(x, y, kind - 13000, 0, 0);

    // Random scales from 0.9 to 2.4 in steps of 0.3 make the shot flicker.
    const float sy = 0.9f + randomInt(0, 5) * 0.3f;
    const float sx = 0.9f + randomInt(0, 5) * 0.3f;
    setDrawScale(sx, sy);
    if (TBild* pic = effect_picture(gImgGlb, 10, kind - 13000)) pic->PaintXY(x, y);

    const int t = gPartTarget[slot];
    // Only kind 13003 clears moss, and only once it is inside the open 36-pixel square around its
    // target cell.
    if (kind == 13003 && valid_target(t, kCellSlots) && gCellX[t] - 18 < x && x < gCellX[t] + 18 &&
        gCellY[t] - 18 < y && y < gCellY[t] + 18) {
        Match3_RemoveMossAtCell(t);
        fx_free(slot);
    }
    if (out_of_play(slot)) fx_free(slot);
    return 0;
}

int fxFireball(int slot) {
    if (!effects_have_player()) {
        fx_free(slot);
        return 0;
    }
    gPartX[slot] += gPartVX[slot];
    gPartY[slot] += gPartVY[slot];
    const float x = gPartX[slot], y = gPartY[slot];
    const int age = gPartAge[slot];

    // The slot number offsets the spin, so fireballs in different slots don't turn in step. The
    // scale pulses from 0 to 1 with age.
    setDrawRotation(static_cast<float>((age + 2 * slot) * 10));
    const float pulse = static_cast<float>(0.5 + 0.5 * sinDeg(age * 3.0));
    setDrawScale(pulse, pulse);
    gImgDynamite.PaintXY(x, y);
    setDrawRotation(0);

    const int t = gPartTarget[slot];
    // A target out of range, or one already cleared, ends the fireball without a blast.
    if (!valid_target(t, kTableSlots) || gItemA[t] <= 0) {
        fx_free(slot);
        return 0;
    }
    if (gItemX[t] - 28 < x && x < gItemX[t] + 28 && gItemY[t] - 28 < y && y < gItemY[t] + 28) {
        // A door gives back the cells it covered, as when it opens.
        Match3_ReleaseBlocker(t);
        // The kind is set to bomb first, so Match3_ExplodeBomb treats the item as a bomb. A
        // replacement item enters the column above the top before the slot is cleared.
        gItemA[t] = kindBomb;
        Match3_ExplodeBomb(t);
        Match3_AddItem(gItemX[t], -20, Match3_RandomItemKind());
        gItemA[t] = 0;
        // Angles of 36·j degrees give ten directions, each used twice, at random speeds from 1 to
        // 7.
        for (int j = 1; j <= 20; ++j) {
            const float vy = static_cast<float>(sinDeg(36.0 * j) * randomInt(1, 7));
            const float vx = static_cast<float>(cosDeg(36.0 * j) * randomInt(1, 7));
            spawnParticle(x, y, 101, vx, vy);
        }
        fx_free(slot);
    }
    setDrawScale(1, 1);
    gPartAge[slot] += 1;
    if (out_of_play(slot)) fx_free(slot);
    return 0;
}
