/*
 * Swaps two neighbouring items by clicks and finds the lines that result. Match3_InputSwap picks a
 * first colour item and starts a swap when a neighbour of it is clicked. Match3_AnimateSwap slides
 * both offsets six pixels per frame and calls Match3_FindRows on settled frames. At step 48, a
 * full cell apart, Match3_FindRows tests a snapshot with the two kinds exchanged. Lines commit a
 * chain and exchange the kinds on the board; no lines send the pair sliding back. The gSwap
 * globals are the state shared with draw_swap_items.
 */
#include "match3/swap_input.h"

#include "app/input.h"
#include "app/main_loop.h"
#include "app/popups.h"
#include "app/sound.h"
#include "app/trace.h"
#include "match3/board.h"
#include "match3/board_drawing.h"
#include "match3/board_pictures.h"
#include "match3/falling.h"
#include "match3/game_screen.h"
#include "match3/move_search.h"
#include "match3/powerups.h"
#include "platform/degree_math.h"
#include "platform/render2d.h"

#include <utility>

int gSwapFirst = 0;
int gSwapSecond = 0;
int gSwapStep = 0;
int gSwapPhase = 0;
int gSwapDX1 = 0, gSwapDY1 = 0;
int gSwapDX2 = 0, gSwapDY2 = 0;
int gSwapZoom1 = 0, gSwapZoom2 = 0;

namespace {

void drop_selection() {
    gSwapFirst = 0;
    gSwapZoom1 = 0;
}

void start_swap(int i, int d) {
    gSwapSecond = i;
    gSwapZoom2 = 0;
    // The step starts at 6 along with offsets of 6, so both count up together.
    gSwapStep = 6;
    gSwapPhase = 1;
    play_sfx(5, gItemX[gSwapFirst]);
    gSwapDX1 = gSwapDX2 = gSwapDY1 = gSwapDY2 = 0;
    switch (d) {
    case 1:
        // Direction 1 has the partner 48 to the right, so the first item slides right and the
        // partner left.
        gSwapDX1 = 6, gSwapDX2 = -6;
        break;
    case 2:
        gSwapDX1 = -6, gSwapDX2 = 6;
        break;
    case 3:
        gSwapDY1 = 6, gSwapDY2 = -6;
        break;
    case 4:
        gSwapDY1 = -6, gSwapDY2 = 6;
        break;
    default:
        break;
    }
}

// Moves an offset 6 pixels away from 0 (outwards) or towards it.
int step_offset(int v, bool outwards) {
    if (v == 0) return 0;
    const int away = v > 0 ? 6 : -6;
    // 6 outwards gives 12, and -12 inwards gives -6; an axis at 0 never moves.
    return outwards ? v + away : v - away;
}

// A snapshot of the items for the line test.
struct TRowTable {
    int kind[261] = {};
    int x[261] = {};
    int y[261] = {};
    int falling[261] = {};
    int mark[261] = {};
    int top = 0;

    // The resting slot holding `k` at (px, py), or 0.
    int resting_at(int k, int px, int py) const {
        for (int s = 1; s <= top; ++s)
            if (falling[s] == 0 && kind[s] == k && x[s] == px && y[s] == py) return s;
        return 0;
    }

