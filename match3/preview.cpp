/*
 * Builds a small picture model of every level's board and draws it at half size. Loading runs five
 * steps per level in a fixed order. It clears the tables, reads the level's codes into cells and
 * column strips, and gives each cell a border shape from its neighbours. It then places one random
 * item on every item-holding cell and turns the items on beetle and stone cells into beetles and
 * stones. Each step reads what the earlier ones wrote. Drawing reads only the tables: borders
 * first, then strips and moss, then items.
 */
#include "match3/preview.h"

#include "app/main_loop.h"
#include "app/trace.h"
#include "match3/board.h"
#include "match3/board_drawing.h"
#include "match3/board_pictures.h"
#include "match3/border_shapes.h"
#include "match3/level_loader.h"
#include "platform/random.h"
#include "platform/render2d.h"

#include <algorithm>
#include <utility>
#include <vector>

int gPrevCellCode[kPreviewLevels][kPreviewSlots];
int gPrevCellX[kPreviewLevels][kPreviewSlots];
int gPrevCellY[kPreviewLevels][kPreviewSlots];
int gPrevCellMoss[kPreviewLevels][kPreviewSlots];
int gPrevCellBeetle[kPreviewLevels][kPreviewSlots];
int gPrevCellStone[kPreviewLevels][kPreviewSlots];
int gPrevCellDoor[kPreviewLevels][kPreviewSlots];
int gPrevCellBorder[kPreviewLevels][kPreviewSlots];
int gPrevItemX[kPreviewLevels][kPreviewSlots];
int gPrevItemY[kPreviewLevels][kPreviewSlots];
int gPrevItemA[kPreviewLevels][kPreviewSlots];
int gPrevItemKaefCol[kPreviewLevels][kPreviewSlots];
int gPrevColCount[kPreviewLevels][kPreviewColumns];
int gPrevColX[kPreviewLevels][kPreviewColumns];
int gPrevColTop[kPreviewLevels][kPreviewColumns];

