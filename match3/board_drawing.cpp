/*
 * Draws the match-three board in two stages. predraw_level composes the board frame into imgLevel
 * by locking each loaded picture's first frame and blending or pasting it at a cell's place,
 * shifted into frame coordinates. draw_cells and draw_items then paint over it and advance the
 * per-cell and per-item counters as they draw. Item pictures vary with the level's last digit.
 */
#include "match3/board_drawing.h"

#include "app/main_loop.h"
#include "app/trace.h"
#include "match3/board.h"
#include "match3/board_pictures.h"
#include "match3/border_shapes.h"
#include "match3/board_player.h"
#include "match3/game_screen.h"
#include "match3/grumbo.h"
#include "match3/swap_input.h"
#include "platform/degree_math.h"
#include "platform/picture_prefetch.h"
#include "platform/random.h"
#include "platform/render2d.h"

#include <algorithm>

int gMossLeft = 0;

namespace {

// Where the border pieces go in the pre-rendered frame: the offset from the
// cell's top-left corner, for the shapes that are pre-rendered.
struct TBorderOffset {
    int shape, dx, dy;
};
// Every shape from 1 to 20 except 11, 12, 15 and 16. Those four and 21 to 24 are exactly
// is_live_corner's shapes, so border_offset finds none of them and draw_cells paints them instead.
constexpr TBorderOffset kBorderOffsets[] = {
    {1, 0, -18},   {2, 0, 46},  {3, -18, 0},  {4, 46, 0},     {5, -18, -18}, {6, 0, -18},
    {7, 0, 0},     {8, -18, 0}, {9, 46, 0},   {10, -18, 0},   {13, 46, -1},  {14, -18, -1},
    {17, -18, -2}, {18, 0, -2}, {19, 0, -18}, {20, -18, -18},
};

const TBorderOffset* border_offset(int shape) {
    for (const TBorderOffset& o : kBorderOffsets)
        if (o.shape == shape) return &o;
    return nullptr;
}

// The shapes drawn live every frame instead of being pre-rendered.
bool is_live_corner(int shape) {
    switch (shape) {
    case 11:
    case 12:
    case 15:
    case 16:
    case 21:
    case 22:
    case 23:
    case 24:
        return true;
    default:
        return false;
    }
}

void load(TBild& holder, const Text& path, int flags, bool centred) {
    holder.LoadFromDisk(path, flags);
    if (centred) holder.Center();
}

// Frame 0 of a loaded picture, or nothing.
PixelBuffer lock_frame(TBild& holder) {
    // A null result, from an unloaded holder or missing data, makes predraw_level skip the piece
    // and unlock_frame skip the unlock.
    return holder.isLoaded == 1 && holder.data ? lockImageFrame(holder.data, 0) : nullptr;
}

void unlock_frame(TBild& holder, const PixelBuffer& buf) {
    if (buf) unlockImageFrame(holder.data, 0);
}

// Lays src over dst with its top-left corner at (x, y), blending by src's
// alpha (both hold straight, not premultiplied, alpha); cut at dst's edges.
void blend_over(const PixelBuffer& src, const PixelBuffer& dst, int x, int y) {
    for (int sy = std::max(0, -y); sy < src->height && sy + y < dst->height; ++sy)
        for (int sx = std::max(0, -x); sx < src->width && sx + x < dst->width; ++sx) {
            const uint8_t* s = src->pixels + sy * src->pitch + sx * 4;
            uint8_t* d = dst->pixels + (sy + y) * dst->pitch + (sx + x) * 4;
            // Over operator: dst keeps the share of its alpha that src leaves. At sa 255, da is 0
            // and dst takes src's colour; when a is 0 the pixel is left unchanged.
            const int sa = s[3], da = d[3] * (255 - sa) / 255, a = sa + da;
            if (a == 0) continue;
            for (int ch = 0; ch < 3; ++ch)
                d[ch] = static_cast<uint8_t>((s[ch] * sa + d[ch] * da + a / 2) / a);
            d[3] = static_cast<uint8_t>(a);
        }
}

// Frames the open sides and outer corners of the cell in slot c that its
// shape's piece leaves open.
void lay_side_pieces(int c, const PixelBuffer* border, const PixelBuffer& target) {
    const auto inUse = [](int i) { return gCellUsed[i] > 0; };
    const TBorderNeighbours f =
        border_neighbours(c, gCellX[c], gCellY[c], gCellX, gCellY, kCellSlots, inUse);
    int pieces[8];
    const int n = border_side_pieces(f, gCellBorder[c], pieces);
    for (int i = 0; i < n; ++i) {
        const TBorderOffset* o = border_offset(pieces[i]);
        // Subtracting 56 and 98 maps a cell centre into the frame: 24, half the 48-pixel grid
        // step, reaches the cell's top-left, and imgLevel is painted at (32, 74). A cell at (128,
        // 124) lands at (72, 26) plus the offset.
        if (o && border[o->shape])
            blend_over(border[o->shape], target, gCellX[c] + o->dx - 56, gCellY[c] + o->dy - 98);
    }
}

} // namespace

