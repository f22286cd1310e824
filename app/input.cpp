#include "app/input.h"

int gMouseEnabled = 0;
int gMouseX = 0, gMouseY = 0;
int gMouseHit1 = 0, gMouseHit2 = 0;
int gMouseDown1 = 0, gMouseDown2 = 0;
int gMouseDown1Frames = 0;
int gMouseZ = 0;
int gKeyEnter = 0, gKeySpace = 0;
int gKeyEsc = 0;
int gKeyF1 = 0, gKeyF2 = 0, gKeyF3 = 0, gKeyF4 = 0, gKeyF5 = 0, gKeyF6 = 0, gKeyF7 = 0,
    gKeyF8 = 0, gKeyF9 = 0, gKeyF10 = 0;
int gPauseState = 0;
int gAppSuspended = 0;

int poll_input() { return 0; }
