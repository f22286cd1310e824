/*
 * Picks the frame piece for each board cell from which of its eight surrounding grid places hold
 * cells in use. Match3_ComputeBorders gathers the neighbour flags of each used cell. border_shape
 * tests 24 rules over those flags and keeps the highest-numbered one that holds, and the result
 * goes into gCellBorder. border_side_pieces then compares the cell's open sides and corners with
 * the bits its shape frames and lists the straight and corner pieces still needed.
 */
#include "match3/border_shapes.h"

#include "match3/board.h"

int border_shape(const TBorderNeighbours& f) {
    const bool N = f.N, S = f.S, W = f.W, E = f.E;
    const bool NW = f.NW, NE = f.NE, SW = f.SW, SE = f.SE;
    // Entry r is the test for shape r, and entry 0 is a filler so shape numbers index the array
    // directly. More than one rule can hold at once: a cell whose only neighbour is to its east
    // passes both rule 5 and rule 8.
    const bool rules[25] = {
        false,
        !N && W && E && !NW && !NE,  // 1 top edge
        !S && W && E && !SW && !SE,  // 2 bottom edge
        !W && N && S && !NW && !SW,  // 3 left edge
        !E && N && S && !NE && !SE,  // 4 right edge
        !N && !W && E && !NE && !SW, // 5 outer corner top-left
        !N && !E && W && !NW && !SE, // 6 outer corner top-right
        !S && !E && W && !SW && !NE, // 7 outer corner bottom-right
        !S && !W && E && !SE && !NW, // 8 outer corner bottom-left
        N && !E && SE,               // 9
        N && !W && SW,               // 10
        !N && E && NW,               // 11
        !N && W && NE,               // 12
        !E && S && NE,               // 13
        !W && S && NW,               // 14
        !S && E && SW,               // 15
        !S && W && SE,               // 16
        !S && !W && E && !SE && NW,  // 17
        !S && !E && W && !SW && NE,  // 18
        !N && !E && W && !NW && SE,  // 19
        !N && !W && E && !NE && SW,  // 20
        !N && !E && !SE && S && NW,  // 21
        !N && !W && !SW && S && NE,  // 22
        !S && !W && !NW && N && SE,  // 23
        !S && !E && !NE && N && SW,  // 24
    };
    int shape = 0;
    // Later rules overwrite earlier ones, so the highest rule that holds wins. In the east-only
    // example the cell gets 8, and a cell with no neighbours passes no rule and gets 0.
    for (int r = 1; r <= 24; ++r)
        if (rules[r]) shape = r;
    return shape;
}

namespace {

// What each shape's piece frames, as bits: 1 top, 2 bottom, 4 left, 8 right
// side, 16 top-left, 32 top-right, 64 bottom-right, 128 bottom-left corner.
// A piece frames the sides its rule needs open and the corner between two of
// them; the inner turns (9-16) frame their one open side.
constexpr int kTop = 1, kBottom = 2, kLeft = 4, kRight = 8;
constexpr int kTopLeft = 16, kTopRight = 32, kBottomRight = 64, kBottomLeft = 128;
constexpr int kTopLeftCorner = kTop | kLeft | kTopLeft;
constexpr int kTopRightCorner = kTop | kRight | kTopRight;
constexpr int kBottomRightCorner = kBottom | kRight | kBottomRight;
constexpr int kBottomLeftCorner = kBottom | kLeft | kBottomLeft;
// Indexed by shape; bit i lines up with open[i] in border_side_pieces, and entry 0 frames nothing.
constexpr int kFramedBy[25] = {
    0,
    kTop,               // 1
    kBottom,            // 2
    kLeft,              // 3
    kRight,             // 4
    kTopLeftCorner,     // 5
    kTopRightCorner,    // 6
    kBottomRightCorner, // 7
    kBottomLeftCorner,  // 8
    kRight,             // 9
    kLeft,              // 10
    kTop,               // 11
    kTop,               // 12
    kRight,             // 13
    kLeft,              // 14
    kBottom,            // 15
    kBottom,            // 16
    kBottomLeftCorner,  // 17
    kBottomRightCorner, // 18
    kTopRightCorner,    // 19
    kTopLeftCorner,     // 20
    kTopRightCorner,    // 21
    kTopLeftCorner,     // 22
    kBottomLeftCorner,  // 23
    kBottomRightCorner, // 24
};

} // namespace

int border_side_pieces(const TBorderNeighbours& f, int shape, int pieces[8]) {
    // Order matches the bit order of kFramedBy and the piece numbers 1 to 8. A corner counts as
    // open only when both of its sides and the diagonal place are empty.
    const bool open[8] = {
        !f.N,
        !f.S,
        !f.W,
        !f.E,                  // 1-4 top, bottom, left, right
        !f.N && !f.W && !f.NW, // 5 top-left
        !f.N && !f.E && !f.NE, // 6 top-right
        !f.S && !f.E && !f.SE, // 7 bottom-right
        !f.S && !f.W && !f.SW, // 8 bottom-left
    };
    // A shape outside 1 to 24, such as the 0 of an isolated cell, frames nothing, so every open
    // side and corner is listed.
    const int framed = shape >= 1 && shape <= 24 ? kFramedBy[shape] : 0;
    int n = 0;
    for (int i = 0; i < 8; ++i)
        if (open[i] && (framed & (1 << i)) == 0) pieces[n++] = i + 1;
    return n;
}

int Match3_ComputeBorders() {
    // Only slots with gCellUsed above zero count, both as cells to frame and as neighbours.
    const auto inUse = [](int i) { return gCellUsed[i] > 0; };
    for (int c = 1; c <= kCellSlots; ++c) {
        if (!inUse(c)) continue;
        const TBorderNeighbours f =
            border_neighbours(c, gCellX[c], gCellY[c], gCellX, gCellY, kCellSlots, inUse);
        const int shape = border_shape(f);
        // A shape of 0 leaves the cell's earlier gCellBorder value in place rather than clearing
        // it.
        if (shape > 0) gCellBorder[c] = shape;
    }
    return 0;
}
