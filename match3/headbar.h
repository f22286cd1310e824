// The head bar, the game-type buttons, points and the floating numbers.
#pragma once

#include "app/bild.h"
#include "platform/text.h"

// Floating texts, slots 1 to 20: screen x.
extern int gFloatX[21];
// Screen y.
extern int gFloatY[21];
// The text shown.
extern Text gFloatText[21];
// Frames shown so far; 0 a free slot.
extern int gFloatAge[21];

// Digit strips 1 to 9 for draw_playtime_digits: 16-pixel cells side by side,
// cells 1 to 10 the digits 0 to 9, cell 11 the separator; loaded by nothing.
extern TBild gImgDigitStrip[10];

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
// The current player's play time as eight 16 x 30 cells of digit strip
// `strip`, the row's top-left corner at (x, y), filled from the right; the
// game does not call it.
int draw_playtime_digits(int x, int y, int strip);
