// The input of the current frame, suspend and pause.
#pragma once

// 1 when the mouse is read (set on the first entry into the menu or the map).
extern int gMouseEnabled;
// Mouse position in display pixels, kept from the last frame it was read.
extern int gMouseX, gMouseY;
// Clicks since the last frame; a consumer sets gMouseHit1 to 0.
extern int gMouseHit1, gMouseHit2;
// 1 while the button is held.
extern int gMouseDown1, gMouseDown2;
// Consecutive frames with the left button held.
extern int gMouseDown1Frames;
// Wheel movement since the last frame.
extern int gMouseZ;
// 1 while Enter or Space is held.
extern int gKeyEnter, gKeySpace;
// 1 when Escape was pressed since the last frame; a consumer sets it to 0.
extern int gKeyEsc;
// 1 while the function key is held.
extern int gKeyF1, gKeyF2, gKeyF3, gKeyF4, gKeyF5, gKeyF6, gKeyF7, gKeyF8, gKeyF9, gKeyF10;
// -1 running, 1 paused.
extern int gPauseState;
// 1 switched away from, 2 the switch has been handled, 0 running in front.
extern int gAppSuspended;

int poll_input();
