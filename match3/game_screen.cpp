#include "match3/game_screen.h"

int gLevelTick = 0;
int gLevelDone = 0;

int screenGamePrepare() { return 0; }

int screenGameShow() { return 0; }
