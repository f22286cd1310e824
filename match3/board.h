// The board: cells, columns, items and the selection of the running level.
// Every table is created once with one entry more than it uses and is used
// from index 1.
#pragma once

// Cell slots 1 to 260 and item slots 1 to 150, in tables of 261 elements;
// scans over the item tables may reach slot 260.
constexpr int kCellSlots = 260;
constexpr int kItemSlots = 150;
constexpr int kTableSlots = 260;

// Item kinds that have a name of their own (1 to 5 are the colours).
constexpr int kindKaefer = 6;
constexpr int kindStone = 7;
constexpr int kindBomb = 10;
constexpr int kindJoker = 12;
constexpr int kindDoor = 18;
constexpr int kindFloor = 999;

// A colour, 1 to 5: the only kinds a swap exchanges.
constexpr bool isColourKind(int kind) {
    return kind >= 1 && kind <= 5;
}

// Cell codes of the level file (file value + 1) in elements 1 to 260.
extern int gLevelData[502];

// Number of cells in column 1 to 20.
extern int gColCount[31];
// The x of the cells in the column.
extern int gColX[31];
// The y of the column's top-most cell; 1000 when it has none.
extern int gColTop[31];

// Cell slot centre x.
extern int gCellX[261];
// Cell slot centre y.
extern int gCellY[261];
// 1 while the cell slot holds a cell.
extern int gCellUsed[261];
// 1 while moss covers the cell.
extern int gCellMoss[261];
// Highlight countdown of the cell.
extern int gCellFlash[261];
// 0 not selected; 1 and up while the cell's item is selected.
extern int gCellInChain[261];
// Arrow to the next item of the selection: 0 none, 1 right, 2 left, 3 below, 4 above.
extern int gCellArrow[261];
// The item slot resting exactly on the cell, 0 none.
extern int gCellItem[261];
// 1 when the cell's first item is a beetle.
extern int gCellBeetle[261];
// 1 while a stone blocker stands on the cell.
extern int gCellStone[261];
// 1 while a door blocker stands on the cell.
extern int gCellDoor[261];
// Border shape 0 to 24 of the board frame around the cell.
extern int gCellBorder[261];

// Hint wobble of the item: 0 still, 1 to 71 running.
extern int gItemWobble[261];
// Item centre x.
extern int gItemX[261];
// Item centre y.
extern int gItemY[261];
// Item kind, 0 for a free slot.
extern int gItemA[261];
// 1 while the item falls.
extern int gItemFalling[261];
// The cell slot the item rests on exactly, 0 none.
extern int gItemCell[261];
// A beetle's colour 1 to 4; -1 for every other item.
extern int gItemKaefCol[261];
// Fade-in counter 0 to 20.
extern int gItemFade[261];
// Landing shake: -1 while falling, 6 on landing, counted down.
extern int gItemShake[261];
// Blast jitter 0 to 30, counted down.
extern int gItemJitter[261];
// Blockers: the number of cells the blocker covers.
extern int gItemHeight[261];
// 1 while the item is part of the selection.
extern int gItemSelected[261];
// 1 once a bomb has exploded.
extern int gItemExploded[261];

// The selected item slots in selection order, positions 1 to 260.
extern int gChainItems[261];
// Number of positions of gChainItems in use.
extern int gChainCount;
// Chain mode: the item at the open end of the chain, 0 none.
extern int gChainLast;
// Chain mode: the colour of the chain, 0 while it holds no colour item.
extern int gChainKind;
// 1: the selection is resolved in this frame.
extern int gChainCommit;

// The highest item slot that the scans over the items visit.
extern int gItemTop;
// Number of moss cells on the board.
extern int gMossCount;
// Number of beetles on the board.
extern int gBeetleCount;

// Puts a cell into the first free cell slot and returns it; 261 when none
// is free.
int Match3_AddCell(int x, int y, int used, int moss, int beetle, int stone, int door);
// Puts an item into the lowest free item slot and returns it; 151 when none
// is free.
int Match3_AddItem(int x, int y, int kind);
