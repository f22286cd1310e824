// Move search, hints and rescue bombs.
#pragma once

// The move found by the last search; gHintA is 0 when none was found.
extern int gHintA, gHintB, gHintC;
// Frames since the player's last action on the board.
extern int gIdleFrames;
// 1 from the placing of a rescue bomb until the next explosion or level load.
extern int gRescueBombPlaced;

int Match3_CheckMovesChainGroup();
int Match3_CheckMovesSwap();
