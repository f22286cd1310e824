// The game screen (screen 12): the level's clock, the board's fade, the
// order of one game frame, and the game screen's pictures.
#pragma once

#include "app/bild.h"

// Frames since the level started; 0 after the level loader.
extern int gLevelTick;
// 0 while the level runs, 1 and up once it is won, -1 once it is closed.
extern int gLevelDone;
// Fade factor 0.0 to 1.0 of the board, the items and the effects.
extern float gBoardAlpha;
// Pending sounds of this frame: -1 none, else the screen x of the event.
extern int gSndStoneX, gSndMossX, gSndDoorX;
// x of the shine that sweeps over the moss cells.
extern int gMossShine;
// Screen position of goal icon 1 to 5, where the goal flights end.
extern float gGoalX[20], gGoalY[20];
// The level clock's tick count last seen by count_playtime.
extern int gLevelClockSeen;
// The help page shown by the help dialog, 1 to 5.
extern int gHelpPage;
// 1 when the help dialog was opened from the in-game menu.
extern int gHelpFromMenu;

int screenGamePrepare();
int screenGameShow();
// The frame's last step: the pending stone and moss sounds, once each.
int play_pending_board_sounds();
// Adds one second of play time on a new tick of the level clock.
int count_playtime();
// Pictures of the game screen kept for the whole run (power-ups).
int gamestuff_load();
// Starts decoding gamestuff_load's pictures in the background.
void gamestuff_prefetch();
// The level background, loaded on every entry.
int gamestuff_load_dynamic();
int deletegamestuff_dynamic();
// Drawing done before the screen's first frame (the pre-rendered board).
int game_predrawings();
