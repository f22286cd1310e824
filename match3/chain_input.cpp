/*
 * Turns mouse input into a selection of board items for the two input modes and flags when that
 * selection should be committed. Both modes act only while board_input_open holds, and they scan
 * item slots 1 to scan_top. They share the chain list gChainItems with gChainCount, gChainLast and
 * gChainKind, the per-item gItemSelected, and the per-cell gCellInChain, gCellArrow and gCellFlash
 * marks. Chain mode grows or cuts the list frame by frame while the button is held and sets
 * gChainCommit once the button is up. Group mode selects and commits on the first frame of a
 * press.
 */
#include "match3/chain_input.h"

#include "app/input.h"
#include "app/popups.h"
#include "app/sound.h"
#include "match3/board.h"
#include "match3/falling.h"
#include "match3/game_screen.h"
#include "match3/move_search.h"
#include "match3/powerups.h"
#include "match3/swap_input.h"

namespace {

// Passes of the group growth; connected items beyond their reach stay out.
constexpr int kGroupPasses = 7;

bool board_input_open() {
    // Input opens only when the board has settled and the level, power-up, popup and wave flags
    // are all clear.
    return gBoardSettled == 1 && gLevelDone == 0 && gPuBusy == 0 && gRunPopup == 0 && gPuWave == 0;
}

// Items the player can point at: everything on the board but beetles,
// blockers and floor markers.
bool pointable(int kind) {
    // Kinds above 998 are left out, along with 0 and negatives.
    return kind >= 1 && kind <= 998 && kind != kindKaefer && kind != kindStone && kind != kindDoor;
}

int scan_top() {
    // Caps the scan at kTableSlots whatever gItemTop holds.
    return gItemTop < kTableSlots ? gItemTop : kTableSlots;
}

void append_to_selection(int i) {
    // The list is 1-based: the first item lands in gChainItems[1], and gChainCount is the index of
    // the last entry.
    ++gChainCount;
    gChainItems[gChainCount] = i;
    gCellInChain[gItemCell[i]] = 1;
    gItemSelected[i] = 1;
}

void join_chain(int i, int d) {
    // Only the first plain item fixes the chain's kind, so a chain begun with jokers or bombs
    // accepts any kind until then.
    if (gChainKind == 0 && gItemA[i] != kindBomb && gItemA[i] != kindJoker) gChainKind = gItemA[i];
    // d is recorded in the cell of the previous end. The first item arrives with d 99, so it
    // records none.
    if (d < 7) gCellArrow[gItemCell[gChainLast]] = d;
    gChainLast = i;
    append_to_selection(i);
    play_sfx(4, gItemX[i]);
}

// Cuts the chain back so that item i is its open end.
void cut_chain_at(int i) {
    play_sfx(3, gItemX[i]);
    int n = 0;
    // Takes the last position holding i. If i is not in the list, the sound has still played but
    // nothing is cut.
    for (int p = 1; p <= kTableSlots; ++p)
        if (gChainItems[p] == i) n = p;
    if (n == 0) return;
    // Everything after position n is unselected and its cell marks are cleared, up to the end of
    // the table and not just to gChainCount.
    for (int p = n + 1; p <= kTableSlots; ++p) {
        const int s = gChainItems[p];
        gItemSelected[s] = 0;
        gCellArrow[gItemCell[s]] = 0;
        gCellInChain[gItemCell[s]] = 0;
        gChainItems[p] = 0;
    }
    gChainCount = n;
    gChainLast = gChainItems[n];
    // The new open end carries no outgoing arrow.
    gCellArrow[gItemCell[gChainLast]] = 0;
}

void chain_item(int i) {
    if (!item_under_cursor(i)) return;
    // Hovering alone flashes the cell, whether the button is held or not.
    gCellFlash[gItemCell[i]] = 9;
    if (gMouseDown1 != 1) return;
    const int kind = gItemA[i];
    // A bomb pressed before any chain is started is committed on its own at once.
    if (kind == kindBomb && gChainCount == 0) {
        commit_bomb_alone(i);
        return;
    }
    gIdleFrames = 0;
    // With no chain yet, d is 99, so the first pointable item always passes the d > 0 test.
    const int d = gChainLast == 0 ? 99 : neighbour_direction(gChainLast, i);
    // A new cell joins only as a neighbour of the end and with a matching kind. Touching a cell
    // already in the chain cuts back to it, except the end itself, which does nothing.
    if (gCellInChain[gItemCell[i]] == 0) {
        if (d > 0 &&
            (gChainKind == 0 || kind == gChainKind || kind == kindBomb || kind == kindJoker))
            join_chain(i, d);
    } else if (i != gChainLast) {
        cut_chain_at(i);
    }
}

void grow_group() {
    const int top = scan_top();
    // The k loop runs in slot order, so an item appended during a pass is grown from in the same
    // pass when its slot comes later. Reach can therefore exceed seven steps when the slot order
    // runs along the group.
    for (int pass = 0; pass < kGroupPasses; ++pass)
        for (int k = 1; k <= top; ++k) {
            if (gItemSelected[k] != 1 || gItemA[k] <= 0) continue;
            for (int l = 1; l <= top; ++l)
                if (gItemA[l] == gItemA[k] && gItemSelected[l] == 0 &&
                    neighbour_direction(k, l) > 0)
                    append_to_selection(l);
        }
}

} // namespace

int Match3_InputChain() {
    // Cleared on every call, so callers see 1 only on a frame this call set it.
    gChainCommit = 0;
    if (board_input_open()) {
        const int top = scan_top();
        for (int i = 1; i <= top; ++i)
            if (pointable(gItemA[i])) chain_item(i);
    }
    // Any frame with the button up sets the commit flag, even with an empty chain or closed input.
    if (gMouseDown1 == 0) gChainCommit = 1;
    return 0;
}

int Match3_InputGroup() {
    gChainCommit = 0;
    if (!board_input_open()) return 0;
    const int top = scan_top();
    for (int i = 1; i <= top; ++i) {
        if (!pointable(gItemA[i]) || !item_under_cursor(i)) continue;
        gCellFlash[gItemCell[i]] = 9;
        // A gMouseDown1Frames of 1 limits selection to the first frame of a press, so holding the
        // button does not reselect.
        if (gMouseDown1 != 1 || gMouseDown1Frames != 1) continue;
        gIdleFrames = 0;
        if (gItemA[i] == kindBomb) {
            commit_bomb_alone(i);
        } else {
            append_to_selection(i);
            grow_group();
        }
        // Set inside the loop, so a commit needs a pressed, pointable item under the cursor.
        gChainCommit = 1;
    }
    return 0;
}
