#include "match3/board_check.h"

#include "match3/board.h"
#include "match3/effects.h"
#include "match3/falling.h"
#include "match3/powerups.h"
#include "match3/swap_input.h"

namespace {

bool blocker(int kind) {
    return kind == kindStone || kind == kindDoor;
}

// An item that falls when nothing holds it up.
bool movable(int kind) {
    return kind >= 1 && kind <= 998 && !blocker(kind);
}

// A fireball or a moss shot: effects that act on the board when they arrive.
bool board_shot(int kind) {
    return kind == 13205 || (kind > 13000 && kind < 13100);
}

// The items of the board by column (x = 48 × column - 16, columns 0 to 20),
// with those in no column apart, so that a question about one item or cell
// looks only at its own column.
class Columns {
  public:
    Columns() {
        for (int i = 1; i <= kTableSlots; ++i)
            if (gItemA[i] > 0) of(gItemX[i]).push_back(i);
    }
    // The items that share x, those in no column included.
    template <typename F> bool any_at(int x, F&& f) const {
        for (int i : list(x))
            if (gItemX[i] == x && f(i)) return true;
        return false;
    }

  private:
    static int column(int x) {
        const int c = (x + 16) / 48;
        return (x + 16) % 48 == 0 && c >= 0 && c < kColumns ? c : -1;
    }
    std::vector<int>& of(int x) {
        const int c = column(x);
        return c < 0 ? apart_ : columns_[c];
    }
    const std::vector<int>& list(int x) const {
        const int c = column(x);
        return c < 0 ? apart_ : columns_[c];
    }
    static constexpr int kColumns = 21;
    std::vector<int> columns_[kColumns];
    std::vector<int> apart_;
};

bool held_up(const Columns& items, int i) {
    return items.any_at(gItemX[i], [i](int k) { return Match3_Holds(k, i); });
}

// A cell that a blocker stands on, or one of the cells below it that the
// blocker covers.
bool covered(const Columns& items, int c) {
    return items.any_at(gCellX[c], [c](int k) {
        return blocker(gItemA[k]) && gItemY[k] <= gCellY[c] &&
               gCellY[c] <= gItemY[k] + 48 * (gItemHeight[k] - 1);
    });
}

bool holds_an_item(const Columns& items, int c) {
    return items.any_at(gCellX[c],
                        [c](int i) { return gItemA[i] <= 998 && gItemY[i] == gCellY[c]; });
}

// The nearest item above cell c in its column, 0 when there is none.
int item_above(const Columns& items, int c) {
    int nearest = 0;
    items.any_at(gCellX[c], [c, &nearest](int i) {
        if (gItemY[i] < gCellY[c] && (nearest == 0 || gItemY[i] > gItemY[nearest])) nearest = i;
        return false;
    });
    return nearest;
}

// The places of the board's cells, rows 0 to 14 and columns 0 to 20 of the
// grid (x = 48 × column - 16, y = 48 × row - 20).
class CellPlaces {
  public:
    CellPlaces() {
        for (int c = 1; c <= kCellSlots; ++c)
            if (gCellUsed[c] > 0 && place(gCellX[c], gCellY[c]) >= 0)
                used_[place(gCellX[c], gCellY[c])] = true;
    }
    bool at(int x, int y) const {
        const int p = place(x, y);
        return p >= 0 && used_[p];
    }

  private:
    static constexpr int kCols = 21, kRows = 15;
    static int place(int x, int y) {
        if ((x + 16) % 48 != 0 || (y + 20) % 48 != 0) return -1;
        const int c = (x + 16) / 48, r = (y + 20) / 48;
        return c >= 0 && c < kCols && r >= 0 && r < kRows ? r * kCols + c : -1;
    }
    bool used_[kCols * kRows] = {};
};

} // namespace

bool Match3_BoardHasSettled() {
    if (gSwapStep != 0 || gPuBusy != 0 || gPuWave != 0) return false;
    for (int k = 1; k <= 4; ++k)
        if (gPuState[k] != 0) return false;
    for (int s = 1; s <= kPartLimit; ++s)
        if (board_shot(gPartType[s])) return false;
    const Columns items;
    for (int i = 1; i <= kTableSlots; ++i)
        if (movable(gItemA[i]) && !held_up(items, i)) return false;
    return true;
}

std::vector<BoardFault> Match3_BoardFaults() {
    const Columns items;
    std::vector<BoardFault> faults;
    for (int c = 1; c <= kCellSlots; ++c) {
        if (gCellUsed[c] <= 0 || holds_an_item(items, c) || covered(items, c)) continue;
        const int above = item_above(items, c);
        if (above > 0 && movable(gItemA[above]))
            faults.push_back({BoardFaultKind::ItemAboveFreeCell, gCellX[c], gCellY[c], above});
        else
            faults.push_back({BoardFaultKind::EmptyCell, gCellX[c], gCellY[c], 0});
    }
    const CellPlaces cells;
    for (int i = 1; i <= kTableSlots; ++i)
        if (movable(gItemA[i]) && !cells.at(gItemX[i], gItemY[i]))
            faults.push_back({BoardFaultKind::ItemOffCell, gItemX[i], gItemY[i], i});
    return faults;
}
