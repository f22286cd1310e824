// The preview tables of all 100 levels: a small picture model of each board
// (cells, border shapes, column strips, moss, a random set of items with the
// level's beetles and stones), and drawing it at half size.
#pragma once

// Rows of the preview tables per level index; levels 1 to 100 are filled.
constexpr int kPreviewLevels = 121;
// Slots per level of the cell and item tables (cells 1-260, items 1-150).
constexpr int kPreviewSlots = 261;
// Columns per level of the column tables (1 to 30 used).
constexpr int kPreviewColumns = 31;

// Cell code (file value + 1) by level and cell slot; 0 a free slot.
extern int gPrevCellCode[kPreviewLevels][kPreviewSlots];
// Cell centre x in preview space, 48 x column.
extern int gPrevCellX[kPreviewLevels][kPreviewSlots];
// Cell centre y in preview space, 48 x row.
extern int gPrevCellY[kPreviewLevels][kPreviewSlots];
// 1 for a moss cell (code 4).
extern int gPrevCellMoss[kPreviewLevels][kPreviewSlots];
// 1 for a beetle cell (code 3).
extern int gPrevCellBeetle[kPreviewLevels][kPreviewSlots];
// 1 for a stone cell (code 5).
extern int gPrevCellStone[kPreviewLevels][kPreviewSlots];
// Always 0: doors are not previewed.
extern int gPrevCellDoor[kPreviewLevels][kPreviewSlots];
// Border shape 0 to 24 of the cell.
extern int gPrevCellBorder[kPreviewLevels][kPreviewSlots];
// Item centre x by level and item slot.
extern int gPrevItemX[kPreviewLevels][kPreviewSlots];
// Item centre y.
extern int gPrevItemY[kPreviewLevels][kPreviewSlots];
// Item kind, 0 a free slot.
extern int gPrevItemA[kPreviewLevels][kPreviewSlots];
// Beetle colour 1 to 4; -1 for every other item.
extern int gPrevItemKaefCol[kPreviewLevels][kPreviewSlots];
// Cells of the column (codes below 100).
extern int gPrevColCount[kPreviewLevels][kPreviewColumns];
// x of the column's cells.
extern int gPrevColX[kPreviewLevels][kPreviewColumns];
// y of the column's top-most cell; 1000 when it has none.
extern int gPrevColTop[kPreviewLevels][kPreviewColumns];

// Reads every level file into the preview tables (loading screen).
int load_for_preview_match3();
// Puts a cell into the level's first free cell slot; 261 when none is free.
int Match3_AddPreviewCell(int level, int x, int y, int code, int moss, int beetle, int stone,
                          int door);
// Puts an item into the level's first free item slot; 151 when none is free.
int Match3_AddPreviewItem(int level, int x, int y, int kind);
// Draws the level's model at half size with the origin at (250, 150), its
// items pictured as on level skinLevel.
int draw_level_preview(int level, int skinLevel);
