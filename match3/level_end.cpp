#include "match3/level_end.h"

int Match3_CheckLevelDone() { return 0; }

int screenWin() { return 0; }
