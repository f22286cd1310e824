#include "match3/border_shapes.h"

#include "match3/board.h"

int border_shape(const TBorderNeighbours& f) {
    const bool N = f.N, S = f.S, W = f.W, E = f.E;
    const bool NW = f.NW, NE = f.NE, SW = f.SW, SE = f.SE;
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
    for (int r = 1; r <= 24; ++r)
        if (rules[r]) shape = r;
    return shape;
}

int border_side_pieces(const TBorderNeighbours& f, int pieces[8]) {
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
    int n = 0;
    for (int i = 0; i < 8; ++i)
        if (open[i]) pieces[n++] = i + 1;
    return n;
}

int Match3_ComputeBorders() {
    const auto inUse = [](int i) { return gCellUsed[i] > 0; };
    for (int c = 1; c <= kCellSlots; ++c) {
        if (!inUse(c)) continue;
        const TBorderNeighbours f =
            border_neighbours(c, gCellX[c], gCellY[c], gCellX, gCellY, kCellSlots, inUse);
        const int shape = border_shape(f);
        if (shape > 0) gCellBorder[c] = shape;
    }
    return 0;
}
