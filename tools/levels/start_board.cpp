/*
 * Rebuilds the item layout a level starts with, to find the cells that begin empty and uncovered.
 * StartBoard is a pool of 150 slots holding kind, row and column, with slot 0 unused and kind 0
 * marking a free slot. Every scan runs in slot order, so results depend on which slot each entry
 * took. emptyUncoveredAtStart places floor markers, then first items, then lets blockers clear
 * items below them. Finally it keeps the cells with no item and no blocker above them in their
 * run.
 */
#include "tools/levels/start_board.h"

#include <array>

namespace levels {

namespace {

constexpr int kItemSlots = 150;
constexpr int kFloor = 999;
constexpr int kItem = 1; // any first item; its colour does not matter here

struct StartBoard {
    std::array<int, kItemSlots + 1> kind{};
    std::array<int, kItemSlots + 1> row{};
    std::array<int, kItemSlots + 1> col{};

    // When all slots are taken the entry is dropped.
    void add(int r, int c, int k) {
        for (int s = 1; s <= kItemSlots; ++s)
            if (kind[s] == 0) {
                kind[s] = k;
                row[s] = r;
                col[s] = c;
                return;
            }
    }
    int itemAt(int r, int c) const {
        for (int s = 1; s <= kItemSlots; ++s)
            if (kind[s] >= 1 && row[s] == r && col[s] == c) return s;
        return 0;
    }
};

// Row 0 and column 0 are skipped.
std::vector<GridPlace> cellsInFileOrder(const Level& level) {
    std::vector<GridPlace> cells;
    for (int r = 1; r < kRows; ++r)
        for (int c = 1; c < kCols; ++c)
            if (isCell(level.cells[r][c])) cells.push_back({r, c});
    return cells;
}

} // namespace

std::vector<GridPlace> emptyUncoveredAtStart(const Level& level) {
    const std::vector<GridPlace> cells = cellsInFileOrder(level);
    StartBoard b;
    for (const GridPlace& p : cells)
        b.add(p.row + 1, p.col, kFloor);
    for (const GridPlace& p : cells) {
        // Freeing the marker that the cell above left here lets this item take that slot, or an
        // earlier free one.
        for (int s = 1; s <= kItemSlots; ++s)
            if (b.kind[s] == kFloor && b.row[s] == p.row && b.col[s] == p.col) b.kind[s] = 0;
        b.add(p.row, p.col, kItem);
    }
    for (const GridPlace& p : cells) {
        const int code = level.cells[p.row][p.col];
        const int s = b.itemAt(p.row, p.col);
        if (!isBlocker(code) || s == 0 || b.kind[s] == kFloor) continue;
        b.kind[s] = code;
        for (int t = 1; t <= kItemSlots; ++t) {
            // Clearing follows slot order, not row order, and stops at the first floor marker or
            // blocker met in this column below the stone or door.
            if (b.kind[t] < 1 || b.col[t] != p.col || b.row[t] <= p.row) continue;
            if (b.kind[t] == kFloor || isBlocker(b.kind[t])) break;
            b.kind[t] = 0;
        }
    }

    std::vector<GridPlace> empty;
    for (const GridPlace& p : cells) {
        const int s = b.itemAt(p.row, p.col);
        if (s != 0 && b.kind[s] != kFloor) continue;
        bool covered = false;
        for (int r = p.row - 1; r >= 0 && isCell(level.cells[r][p.col]) && !covered; --r) {
            const int above = b.itemAt(r, p.col);
            covered = above != 0 && isBlocker(b.kind[above]);
        }
        if (!covered) empty.push_back(p);
    }
    return empty;
}

} // namespace levels
