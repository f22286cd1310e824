// The level-complete test and the win screen.
#pragma once

// The time bonus of the won level.
extern int timebonus;
// The minute step of the time bonus (only traced).
extern int timebonusminuten;

// Starts the level-done counter once no moss is left and every goal is met.
int Match3_CheckLevelDone();
// Runs the level-done counter: music, bookings, fireworks, the victory
// picture with the points and OK, and the close of the level.
int screenWin();
