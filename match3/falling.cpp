/*
 * Runs one frame of gravity for the board's items and rebuilds the links between items and cells.
 * Match3_FallItems counts beetles, raises gItemTop to the highest live slot and wipes every
 * item-cell link. After tick 50 it moves each falling item down by up to 12 pixels, stopping when
 * Match3_Holds finds an item under it, and rescues a beetle that comes to rest on a floor item.
 * Last, it links each resting item to the cell at exactly its position, so between the wipe and
 * this last step no item has a cell.
 */
#include "match3/falling.h"

#include "app/sound.h"
#include "match3/board.h"
#include "match3/board_player.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/headbar.h"
#include "match3/item_kinds.h"
#include "match3/powerups.h"
#include "platform/random.h"

int gBoardSettled = 0;

namespace {

bool falls(int kind) {
    return kind >= 1 && kind <= 998 && kind != kindStone && kind != kindDoor;
}

// The effect colour of a beetle colour.
int effect_colour(int beetle) {
    switch (beetle) {
    case 1:
        return 4;
    case 2:
        return 2;
    case 3:
        return 6;
    case 4:
        return 5;
    default:
        return 1;
    }
}

// Removes beetle i from the board and rewards it. A new random item enters its column at y -20.
// Power-up c, when enabled, gets a glow, and a pusoll of 120 while its charge is below 10000.
// Twenty sparks scatter at speeds from -4 to 4. The player gains 500 points. The slot is then
// freed by clearing its kind, so the later supports of the loop in move_item no longer match it.
void rescue_beetle(int i) {
    const int c = gItemKaefCol[i];
    const int g = effect_colour(c);
    const int x = gItemX[i];
    const int y = gItemY[i];
    TSpieler& p = board_player();

    Match3_AddItem(x, -20, Match3_RandomItemKind());
    play_sfx(10, x);
    if (c >= 1 && c <= 4 && gPuEnabled[c] == 1) {
        spawnParticle(x, y, 200 + g, 0, 0);
        if (p.pu[c] < 10000) p.pusoll[c] = 120;
    }
    spawnParticle(x, y, 300 + g, 0, 0);
    for (int n = 0; n < 20; ++n) {
        const float vy = randomInt(-100, 100) * 0.04f;
        const float vx = randomInt(-100, 100) * 0.04f;
        spawnParticle(x, y, 100 + g, vx, vy);
    }
    // The goal table has kinds 1 to 5; a beetle counts only where the profile
    // has a goal of kind 6.
    if (kindKaefer <= p.maxItemsToDestroy && kindKaefer < static_cast<int>(p.itemsDestroyed.size()))
        p.itemsDestroyed[kindKaefer] += 1;
    addLevelPoints(x - 5, y - 7, 500);
    gCellItem[gItemCell[i]] = 0;
    gItemCell[i] = 0;
    gItemA[i] = 0;
    p.anzKaefer += 1;
}

// Up to 12 one-pixel steps of item i; the steps end at its first support.
void move_item(int i) {
    // Example: an item at y 100 above another at y 160 moves to y 112 in this frame, then is held
    // in the next frame, since 160 <= 112 + 48.
    for (int step = 0; step < 12; ++step) {
        bool supported = false;
        const int top = gItemTop;
        for (int k = 1; k <= top && k <= kTableSlots; ++k) {
            if (!Match3_Holds(k, i)) continue;
            supported = true;
            gItemFalling[i] = 0;
            // Shake -1 marks a pixel moved in this frame, so the landing shake starts only for an
            // item that actually dropped.
            if (gItemShake[i] == -1) gItemShake[i] = 6;
            if (gItemA[i] == kindKaefer && gItemA[k] == kindFloor) rescue_beetle(i);
        }
        if (supported) return;
        gItemY[i] += 1;
        gItemShake[i] = -1;
    }
}

} // namespace

bool Match3_Holds(int k, int i) {
    if (k == i || gItemA[k] < 1 || gItemX[k] != gItemX[i]) return false;
    return gItemY[i] < gItemY[k] && gItemY[k] <= gItemY[i] + 48;
}

int Match3_FallItems() {
    gBeetleCount = 0;
    for (int i = 1; i <= kTableSlots; ++i) {
        if (gItemA[i] == kindKaefer) ++gBeetleCount;
        if (i > gItemTop && gItemA[i] > 0) gItemTop = i;
    }

    for (int i = 1; i <= kTableSlots; ++i) {
        gCellItem[i] = 0;
        gItemCell[i] = 0;
    }

    // While power-up 1's state is nonzero, items are still marked falling but are not moved, so
    // they get no cell link in that frame.
    if (gLevelTick > 50)
        for (int i = 1; i <= kTableSlots; ++i)
            if (falls(gItemA[i])) gItemFalling[i] = 1;

    if (gLevelTick > 50 && gPuState[1] == 0) {
        const int top = gItemTop;
        for (int i = 1; i <= top && i <= kTableSlots; ++i)
            if (falls(gItemA[i])) move_item(i);
    }

    const int top = gItemTop;
    for (int i = 1; i <= top && i <= kTableSlots; ++i) {
        if (gItemA[i] < 1 || gItemA[i] > 998 || gItemFalling[i] != 0) continue;
        for (int c = 1; c <= kCellSlots; ++c) {
            // Only an exact position match links an item; if several cells match, the last one
            // wins.
            if (gCellUsed[c] > 0 && gCellX[c] == gItemX[i] && gCellY[c] == gItemY[i]) {
                gItemCell[i] = c;
                gCellItem[c] = i;
            }
        }
    }

    gBoardSettled = 1;
    return 0;
}