namespace {

constexpr int kLevels = 100;
// The level file's places, 20 per row.
constexpr int kPlaces = 260;
constexpr int kColumns = 30;
// Codes from 99 on make no board cell; from 100 on they leave the column strip.
constexpr int kLastItemCode = 98;
constexpr int kFirstStripless = 100;
constexpr int kMossCode = 4;
constexpr int kBeetleCode = 3;
constexpr int kStoneCode = 5;
// The stone's scan reaches this item slot at most.
constexpr int kStoneScanEnd = 199;

void clear_level(int level) {
    // Only codes and kinds are cleared: a slot counts as free by a 0 there, and the other fields
    // are overwritten whenever a slot is taken.
    for (int s = 1; s <= kTableSlots; ++s) {
        gPrevCellCode[level][s] = 0;
        gPrevItemA[level][s] = 0;
    }
    for (int c = 1; c <= kColumns; ++c) {
        gPrevColCount[level][c] = 0;
        gPrevColX[level][c] = 0;
        // 1000 lies below every cell, so the first cell of a column always replaces it as the top.
        gPrevColTop[level][c] = 1000;
    }
}

void add_cells(int level) {
    for (int i = 1; i <= kPlaces; ++i) {
        const int d = gLevelData[i];
        if (d <= 0) continue;
        // Place i maps to column (i-1)%20+1 and row (i-1)/20+1 on a 48-pixel grid: place 21 gives
        // column 1, row 2, point (48, 96).
        const int col = (i - 1) % 20 + 1;
        const int x = 48 * col;
        const int y = 48 * ((i - 1) / 20 + 1);
        // Places in the first row or column (x or y of 48) make no cell, yet they still count
        // toward their column's strip below.
        if (x > 50 && y > 50)
            Match3_AddPreviewCell(level, x, y, d, d == kMossCode, d == kBeetleCode, d == kStoneCode,
                                  0);
        // A column with code-1 cells at y 96 and 144 ends with count 2 and top 96.
        if (d < kFirstStripless) {
            gPrevColCount[level][col] += 1;
            gPrevColX[level][col] = x;
            if (y < gPrevColTop[level][col]) gPrevColTop[level][col] = y;
        }
    }
}

// The neighbour flags of every cell from the sorted centres of the cells in
// use: the same flags as border_neighbours gives by walking every slot (a
// place 48 away is never the cell itself), at a fraction of its cost for
// the hundred levels of the loading screen's step.
void compute_borders(int level) {
    const int* codes = gPrevCellCode[level];
    const int* xs = gPrevCellX[level];
    const int* ys = gPrevCellY[level];
    std::vector<std::pair<int, int>> used;
    for (int c = 1; c <= kCellSlots; ++c)
        if (codes[c] > 0) used.emplace_back(xs[c], ys[c]);
    // Sorting lets each of the eight neighbour tests below be a binary search.
    std::sort(used.begin(), used.end());
    for (int c = 1; c <= kCellSlots; ++c) {
        if (codes[c] <= 0) continue;
        const auto at = [&](int dx, int dy) {
            return std::binary_search(used.begin(), used.end(),
                                      std::pair<int, int>(xs[c] + dx, ys[c] + dy));
        };
        TBorderNeighbours f;
        f.N = at(0, -48), f.S = at(0, 48), f.W = at(-48, 0), f.E = at(48, 0);
        f.NW = at(-48, -48), f.NE = at(48, -48), f.SW = at(-48, 48), f.SE = at(48, 48);
        const int shape = border_shape(f);
        // A shape of 0 leaves the 0 that Match3_AddPreviewCell wrote.
        if (shape > 0) gPrevCellBorder[level][c] = shape;
    }
}

bool holds_item(int code) {
    return code >= 1 && code <= kLastItemCode;
}

void add_items(int level) {
    for (int c = 1; c <= kCellSlots; ++c)
        if (holds_item(gPrevCellCode[level][c]))
            Match3_AddPreviewItem(level, gPrevCellX[level][c], gPrevCellY[level][c],
                                  randomInt(1, 5));
}

// The colour of a beetle: any of four, fewer on the first levels. Every draw
// is made, in this order, whatever the level.
int beetle_colour(int level) {
    int colour = randomInt(1, 4);
    // Level 6 and up keep the 1-4 draw; level 5 ends with 1-3, level 4 with 1-2, and levels 1 to 3
    // always give 1.
    if (level < 6) colour = randomInt(1, 3);
    if (level < 5) colour = randomInt(1, 2);
    if (level < 4) colour = randomInt(1, 1);
    return colour;
}

// Turns item s into a stone and empties every item below it in its column,
// up to the first marker, stone or door.
void make_stone(int level, int s) {
    gPrevItemA[level][s] = kindStone;
    const int x = gPrevItemX[level][s], y = gPrevItemY[level][s];
    // Slots are scanned in table order, not by height, so the stop at a floor, stone or door is
    // the first such slot in the table. Items at or above the stone, the stone itself included,
    // are skipped.
    for (int t = 1; t <= kStoneScanEnd; ++t) {
        int& kind = gPrevItemA[level][t];
        if (kind <= 0 || gPrevItemX[level][t] != x || gPrevItemY[level][t] <= y) continue;
        if (kind == kindFloor || kind == kindStone || kind == kindDoor) break;
        kind = 0;
    }
}

void make_special_items(int level) {
    for (int c = 1; c <= kCellSlots; ++c) {
        if (gPrevCellCode[level][c] <= 0) continue;
        for (int s = 1; s <= kTableSlots; ++s) {
            // Every item slot centred on the cell is converted, not just the first one.
            if (gPrevItemA[level][s] <= 0 || gPrevItemX[level][s] != gPrevCellX[level][c] ||
                gPrevItemY[level][s] != gPrevCellY[level][c])
                continue;
            if (gPrevCellBeetle[level][c] == 1) {
                gPrevItemA[level][s] = kindKaefer;
                gPrevItemKaefCol[level][s] = beetle_colour(level);
            }
            if (gPrevCellStone[level][c] == 1) make_stone(level, s);
        }
    }
}

// The border piece's offset from the cell's top-left point, by shape.
struct PieceOffset {
    int dx, dy;
};
PieceOffset piece_offset(int shape) {
    static constexpr PieceOffset kOffsets[25] = {
        {0, 0},     {0, -18},   {0, 46},    {-18, 0},   {46, 0},    {-18, -18}, {0, -18},
        {0, 0},     {-18, 0},   {46, 0},    {-18, 0},   {-18, -18}, {-18, -18}, {46, -1},
        {-18, -1},  {-18, -18}, {-18, -18}, {-18, -2},  {0, -2},    {0, -18},   {-18, -18},
        {-18, -18}, {-18, -18}, {-18, -18}, {-18, -18},
    };
    return kOffsets[shape];
}

// A model point on the screen: halved, from the origin (250, 150).
float screen_x(int x) {
    // Integer halving: x 96 gives 298. Grid points are multiples of 48, so nothing is lost.
    return static_cast<float>(x / 2 + 250);
}
float screen_y(int y) {
    return static_cast<float>(y / 2 + 150);
}

// The border piece of a shape for the cell in slot c, at half size.
void draw_piece(int level, int c, int shape) {
    const PieceOffset o = piece_offset(shape);
    // The offset is halved along with the point and moved 12 up and left: shape 1's (0, -18)
    // becomes (-12, -21).
    gImgBorder[shape].PaintXY(screen_x(gPrevCellX[level][c]) + static_cast<float>(o.dx / 2 - 12),
                              screen_y(gPrevCellY[level][c]) + static_cast<float>(o.dy / 2 - 12));
}

void draw_borders(int level) {
    const int* codes = gPrevCellCode[level];
    const auto inUse = [codes](int i) { return codes[i] > 0; };
    // As on the board: the open sides and corners that the shape leaves
    // open first, then the shape.
    for (int c = 1; c <= kCellSlots; ++c) {
        // Cells with codes above 98 get no pieces drawn, yet inUse still counts them as
        // neighbours.
        if (!holds_item(codes[c])) continue;
        int pieces[8];
        // border_neighbours walks every slot here, unlike the sorted search in compute_borders.
        const int n = border_side_pieces(border_neighbours(c, gPrevCellX[level][c],
                                                           gPrevCellY[level][c], gPrevCellX[level],
                                                           gPrevCellY[level], kCellSlots, inUse),
                                         gPrevCellBorder[level][c], pieces);
        for (int i = 0; i < n; ++i)
            draw_piece(level, c, pieces[i]);
    }
    for (int c = 1; c <= kCellSlots; ++c) {
        const int shape = gPrevCellBorder[level][c];
        // Second pass: each cell's own shape, drawn over all side pieces.
        if (holds_item(codes[c]) && shape > 0 && shape <= 24) draw_piece(level, c, shape);
    }
}

void draw_strips_and_moss(int level) {
    for (int c = 1; c <= kColumns; ++c) {
        const int count = gPrevColCount[level][c];
        // Only strips of 1 to 14 cells have a picture, chosen by the count.
        if (count <= 0 || count >= 15) continue;
        // Same halving as screen_x with the origin moved 12 up and left, to (238, 138).
        gImgCellRow[count].PaintXY(static_cast<float>(gPrevColX[level][c] / 2 + 238),
                                   static_cast<float>(gPrevColTop[level][c] / 2 + 138));
    }
    for (int c = 1; c <= kCellSlots; ++c)
        if (holds_item(gPrevCellCode[level][c]) && gPrevCellMoss[level][c] == 1)
            gImgMoss.PaintXY(screen_x(gPrevCellX[level][c]), screen_y(gPrevCellY[level][c]));
}

void draw_items(int level, int skinLevel) {
    setBlendMode(kBlendAlpha);
    for (int s = 1; s <= kTableSlots; ++s) {
        // The glow goes first so that it lies behind every item: at an eighth of its size, turning
        // 2 degrees per frame.
        if (gPrevItemA[level][s] != kindKaefer) continue;
        setDrawScale(0.125f, 0.125f);
        setDrawRotation(2.0f * static_cast<float>(gFrameCount));
        gImgLogoGlow.PaintXY(screen_x(gPrevItemX[level][s]), screen_y(gPrevItemY[level][s]));
        setDrawRotation(0);
        setDrawScale(1, 1);
    }
    for (int s = 1; s <= kTableSlots; ++s) {
        setDrawScale(0.5f, 0.5f);
        const int kind = gPrevItemA[level][s];
        const int colour = gPrevItemKaefCol[level][s];
        const float px = screen_x(gPrevItemX[level][s]), py = screen_y(gPrevItemY[level][s]);
        // Colour -1 marks an ordinary item, drawn with its kind's picture for level skinLevel; a
        // kind without a picture is skipped.
        if (kind > 0 && colour == -1) {
            if (TBild* pic = item_picture(item_image_for_level(skinLevel, kind)))
                pic->PaintXY(px, py);
        }
        // A beetle that a stone above it has cleared away is not drawn.
        if (kind > 0 && colour > 0 && colour <= 4) {
            // A beetle uses the holder item picture of its colour at 0.4 scale.
            setDrawScale(0.4f, 0.4f);
            gImgPuItem[colour].PaintXY(px, py);
            setDrawRotation(0);
            setBlendMode(kBlendAlpha);
            setDrawScale(1, 1);
        }
    }
}

bool valid_level(int level) {
    // Rows 1 to 120 exist; level 0 and levels 121 and up are refused.
    return level >= 1 && level < kPreviewLevels;
}

} // namespace