    // An item whose same-kind neighbours rest on both sides along (dx, dy) marks all three; a run
    // of four or more is marked through its overlapping triples.
    void mark_lines(int dx, int dy) {
        for (int i = 1; i <= top; ++i) {
            const int k = kind[i];
            if (k < 1 || k > 998 || k == kindKaefer || k == kindStone || k == kindDoor) continue;
            if (falling[i] != 0) continue;
            const int after = resting_at(k, x[i] + dx, y[i] + dy);
            const int before = resting_at(k, x[i] - dx, y[i] - dy);
            if (after == 0 || before == 0) continue;
            mark[i] = mark[after] = mark[before] = 1;
        }
    }
};

void draw_swap_item(int slot, int& zoom, int dx, int dy, float a, bool partner) {
    if (gSwapPhase == 0 || gSwapPhase == 1) {
        // Zoom rises to 10 (scale 1.2) while an item is picked or sliding out, and falls on the
        // way back.
        if (zoom < 10) ++zoom;
    } else if (gSwapPhase == 2) {
        if (zoom > 0) --zoom;
    }
    const float s = 1 + 0.02f * zoom;
    setDrawScale(s, s);
    int n = item_image_for_current_level(gItemA[slot]);
    // A kind without a picture for the level falls back to picture 1.
    if (n == 0) {
        n = 1;
        if (partner) trace(u"TESTTRIGGER gt3partner2!");
    }
    TBild* pic = item_picture(n);
    if (!pic) return;
    const float x = static_cast<float>(gItemX[slot] + dx);
    const float y = static_cast<float>(gItemY[slot] + dy);
    pic->PaintXY(x, y);
    setBlendMode(kBlendLight);
    // Light overlay at 0.2 to 0.6 of a, one cycle every 36 frames.
    setDrawAlpha(a * static_cast<float>(0.4 + 0.2 * sinDeg(10.0 * gFrameCount)));
    pic->PaintXY(x, y);
    setBlendMode(kBlendAlpha);
    setDrawAlpha(a);
}

} // namespace

bool item_under_cursor(int i) {
    return imagesOverlap(gImgCellMask.data, static_cast<float>(gItemX[i]),
                         static_cast<float>(gItemY[i]), 0, gImgColl.data,
                         static_cast<float>(gMouseX), static_cast<float>(gMouseY), 0) &&
           gLevelTick > 150;
}

int neighbour_direction(int f, int n) {
    const int dx = gItemX[n] - gItemX[f];
    const int dy = gItemY[n] - gItemY[f];
    // 1 right, 2 left, 3 below, 4 above; diagonal or distant slots and the item itself give 0.
    if (dy == 0 && dx == 48) return 1;
    if (dy == 0 && dx == -48) return 2;
    if (dx == 0 && dy == 48) return 3;
    if (dx == 0 && dy == -48) return 4;
    return 0;
}

void commit_bomb_alone(int b) {
    // A count of 3 passes Match3_ResolveSelection's more-than-two test, while only entry 3 names
    // the bomb.
    gChainCount = 3;
    gChainItems[3] = b;
    gCellInChain[gItemCell[b]] = 1;
    gItemSelected[b] = 1;
    gChainCommit = 1;
}

int Match3_InputSwap() {
    gChainCommit = 0;
    // No input while a swap slides, since gSwapStep is nonzero from start_swap until the swap
    // ends.
    if (gBoardSettled != 1 || gLevelDone != 0 || gPuBusy != 0 || gRunPopup != 0 || gPuWave != 0 ||
        gSwapStep != 0)
        return 0;

    const int top = gItemTop;
    for (int i = 1; i <= top && i <= kTableSlots; ++i) {
        const int kind = gItemA[i];
        if (!isColourKind(kind) && kind != kindBomb) continue;
        if (!item_under_cursor(i)) continue;
        // Hovered items flash whether or not the button is down.
        gCellFlash[gItemCell[i]] = 9;
        if (gMouseDown1 != 1) continue;
        gIdleFrames = 0;

        if (isColourKind(kind) || gSwapFirst != 0) {
            if (gSwapFirst == 0) {
                gSwapFirst = i;
                gSwapZoom1 = 0;
            } else {
                const int d = neighbour_direction(gSwapFirst, i);
                if (d > 0 && kind == kindBomb) {
                    commit_bomb_alone(i);
                    drop_selection();
                } else if (d > 0) {
                    start_swap(i, d);
                } else if (i != gSwapFirst) {
                    drop_selection();
                } else if (gMouseDown1Frames == 1) {
                    drop_selection();
                }
            }
        }
        // This also runs after a pick was dropped in the same pass, so a bomb clicked away from
        // the pick is still committed.
        if (kind == kindBomb && gSwapFirst == 0) commit_bomb_alone(i);
    }
    return 0;
}

