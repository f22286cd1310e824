#include "match3/bombs.h"

#include "app/main_loop.h"
#include "app/sound.h"
#include "match3/board.h"
#include "match3/board_player.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/headbar.h"
#include "match3/item_kinds.h"
#include "match3/move_search.h"
#include "platform/degree_math.h"
#include "platform/random.h"

#include <cmath>

int gDoorOpened = 0;

namespace {

// Items nearer than this to a bomb are caught by its blast.
constexpr int kBlastReach = 110;

bool is_blocker(int kind) {
    return kind == kindStone || kind == kindDoor;
}

// Ten shards make a full ring; m of them fly out from (x, y).
void shard_ring(int x, int y, int kind, int m) {
    for (int s = 1; s <= m; ++s) {
        const double vy = sinDeg(36.0 * s) * randomInt(1, 7);
        const double vx = cosDeg(36.0 * s) * randomInt(1, 7);
        spawnParticle(static_cast<float>(x), static_cast<float>(y), kind, static_cast<float>(vx),
                      static_cast<float>(vy));
    }
}

bool on_cell(int c) {
    return c >= 0 && c <= kCellSlots;
}

// Blocker k leaves its cell: the cell's stone and door flags go, and every
// cell it covered gets a new item dropping in from above, but for the `kept`
// cells its own item goes on filling.
void give_back_cells(int k, int kept) {
    const int c = gItemCell[k];
    if (on_cell(c)) {
        gCellStone[c] = 0;
        gCellDoor[c] = 0;
    }
    for (int n = kept; n < gItemHeight[k]; ++n)
        Match3_AddItem(gItemX[k], -20, Match3_RandomItemKind());
}

// How long an item at distance d from a blast shakes, 0 to 30.
int blast_jitter(int d) {
    // The factor is the single-precision 0.05, a hair above it, so exact
    // multiples fall just below a whole number.
    const double j = 30.0 - static_cast<double>(0.05f) * d;
    const int t = static_cast<int>(j);
    return t < 0 ? 0 : t > 30 ? 30 : t;
}

// Takes item i off the board as a blast does: a replacement, its flight or
// fade, 30 points and the vanish effect.
void blast_remove(int i) {
    TSpieler& p = board_player();
    const int t = gItemA[i];
    const int xi = gItemX[i], yi = gItemY[i];
    const float fx = static_cast<float>(xi), fy = static_cast<float>(yi);
    Match3_AddItem(xi, -20, Match3_RandomItemKind());
    if (p.getItemsLeftToDestroy(p.Level, t) > 0)
        spawnParticle(fx, fy, 95700 + t, 0, 0);
    else
        spawnParticle(fx, fy, 95800 + t, 0, -15);
    addLevelPoints(xi - 5, yi - 7, 30);
    spawnParticle(fx, fy, 10000 + t, 0, 0);
    p.anzItems += 1;
    gCellItem[gItemCell[i]] = 0;
    gItemCell[i] = 0;
    gItemA[i] = 0;
}

} // namespace

void spawn_sparks(float x, float y, int n) {
    for (int s = 0; s < n; ++s) {
        const int vy = randomInt(-7, 7);
        const int vx = randomInt(-7, 7);
        spawnParticle(x, y, 109, static_cast<float>(vx), static_cast<float>(vy));
    }
}

int Match3_ExplodeBomb(int n) {
    if (n < 1 || n > kTableSlots || gItemA[n] != kindBomb) return 0;
    const int x = gItemX[n], y = gItemY[n];
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);

    gRescueBombPlaced = 0;
    gItemExploded[n] = 1;
    play_sfx(14, x);
    spawnParticle(fx, fy, 2000, 0, 0);

    spawn_sparks(fx, fy, gFps >= 35 ? 30 : gFps / 3);

    const int top = gItemTop < kTableSlots ? gItemTop : kTableSlots;
    for (int i = 1; i <= top; ++i) {
        const int kind = gItemA[i];
        if (gItemExploded[i] != 0 || kind < 1 || kind > 998 || kind == kindKaefer) continue;
        if (i == n || gItemSelected[i] != 0 || gItemX[i] <= 30 || gItemY[i] <= 60) continue;

        const double dx = gItemX[i] - x, dy = gItemY[i] - y;
        const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
        if (!is_blocker(kind)) gItemJitter[i] = blast_jitter(d);
        if (d >= kBlastReach) continue;

        Match3_RemoveMossAtItem(i);
        Match3_ExplodeBomb(i);
        gDoorOpened = 0;
        if (is_blocker(gItemA[i])) Match3_HitBlocker(i);
        if (gDoorOpened == 1 || gItemA[i] == 0) continue;
        blast_remove(i);
    }
    return 0;
}

int Match3_ReleaseBlocker(int k) {
    if (k < 1 || k > kTableSlots || !is_blocker(gItemA[k])) return 0;
    give_back_cells(k, 1);
    return 0;
}

int Match3_HitBlocker(int k) {
    gDoorOpened = 0;
    if (k < 1 || k > kTableSlots) return gDoorOpened;
    TSpieler& p = board_player();
    const int x = gItemX[k], y = gItemY[k];
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const int c = gItemCell[k];

    if (gCellStone[c] == 1) {
        gSndStoneX = x;
        spawnParticle(fx, fy, 307, 0, 0);
        shard_ring(x, y, 1007, 20);
        give_back_cells(k, 0);
        spawnParticle(fx, fy, 10000 + gItemA[k], 0, 0);
        addLevelPoints(x - 5, y - 7, 500);
        gCellItem[c] = 0;
        gItemCell[k] = 0;
        gItemA[k] = 0;
        p.anzItems += 1;
    }

    if (gCellDoor[gItemCell[k]] == 1) {
        gSndDoorX = x;
        gDoorOpened = 1;
        spawnParticle(fx, fy, 306, 0, 0);
        shard_ring(x, y, 1006, 20);
        Match3_ReleaseBlocker(k);
        spawnParticle(fx, fy, 10000 + gItemA[k], 0, 0);
        addLevelPoints(x - 5, y - 7, 500);
        const int r = randomInt(1, 2);
        gItemA[k] = (r == 1 || p.Level > 81) ? kindBomb : kindJoker;
        p.anzItems += 1;
    }
    return gDoorOpened;
}

namespace {

void remove_moss(int c, int x, int y) {
    if (c < 0 || c > kCellSlots || gCellMoss[c] != 1) return;
    gSndMossX = x;
    board_player().anzMoss += 1;
    spawnParticle(static_cast<float>(x), static_cast<float>(y), 302, 0, 0);
    const int m = gFps >= 35 ? gFps / 4 : gFps / 7;
    shard_ring(x, y, 1002, m);
    gCellMoss[c] = 0;
}

} // namespace

int Match3_RemoveMossAtItem(int i) {
    if (i < 0 || i > kTableSlots) return 0;
    remove_moss(gItemCell[i], gItemX[i], gItemY[i]);
    return 0;
}

int Match3_RemoveMossAtCell(int c) {
    if (c < 0 || c > kCellSlots) return 0;
    remove_moss(c, gCellX[c], gCellY[c]);
    return 0;
}
