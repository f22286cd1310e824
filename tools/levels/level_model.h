// A level as the designer writes it: the grid of cell codes and five goals.
#pragma once

#include <array>

namespace levels {

constexpr int kRows = 13;
constexpr int kCols = 20;
constexpr int kLevelCount = 100;
constexpr int kGoalKinds = 5;
// Item slots the board may fill: one per cell plus one floor marker per
// column, with one slot kept free for the replacement of a removed item.
constexpr int kSlotBudget = 149;
constexpr int kMaxColumnCells = 11;
constexpr int kFirstUsableRow = 3;

// Cell codes as the game reads them (the file stores code - 1).
enum CellCode : int {
    kNoCell = 0,
    kPlain = 1,
    kBeetle = 3,
    kMoss = 4,
    kStone = 5,
    kDoor = 6,
};

struct Level {
    int number = 0;
    std::array<int, kGoalKinds> goals{};
    // cells[r][c] with r = 0..12 for rows 1..13 and c = 0..19 for columns 1..20.
    std::array<std::array<int, kCols>, kRows> cells{};
    // Where the level was written, for messages.
    int sourceLine = 0;
};

inline bool isBlocker(int code) {
    return code == kStone || code == kDoor;
}
inline bool isCell(int code) {
    return code >= 1 && code <= 98;
}

} // namespace levels
