// Border shapes of the board frame: which of 24 frame pieces a cell gets,
// from the cells on the eight places around it.
#pragma once

// Which of the eight places around a cell hold another cell.
struct TBorderNeighbours {
    bool N = false, S = false, W = false, E = false;
    bool NW = false, NE = false, SW = false, SE = false;
};

// The neighbour flags of the cell centred at (x, y) among the cells whose
// centres are xs[i], ys[i] for every i in 1..count with used(i); slot `self`
// is skipped.
template <typename Used>
TBorderNeighbours border_neighbours(int self, int x, int y, const int* xs, const int* ys, int count,
                                    Used used) {
    TBorderNeighbours f;
    for (int i = 1; i <= count; ++i) {
        if (i == self || !used(i)) continue;
        const int dx = xs[i] - x;
        const int dy = ys[i] - y;
        f.N |= dx == 0 && dy == -48;
        f.S |= dx == 0 && dy == 48;
        f.W |= dx == -48 && dy == 0;
        f.E |= dx == 48 && dy == 0;
        f.NW |= dx == -48 && dy == -48;
        f.NE |= dx == 48 && dy == -48;
        f.SW |= dx == -48 && dy == 48;
        f.SE |= dx == 48 && dy == 48;
    }
    return f;
}

// The shape 1 to 24 for the flags, the highest rule that holds; 0 for none.
int border_shape(const TBorderNeighbours& f);

// The straight pieces (1-4) of the cell's open sides and the outer-corner
// pieces (5-8) of its open corners that the piece of its own shape leaves
// open, in that order; gives their count. One shape per cell cannot frame an
// outline that turns more than once at a cell (a lone protruding cell, a
// stair of single steps, a notch one cell wide), so the board frame lays
// these under the shape's piece; where the shape frames the whole outline of
// the cell there are none.
int border_side_pieces(const TBorderNeighbours& f, int shape, int pieces[8]);

// Sets gCellBorder of every cell in use on the board.
int Match3_ComputeBorders();
