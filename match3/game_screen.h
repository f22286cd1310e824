// The game screen (screen 12).
#pragma once

// Frames since the level started; 0 after the level loader.
extern int gLevelTick;
// 0 while the level runs, 1 and up once it is won, -1 once it is closed.
extern int gLevelDone;

int screenGamePrepare();
int screenGameShow();