TBild* item_picture(int n) {
    return n >= 1 && n < 30 ? &gImgItem[n] : nullptr;
}

namespace {

// Calls visit (holder, file, flags, centred) for each board picture, in the
// order they are loaded.
template <class Visit> void each_board_picture(Visit visit) {
    // Prefetching and loading walk this one list, so both name the same files.
    visit(gImgM3Top, u"data/match3/m3uiup.png", 0, true);
    visit(gImgM3Menu, u"data/match3/menu.png", 0, true);
    visit(gImgM3MenuHover, u"data/match3/menuhover.png", 0, true);
    for (int n = 1; n <= 11; ++n)
        visit(gImgCellRow[n], u"data/match3/cellrow" + intToText(n) + u".png", -1, false);
    for (int n = 1; n <= 24; ++n)
        visit(gImgBorder[n], u"data/match3/border" + intToText(n) + u".png", -1, false);
    visit(gImgCell, u"data/match3/cell.png", 0, true);
    visit(gImgMoss, u"data/match3/moss.png", 0, true);
    visit(gImgCellMask, u"data/match3/cellmask.png", -1, true);
    visit(gImgCellMark, u"data/match3/cellmark.png", -1, true);
    for (int n = 1; n <= 15; ++n)
        visit(gImgItem[n], u"data/match3/item1-" + intToText(n) + u".png", -1, true);
    // The door uses holder 18; holders 16, 17 and 19 to 29 are not loaded here.
    visit(gImgItem[kindDoor], u"data/match3/item1-18.png", -1, true);
    for (int n = 1; n <= 4; ++n)
        visit(gImgArrow[n], u"data/match3/arrow" + intToText(n) + u".png", -1, true);
    visit(gImgVictory, u"data/texts/victory.png", -1, true);
}

} // namespace

void gamestuff_prefetch_match3() {
    each_board_picture([](TBild&, const Text& file, int, bool) { prefetchPicture(file); });
    TGrumboBonus::prefetchImages();
}

int gamestuff_load_match3() {
    each_board_picture(load);
    gImgVictory.setXY(512, 384);
    gGrumbo.loadImages();
    return 0;
}

// Three passes on one locked target, each laid over the one before: first the blended side pieces,
// then each cell's pasted border piece, then the column strips.
int predraw_level() {
    trace(u"-> predraw_level()");
    imgLevel.Unload();
    imgLevel.data = createBlankImage(960, 620, -1);
    imgLevel.isLoaded = 1;

    PixelBuffer target = lockImageFrame(imgLevel.data, 0);
    PixelBuffer border[25];
    PixelBuffer row[12];
    for (int n = 1; n <= 24; ++n)
        border[n] = lock_frame(gImgBorder[n]);
    for (int n = 1; n <= 11; ++n)
        row[n] = lock_frame(gImgCellRow[n]);

    // Only gCellUsed values 1 to 99 are framed.
    for (int c = 1; c <= kCellSlots; ++c)
        if (gCellUsed[c] >= 1 && gCellUsed[c] <= 99) lay_side_pieces(c, border, target);
    for (int c = 1; c <= kCellSlots; ++c) {
        if (gCellUsed[c] < 1 || gCellUsed[c] > 99 || gCellBorder[c] <= 0) continue;
        const TBorderOffset* o = border_offset(gCellBorder[c]);
        if (!o || !border[o->shape]) continue;
        pastePixelBuffer(border[o->shape], target, gCellX[c] + o->dx - 56, gCellY[c] + o->dy - 98);
    }
    // Strips exist for 1 to 11 cells, so an empty column or a longer one gets none.
    for (int col = 1; col <= 30; ++col) {
        const int n = gColCount[col];
        if (n <= 0 || n > 11 || !row[n]) continue;
        pastePixelBuffer(row[n], target, gColX[col] - 56, gColTop[col] - 98);
    }

    unlockImageFrame(imgLevel.data, 0);
    for (int n = 1; n <= 24; ++n)
        unlock_frame(gImgBorder[n], border[n]);
    for (int n = 1; n <= 11; ++n)
        unlock_frame(gImgCellRow[n], row[n]);
    trace(u"<- predraw_level()");
    return 0;
}