int Match3_AnimateSwap() {
    if (gSwapStep > 0) {
        if (gSwapPhase == 1) {
            // After seven frames, step 48 and offsets of 48 put each item on its partner's cell.
            gSwapStep += 6;
            gSwapDX1 = step_offset(gSwapDX1, true);
            gSwapDY1 = step_offset(gSwapDY1, true);
            gSwapDX2 = step_offset(gSwapDX2, true);
            gSwapDY2 = step_offset(gSwapDY2, true);
        } else if (gSwapPhase == 2) {
            gSwapStep += 6;
            gSwapDX1 = step_offset(gSwapDX1, false);
            gSwapDY1 = step_offset(gSwapDY1, false);
            gSwapDX2 = step_offset(gSwapDX2, false);
            gSwapDY2 = step_offset(gSwapDY2, false);
            // Phase 2 takes eight more frames, and at step 96 the offsets are back to 0.
            if (gSwapStep >= 96) {
                gSwapStep = 0;
                gSwapPhase = 0;
                gSwapFirst = 0;
                gSwapSecond = 0;
            }
        }
    }
    // This runs on every settled frame, so lines left by falling items are found too.
    if (gBoardSettled == 1 && gLevelTick > 150 && gLevelDone < 30) Match3_FindRows();
    return 0;
}

namespace {

// Both swapping items are still colours side by side: neither has been
// taken off the board, or turned into something else, while they moved.
bool swap_pair_intact() {
    return isColourKind(gItemA[gSwapFirst]) && isColourKind(gItemA[gSwapSecond]) &&
           neighbour_direction(gSwapFirst, gSwapSecond) > 0;
}

void end_swap() {
    gSwapStep = gSwapPhase = 0;
    gSwapDX1 = gSwapDX2 = gSwapDY1 = gSwapDY2 = 0;
    gSwapFirst = gSwapSecond = 0;
}

} // namespace

int Match3_FindRows() {
    // A swap whose pair broke up on the way ends without an exchange: the
    // kinds of a slot that went would bring its item back and take its
    // partner's away.
    if (gSwapStep == 48 && !swap_pair_intact()) end_swap();
    static TRowTable t;
    // The table is static, so it is zeroed on each call.
    t = TRowTable{};
    t.top = gItemTop < kTableSlots ? gItemTop : kTableSlots;
    for (int s = 1; s <= t.top; ++s) {
        t.kind[s] = gItemA[s];
        t.x[s] = gItemX[s];
        t.y[s] = gItemY[s];
        t.falling[s] = gItemFalling[s];
    }
    const bool atSwap = gSwapStep == 48;
    // Only the snapshot exchanges the kinds here; the board keeps its own until lines are found.
    if (atSwap) std::swap(t.kind[gSwapFirst], t.kind[gSwapSecond]);

    t.mark_lines(0, 48);
    t.mark_lines(48, 0);

    bool any = false;
    for (int s = 1; s <= t.top; ++s)
        any |= t.mark[s] != 0;

    if (any) {
        gChainCount = 0;
        for (int s = 1; s <= t.top; ++s) {
            if (t.mark[s] == 0) continue;
            ++gChainCount;
            // Chain entries follow slot order, starting at entry 1.
            gChainItems[gChainCount] = s;
            gCellInChain[gItemCell[s]] = 1;
            gItemSelected[s] = 1;
        }
        gChainCommit = 1;
        if (atSwap) {
            // The kinds are exchanged and the offsets zeroed in the same frame, so each item now
            // shows in its partner's cell.
            std::swap(gItemA[gSwapFirst], gItemA[gSwapSecond]);
            end_swap();
        }
    } else if (atSwap) {
        // No line: phase 2 slides the pair back.
        gSwapPhase = 2;
        play_sfx(7, gItemX[gSwapFirst]);
        play_sfx(6, gItemX[gSwapFirst]);
    }
    return 0;
}

int draw_swap_items() {
    const float a = getDrawAlpha();
    // Kinds 100 and up are not drawn as swapping items.
    if (gSwapFirst != 0 && gItemA[gSwapFirst] < 100)
        draw_swap_item(gSwapFirst, gSwapZoom1, gSwapDX1, gSwapDY1, a, false);
    if (gSwapSecond != 0 && gItemA[gSwapSecond] < 100)
        draw_swap_item(gSwapSecond, gSwapZoom2, gSwapDX2, gSwapDY2, a, true);
    setDrawScale(1, 1);
    return 0;
}
