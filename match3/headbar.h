// The head bar, the game-type buttons, points and the floating numbers.
#pragma once

#include "platform/text.h"

// Floating texts, slots 1 to 20: screen x.
extern int gFloatX[21];
// Screen y.
extern int gFloatY[21];
// The text shown.
extern Text gFloatText[21];
// Frames shown so far; 0 a free slot.
extern int gFloatAge[21];

// The head bar's menu picture and texts; n is not read.
int game_draw_headbar(int n);
// Game-type switching, its buttons, Escape and the menu button.
int game_gametype_buttons();
// Adds points to the current player (never below 0) and shows them at (x, y)
// when x >= 0.
int addLevelPoints(int x, int y, int points);
int floattexts_add(int x, int y, const Text& text);
int floattexts_draw();
int floattexts_clear();