int draw_cells() {
    const float a0 = getDrawAlpha();
    gMossLeft = 0;
    gMossCount = 0;

    // Live corners go first, and imgLevel is painted over them.
    for (int c = 1; c <= kCellSlots; ++c)
        if (gCellUsed[c] > 0 && is_live_corner(gCellBorder[c]))
            gImgBorder[gCellBorder[c]].PaintXY(gCellX[c] - 42, gCellY[c] - 42);

    imgLevel.label = u"Dynamische Imagemap imgLevel";
    imgLevel.PaintXY(32, 74);

    setBlendMode(a0 >= 0.99f ? kBlendSolid : kBlendAlpha);
    for (int c = 1; c <= kCellSlots; ++c) {
        if (gCellMoss[c] != 1 || gCellUsed[c] <= 0) continue;
        gImgMoss.PaintXY(gCellX[c], gCellY[c]);
        // A moss cell whose x equals gMossShine restarts its flash at 18.
        if (gMossShine == gCellX[c]) gCellFlash[c] = 18;
        ++gMossLeft;
        ++gMossCount;
    }
    setBlendMode(kBlendAlpha);

    for (int c = 1; c <= kCellSlots; ++c) {
        if (gCellUsed[c] <= 0) continue;
        if (gCellFlash[c] > 0) {
            --gCellFlash[c];
            setBlendMode(kBlendLight);
            // Brightness follows sin(10° × count): starting from 18, the first frame draws at sin
            // 170° ≈ 0.17, peaks at count 9 and ends at 0.
            setDrawAlpha(a0 * static_cast<float>(sinDeg(10.0 * gCellFlash[c])));
            gImgCell.PaintXY(gCellX[c], gCellY[c]);
            setDrawAlpha(a0);
            setBlendMode(kBlendAlpha);
        }
        if (gCellInChain[c] > 0) {
            // A mark set to 1 fades in at 0.4, 0.6 and 0.8, then stays at 1.0 once the counter
            // holds at 5.
            if (gCellInChain[c] < 5) ++gCellInChain[c];
            setDrawAlpha(a0 * gCellInChain[c] * 0.2f);
            gImgCellMark.PaintXY(gCellX[c], gCellY[c]);
            setDrawAlpha(a0);
        }
    }
    return 0;
}

