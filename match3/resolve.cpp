/*
 * Turns a committed chain into board changes. When three or more items are chained, each listed
 * slot is handled in list order. The stones and doors beside it are hit, its moss and any bomb are
 * dealt with, and the item is then removed, scored and replaced by a new one entering its column
 * from above. In a chain of five or more whose first two entries are kind 4 or bombs, the first
 * kind-4 item becomes a bomb instead. The chain list is emptied afterwards.
 */
#include "match3/resolve.h"

#include "app/main_loop.h"
#include "app/sound.h"
#include "match3/board.h"
#include "match3/board_player.h"
#include "match3/bombs.h"
#include "match3/effects.h"
#include "match3/headbar.h"
#include "match3/item_kinds.h"
#include "platform/random.h"

namespace {

bool is_neighbour(int a, int b) {
    const int dx = gItemX[a] - gItemX[b], dy = gItemY[a] - gItemY[b];
    return (dy == 0 && (dx == 48 || dx == -48)) || (dx == 0 && (dy == 48 || dy == -48));
}

bool bomb_or_kind4(int slot) {
    return slot >= 1 && slot <= kTableSlots && (gItemA[slot] == 4 || gItemA[slot] == kindBomb);
}

void clear_marks() {
    for (int i = 1; i <= gItemTop && i <= kTableSlots; ++i) {
        if (gItemA[i] < 1 || gItemA[i] > 998) continue;
        gCellArrow[gItemCell[i]] = 0;
        gCellInChain[gItemCell[i]] = 0;
        gItemSelected[i] = 0;
    }
}

void hit_neighbour_blockers(int j) {
    for (int k = 1; k <= gItemTop && k <= kTableSlots; ++k)
        if ((gItemA[k] == kindStone || gItemA[k] == kindDoor) && is_neighbour(k, j))
            Match3_HitBlocker(k);
}

void make_bomb(int j, float x, float y) {
    play_sfx(15, static_cast<int>(x));
    gItemA[j] = kindBomb;
    // 60 fps gives 60 sparks, 30 fps only 15.
    const int sparks = gFps > 35 ? gFps : gFps / 2;
    for (int n = 0; n < sparks; ++n) {
        const float vy = static_cast<float>(randomInt(-7, 7));
        const float vx = static_cast<float>(randomInt(-7, 7));
        spawnParticle(x, y, 109, vx, vy);
    }
    spawnParticle(x, y, 309, 0, 0);
}

void remove_item(int j, int x, int y) {
    TSpieler& p = board_player();
    const int t = gItemA[j];
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The replacement enters at y -20, above the board, in the same column.
    Match3_AddItem(x, -20, Match3_RandomItemKind());
    // The particle differs by whether the level still needs items of this kind.
    if (p.getItemsLeftToDestroy(p.Level, t) > 0)
        spawnParticle(fx, fy, 95700 + t, 0, 0);
    else
        spawnParticle(fx, fy, 95800 + t, 0, -15);
    p.anzItems += 1;
    // Each removed item scores 5 per chained item plus 30: 45 in a chain of 3.
    addLevelPoints(x - 5, y - 7, gChainCount * 5 + 30);
    gCellItem[gItemCell[j]] = 0;
    gItemCell[j] = 0;
    gItemA[j] = 0;
}

int first_selected_x() {
    for (int p = 1; p <= kTableSlots; ++p)
        if (gChainItems[p] > 0 && gChainItems[p] <= kTableSlots) return gItemX[gChainItems[p]];
    // Screen centre x when no slot is listed; it only places the sounds.
    return 512;
}

void resolve_positions() {
    board_player().skipfill += 1;
    const int px = first_selected_x();
    play_sfx(5, px);
    play_sfx(9, px);
    bool bombMade = false;
    for (int p = 1; p <= kTableSlots; ++p) {
        const int j = gChainItems[p];
        if (j <= 0 || j > kTableSlots) continue;
        const int x = gItemX[j], y = gItemY[j];
        hit_neighbour_blockers(j);
        Match3_RemoveMossAtItem(j);
        Match3_ExplodeBomb(j);
        // bombMade limits this to one bomb per resolve.
        if (gItemA[j] == 4 && !bombMade && gChainCount >= 5 && bomb_or_kind4(gChainItems[1]) &&
            bomb_or_kind4(gChainItems[2])) {
            bombMade = true;
            make_bomb(j, static_cast<float>(x), static_cast<float>(y));
            continue;
        }
        // Slots whose kind is no longer positive are not removed.
        if (gItemA[j] > 0) remove_item(j, x, y);
    }
}

} // namespace

int Match3_ResolveSelection() {
    if (gChainCommit == 1) {
        clear_marks();
        // Chains of one or two items are only unmarked.
        if (gChainCount > 2) resolve_positions();
        gChainLast = gChainCount = gChainKind = 0;
        for (int p = 1; p <= kTableSlots; ++p)
            gChainItems[p] = 0;
    }
    // Cleared on every call, so each commit is handled once.
    gChainCommit = 0;
    return 0;
}
