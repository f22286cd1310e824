#include "match3/item_kinds.h"

#include "app/main_loop.h"
#include "match3/board.h"
#include "match3/board_player.h"
#include "platform/random.h"

namespace {

// A board of the game's own making is free of rows after a few sweeps; one
// that still has rows after this many is left as it is.
constexpr int kMaxStartRowSweeps = 100;

// Whether some item slot holds `kind` with its centre at (x, y).
bool kind_at(int kind, int x, int y) {
    for (int k = 1; k <= kTableSlots; ++k)
        if (gItemA[k] == kind && gItemX[k] == x && gItemY[k] == y) return true;
    return false;
}

bool takes_part_in_lines(int kind) {
    return kind >= 1 && kind <= 998 && kind != kindKaefer && kind != kindStone && kind != kindDoor;
}

// One pass over the items with the neighbours at (x ± dx, y ± dy).
bool reroll_pass(int dx, int dy) {
    bool changed = false;
    const int top = gItemTop;
    for (int i = 1; i <= top && i <= kTableSlots; ++i) {
        const int k = gItemA[i];
        if (!takes_part_in_lines(k)) continue;
        if (kind_at(k, gItemX[i] + dx, gItemY[i] + dy) &&
            kind_at(k, gItemX[i] - dx, gItemY[i] - dy)) {
            gItemA[i] = Match3_RandomItemKind();
            changed = true;
        }
    }
    return changed;
}

} // namespace

int Match3_RandomItemKind() {
    bool allowed[31] = {}; // draws run from 1 to 30
    for (int c = 1; c <= 5; ++c)
        allowed[c] = true;
    const int p = gFrameCount / 100;
    if (p % 2 != 0) allowed[1] = false;
    if (p % 2 == 0) allowed[2] = false;
    const int level = board_player().Level;
    if (level == 1) {
        allowed[1] = allowed[2] = allowed[3] = allowed[5] = true;
        allowed[4] = false;
    }
    int kind = 0;
    do {
        kind = randomInt(1, 30);
    } while (!allowed[kind]);
    if (level > 2 && randomInt(1, 300) == 2) kind = kindBomb;
    return kind;
}

int Match3_RemoveStartRows() {
    bool changed = true;
    for (int sweep = 1; changed && sweep <= kMaxStartRowSweeps; ++sweep) {
        const bool vertical = reroll_pass(0, 48);
        const bool horizontal = reroll_pass(48, 0);
        changed = vertical || horizontal;
    }
    return 0;
}
