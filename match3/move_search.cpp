#include "match3/move_search.h"

int gHintA = 0;
int gHintB = 0;
int gHintC = 0;
int gIdleFrames = 0;
int gRescueBombPlaced = 0;

int Match3_CheckMovesChainGroup() { return 0; }

int Match3_CheckMovesSwap() { return 0; }
