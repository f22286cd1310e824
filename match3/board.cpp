/*
 * Holds the running level's board as parallel global tables indexed by slot, and fills free cell
 * and item slots. Both add functions scan upward from slot 1 and take the first slot whose marker
 * is 0 (gCellUsed for cells, gItemA for items), so a slot whose marker returns to 0 is handed out
 * again.
 */
#include "match3/board.h"

int gLevelData[502];

int gColCount[31];
int gColX[31];
int gColTop[31];

int gCellX[261];
int gCellY[261];
int gCellUsed[261];
int gCellMoss[261];
int gCellFlash[261];
int gCellInChain[261];
int gCellArrow[261];
int gCellItem[261];
int gCellBeetle[261];
int gCellStone[261];
int gCellDoor[261];
int gCellBorder[261];

int gItemWobble[261];
int gItemX[261];
int gItemY[261];
int gItemA[261];
int gItemFalling[261];
int gItemCell[261];
int gItemKaefCol[261];
int gItemFade[261];
int gItemShake[261];
int gItemJitter[261];
int gItemHeight[261];
int gItemSelected[261];
int gItemExploded[261];

int gChainItems[261];
int gChainCount = 0;
int gChainLast = 0;
int gChainKind = 0;
int gChainCommit = 0;

int gItemTop = 0;
int gMossCount = 0;
int gBeetleCount = 0;

// A used value of 0 leaves the slot free, so the next call returns it again; with slots 1 and 2
// taken, the call returns 3.
int Match3_AddCell(int x, int y, int used, int moss, int beetle, int stone, int door) {
    for (int s = 1; s <= kCellSlots; ++s) {
        if (gCellUsed[s] != 0) continue;
        gCellUsed[s] = used;
        gCellX[s] = x;
        gCellY[s] = y;
        gCellMoss[s] = moss;
        gCellBeetle[s] = beetle;
        gCellStone[s] = stone;
        gCellDoor[s] = door;
        gCellFlash[s] = 0;
        gCellInChain[s] = 0;
        gCellArrow[s] = 0;
        gCellBorder[s] = 0;
        return s;
    }
    return kCellSlots + 1;
}

// Sets gItemKaefCol to -1, the value for items that are not beetles. A kind of 0 leaves the slot
// free, and the scan ends at slot 150.
int Match3_AddItem(int x, int y, int kind) {
    for (int s = 1; s <= kItemSlots; ++s) {
        if (gItemA[s] != 0) continue;
        gItemA[s] = kind;
        gItemX[s] = x;
        gItemY[s] = y;
        gItemFalling[s] = 0;
        gItemKaefCol[s] = -1;
        gItemShake[s] = 0;
        gItemJitter[s] = 0;
        gItemSelected[s] = 0;
        gItemWobble[s] = 0;
        gItemFade[s] = 0;
        gItemExploded[s] = 0;
        return s;
    }
    return kItemSlots + 1;
}
