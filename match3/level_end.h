// The level-complete test and the win screen.
#pragma once

int Match3_CheckLevelDone();
int screenWin();
