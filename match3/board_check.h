// What a settled board owes the player: once nothing falls, no swap runs and
// no power-up or board shot acts on it, every cell that no blocker covers
// holds an item, and every item rests on a cell with nothing free below it.
#pragma once

#include <vector>

// One way a settled board breaks that rule.
enum class BoardFaultKind {
    // A cell no blocker covers, without an item and with none above it in
    // its column that could fall into it.
    EmptyCell,
    // A free cell with an item resting above it in its column, held up by
    // nothing the player sees.
    ItemAboveFreeCell,
    // An item at rest on no cell: above the board, or between cells.
    ItemOffCell,
};

struct BoardFault {
    BoardFaultKind kind = BoardFaultKind::EmptyCell;
    // The centre of the free cell, or of the item that rests on no cell.
    int x = 0;
    int y = 0;
    // The item concerned; 0 for an empty cell.
    int item = 0;
};

// True when the board has settled: every item that can fall is held up, no
// swap is under way, no power-up runs, no recolouring wave spreads and no
// fireball or moss shot is on its way to the board.
bool Match3_BoardHasSettled();

// The ways the board as it stands breaks the rule, free cells in cell slot
// order, then the items on no cell in item slot order.
std::vector<BoardFault> Match3_BoardFaults();
