// How SDL's input events translate to the game's codes: scancodes to Windows
// virtual-key codes, SDL mouse buttons to the game's numbering, wheel notches
// and pointer positions.
#pragma once

#include <SDL.h>

// The virtual-key code of a key by its position, or 0 for keys the game has
// no code for.
int virtualKeyFromScancode(SDL_Scancode sc);
// 1 left, 2 right, 3 middle; 0 for the extra buttons.
int gameMouseButton(Uint8 sdlButton);
// Notches of a wheel event; positive = away from the user.
int wheelNotches(const SDL_MouseWheelEvent& wheel);
// A pointer coordinate limited to 0..size-1 (the letterbox margins give
// values outside the picture).
int clampToDisplay(int value, int size);

// Where the picture lies in the renderer's output: the largest rectangle of
// the picture's proportions, centred (black margins around it).
struct Letterbox {
    int x, y, w, h;
};
Letterbox fitLetterbox(int outputW, int outputH, int pictureW, int pictureH);
// A pointer coordinate in window units as a picture pixel: scaled to the
// output's pixels (high-density windows have more), then through the
// letterbox, limited to 0..pictureSize-1.
int pointerToPicture(int windowPos, int windowSize, int outputSize, int boxPos, int boxSize,
                     int pictureSize);
