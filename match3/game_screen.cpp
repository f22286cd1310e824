#include "match3/game_screen.h"

int screenGamePrepare() { return 0; }

int screenGameShow() { return 0; }