int Match3_AddPreviewCell(int level, int x, int y, int code, int moss, int beetle, int stone,
                          int door) {
    if (!valid_level(level)) return kCellSlots + 1;
    for (int s = 1; s <= kCellSlots; ++s) {
        // The first slot with code 0 is taken, so a cell added with code 0 would still count as
        // free.
        if (gPrevCellCode[level][s] != 0) continue;
        gPrevCellCode[level][s] = code;
        gPrevCellX[level][s] = x;
        gPrevCellY[level][s] = y;
        gPrevCellMoss[level][s] = moss;
        gPrevCellBeetle[level][s] = beetle;
        gPrevCellStone[level][s] = stone;
        gPrevCellDoor[level][s] = door;
        gPrevCellBorder[level][s] = 0;
        return s;
    }
    // A bad level and a full table give the same answer, one past the last slot.
    return kCellSlots + 1;
}

int Match3_AddPreviewItem(int level, int x, int y, int kind) {
    if (!valid_level(level)) return kItemSlots + 1;
    for (int s = 1; s <= kItemSlots; ++s) {
        if (gPrevItemA[level][s] != 0) continue;
        gPrevItemA[level][s] = kind;
        gPrevItemX[level][s] = x;
        gPrevItemY[level][s] = y;
        // -1 marks a non-beetle; make_special_items sets the colour for beetles.
        gPrevItemKaefCol[level][s] = -1;
        return s;
    }
    return kItemSlots + 1;
}

int load_for_preview_match3() {
    trace(u"fn load_for_preview_match3()");
    for (int level = 1; level <= kLevels; ++level) {
        clear_level(level);
        // gLevelData is a single buffer, refilled for each level before its cells are added.
        read_level_codes(level_file_name(level), gLevelData);
        add_cells(level);
        compute_borders(level);
        add_items(level);
        make_special_items(level);
    }
    return 0;
}

int draw_level_preview(int level, int skinLevel) {
    if (!valid_level(level)) return 0;
    // Borders use alpha blending, strips and moss are drawn solid, and items set their own scale;
    // scale and blend go back to 1 and alpha at the end.
    setDrawScale(0.5f, 0.5f);
    setBlendMode(kBlendAlpha);
    draw_borders(level);
    setDrawScale(0.5f, 0.5f);
    setBlendMode(kBlendSolid);
    draw_strips_and_moss(level);
    draw_items(level, skinLevel);
    setBlendMode(kBlendAlpha);
    setDrawScale(1, 1);
    return 0;
}
