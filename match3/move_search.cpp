#include "match3/move_search.h"

#include "app/input.h"
#include "app/popups.h"
#include "app/sound.h"
#include "match3/board.h"
#include "match3/bombs.h"
#include "match3/effects.h"
#include "match3/falling.h"
#include "match3/game_screen.h"
#include "match3/powerups.h"
#include "match3/swap_input.h"
#include "platform/random.h"

#include <utility>

int gHintA = 0;
int gHintB = 0;
int gHintC = 0;
int gIdleFrames = 0;
int gRescueBombPlaced = 0;

namespace {

// Idle frames before a hint is shown, and before a rescue bomb is placed.
constexpr int kHintIdle = 400;
constexpr int kRescueIdle = 100;
// Passes of the hint wobble over the hinted item's connected group.
constexpr int kWobblePasses = 7;

int scan_top() {
    return gItemTop < kTableSlots ? gItemTop : kTableSlots;
}

bool search_frame() {
    return gLevelTick % 150 == 1 && gLevelDone == 0 && gPuBusy == 0 && gRunPopup == 0 &&
           gPauseState == -1 && gBoardSettled == 1;
}

bool on_board(int kind) {
    return kind >= 1 && kind <= 998;
}

// Kinds that can make a chain or group move.
bool chain_kind(int kind) {
    return on_board(kind) && kind != kindKaefer && kind != kindStone && kind != kindDoor;
}

// Kinds that the swap search moves: the colours, the only kinds that the
// swap input exchanges.
bool swap_kind(int kind) {
    return isColourKind(kind);
}

// A plain colour item, one that a rescue bomb may replace.
bool rescue_kind(int kind) {
    return on_board(kind) && kind != kindKaefer && kind != kindStone && kind != kindBomb &&
           kind != kindJoker && kind != kindDoor;
}

void find_chain_group_move() {
    const int top = scan_top();
    for (int i = 1; i <= top; ++i) {
        if (!chain_kind(gItemA[i])) continue;
        int a = 0;
        for (int j = 1; j <= top; ++j) {
            if (gItemA[j] != gItemA[i] || neighbour_direction(i, j) == 0) continue;
            if (a == 0) {
                a = j;
            } else if (j != a) {
                gHintA = i;
                gHintB = j;
                gHintC = a;
            }
        }
    }
}

void wobble_hinted_group() {
    gItemWobble[gHintA] = 1;
    gItemWobble[gHintB] = 1;
    gItemWobble[gHintC] = 1;
    const int top = scan_top();
    for (int pass = 0; pass < kWobblePasses; ++pass)
        for (int j = 1; j <= top; ++j) {
            if (gItemWobble[j] <= 0 || gItemA[j] <= 0) continue;
            for (int k = 1; k <= top; ++k)
                if (gItemA[k] == gItemA[j] && neighbour_direction(j, k) > 0) gItemWobble[k] = 1;
        }
}

// The board as the swap search sees it, with two kinds exchanged.
struct TSwapTable {
    int kind[261] = {};
    int x[261] = {};
    int y[261] = {};
    int top = 0;

    void copy_board() {
        top = scan_top();
        for (int s = 1; s <= top; ++s) {
            kind[s] = gItemA[s];
            x[s] = gItemX[s];
            y[s] = gItemY[s];
        }
    }
    bool holds(int k, int px, int py) const {
        for (int s = 1; s <= top; ++s)
            if (kind[s] == k && x[s] == px && y[s] == py) return true;
        return false;
    }
    // The lowest slot the swap search moves lying at (px, py), or 0.
    int movable_at(int px, int py) const {
        for (int s = 1; s <= top; ++s)
            if (swap_kind(kind[s]) && x[s] == px && y[s] == py) return s;
        return 0;
    }
};

// Where the partner of j lies in direction dir: left, right, above, below.
constexpr int kPartnerDX[5] = {0, -48, 48, 0, 0};
constexpr int kPartnerDY[5] = {0, 0, 0, -48, 48};

int find_swap_move() {
    static TSwapTable t;
    for (int dir = 1; dir <= 4; ++dir) {
        const int top = scan_top();
        for (int j = 1; j <= top && gHintA == 0; ++j) {
            if (!swap_kind(gItemA[j])) continue;
            t.copy_board();
            const int jx = t.x[j], jy = t.y[j];
            const int b = t.movable_at(jx + kPartnerDX[dir], jy + kPartnerDY[dir]);
            if (b == 0) continue;
            std::swap(t.kind[j], t.kind[b]);
            const int k = t.kind[j];
            const bool vertical =
                t.holds(k, jx, jy + 48) && (t.holds(k, jx, jy - 48) || t.holds(k, jx, jy + 96));
            const bool horizontal =
                t.holds(k, jx + 48, jy) && (t.holds(k, jx - 48, jy) || t.holds(k, jx + 96, jy));
            if (vertical || horizontal) {
                gHintA = b;
                gHintB = j;
                return dir;
            }
        }
    }
    return 0;
}

bool hint_due() {
    return gHintA > 0 && gIdleFrames > kHintIdle && gPuWave == 0 && search_frame();
}

// Turns a random colour item into a bomb when the board has no move left.
void place_rescue_bomb() {
    if (gRescueBombPlaced != 0 || gHintA != 0 || gIdleFrames <= kRescueIdle || !search_frame())
        return;
    int found = 0, pick = 0;
    for (pick = 1; pick <= 261; ++pick) {
        const int i = randomInt(1, gItemTop);
        if (i >= 1 && i <= kTableSlots && rescue_kind(gItemA[i])) {
            found = i;
            break;
        }
    }
    if (found == 0 || pick > 259) return;
    const float x = static_cast<float>(gItemX[found]), y = static_cast<float>(gItemY[found]);
    gItemA[found] = kindBomb;
    play_sfx(15, gItemX[found]);
    gRescueBombPlaced = 1;
    spawn_sparks(x, y, 50);
    spawnParticle(x, y, 309, 0, 0);
}

} // namespace

int Match3_CheckMovesChainGroup() {
    gHintA = 0;
    if (search_frame()) find_chain_group_move();
    ++gIdleFrames;
    if (hint_due()) {
        gIdleFrames = 0;
        wobble_hinted_group();
        play_sfx(8, gItemX[gHintA]);
    }
    place_rescue_bomb();
    return 0;
}

int Match3_CheckMovesSwap() {
    gHintA = 0;
    const int dir = search_frame() ? find_swap_move() : 0;
    ++gIdleFrames;
    if (hint_due()) {
        gIdleFrames = 0;
        gItemWobble[gHintA] = 1;
        if (gItemCell[gHintA] > 0) gCellArrow[gItemCell[gHintA]] = dir;
        gItemWobble[gHintB] = 1;
        play_sfx(8, gItemX[gHintA]);
    }
    place_rescue_bomb();
    return 0;
}