int draw_items() {
    for (int i = 1; i <= kTableSlots; ++i) {
        const int kind = gItemA[i];
        if (kind < 1 || kind > 998 || i == gSwapFirst || i == gSwapSecond) continue;

        int jx = 0, jy = 0;
        if (gItemJitter[i] > 0) {
            // Counted down first, then scaled to a random offset of up to a fifth of the count: 30
            // gives ±5 pixels, and below 5 there is no offset.
            const int j = --gItemJitter[i];
            const int bound = static_cast<int>(0.2 * j);
            jx = randomInt(-bound, bound);
            jy = randomInt(-bound, bound);
        }
        // A landing shake of 6 lowers the item 5 pixels on the next frame, then one pixel less
        // each frame after.
        if (gItemShake[i] > 0) --gItemShake[i];
        const float px = static_cast<float>(gItemX[i] + jx);
        const float py = static_cast<float>(gItemY[i] + gItemShake[i] + jy);

        if (kind == kindKaefer || kind == kindBomb) {
            setDrawScale(0.25f, 0.25f);
            setDrawRotation(2.0f * gLevelTick);
            gImgLogoGlow.PaintXY(px, py);
            setDrawRotation(0);
            if (kind == kindKaefer) {
                setDrawScale(1, 1);
            } else {
                // Bombs pulse by up to 2% in width and height, with the phase shifted 80 per slot
                // so bombs do not pulse together.
                const double a = 10.0 * gFrameCount + 80.0 * i;
                setDrawScale(static_cast<float>(1 + 0.02 * sinDeg(a)),
                             static_cast<float>(1 + 0.02 * cosDeg(a)));
            }
        }
        // The wobble runs from 1 to 71 and stops at 72, so 10·sin(10° × wobble) swings twice
        // through ±10 and returns to 0.
        if (gItemWobble[i] > 0 && ++gItemWobble[i] >= 72) gItemWobble[i] = 0;
        // Fade-in adds 0.05 of the board alpha per frame and is full after 20 frames; at 20 the
        // alpha is left as it stands.
        if (gItemFade[i] < 20) {
            ++gItemFade[i];
            setDrawAlpha(gItemFade[i] * 0.05f * gBoardAlpha);
        }
        setDrawRotation(static_cast<float>(10.0 * sinDeg(10.0 * gItemWobble[i])));

        const int colour = gItemKaefCol[i];
        if (colour == -1 || colour == 0) {
            if (TBild* pic = item_picture(item_image_for_current_level(kind))) pic->PaintXY(px, py);
        } else if (colour >= 1 && colour <= 4) {
            setDrawScale(0.8f, 0.8f);
            gImgPuItem[colour].PaintXY(px, py + 1);
        }
        setDrawAlpha(gBoardAlpha);
        setDrawRotation(0);
        setDrawScale(1, 1);
    }

    setDrawAlpha(0.75f * gBoardAlpha);
    for (int c = 1; c <= kCellSlots; ++c) {
        if (gCellUsed[c] <= 0) continue;
        const float x = static_cast<float>(gCellX[c]);
        const float y = static_cast<float>(gCellY[c]);
        switch (gCellArrow[c]) {
        case 1:
            gImgArrow[1].PaintXY(x + 24, y);
            break;
        case 2:
            gImgArrow[2].PaintXY(x - 24, y);
            break;
        case 3:
            gImgArrow[3].PaintXY(x, y + 24);
            break;
        case 4:
            gImgArrow[4].PaintXY(x, y - 24);
            break;
        default:
            break;
        }
    }
    setDrawAlpha(gBoardAlpha);
    return 0;
}

int draw_level_intro() {
    const int tick = gLevelTick;
    if (tick >= 150) return 0;
    if (tick >= 51 && tick <= 140) {
        // Ticks 51 to 140 zoom in: tick 51 draws at alpha 0.025 and scale 1.975, tick 90 at alpha
        // 1 and scale 1, clamped there up to 140; ticks 141 to 149 fade out from 0.9 to 0.1.
        float a = (tick - 50) * 0.025f;
        if (a < 0) a = 0;
        if (a > 1) a = 1;
        setDrawScale(2 - a, 2 - a);
        setDrawAlpha(a);
        gImgGameOn.PaintXY(512, 384);
    } else if (tick >= 141) {
        setDrawScale(1, 1);
        setDrawAlpha((150 - tick) * 0.1f);
        gImgGameOn.PaintXY(512, 384);
    }
    setDrawAlpha(1.0f);
    setDrawScale(1, 1);
    return 0;
}

int item_image_for_current_level(int kind) {
    return item_image_for_level(board_player().Level, kind);
}

int item_image_for_level(int level, int kind) {
    // Pictures of kinds 1, 2, 3 and 5 by the level's last digit.
    static constexpr int kByDigit[10][4] = {
        {1, 2, 3, 5},    {1, 2, 3, 5},     {1, 2, 3, 5},    {11, 2, 3, 5},  {11, 12, 3, 5},
        {11, 12, 13, 5}, {11, 12, 13, 15}, {1, 12, 13, 15}, {1, 2, 13, 15}, {1, 2, 3, 15},
    };
    // The second modulo keeps negative levels in 0 to 9, so -3 gives 7.
    const int digit = ((level % 10) + 10) % 10;
    // Level 14 has digit 4, so kinds 1 and 2 draw pictures 11 and 12 while kinds 3 and 5 draw
    // their own; every other kind draws its own number.
    switch (kind) {
    case 1:
        return kByDigit[digit][0];
    case 2:
        return kByDigit[digit][1];
    case 3:
        return kByDigit[digit][2];
    case 5:
        return kByDigit[digit][3];
    default:
        return kind;
    }
}
