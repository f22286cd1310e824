// The loading screen (screen -1) and the pictures it loads for every screen.
#pragma once

#include "app/bild.h"

// The mouse pointer picture, drawn centred at the mouse + (27, 37).
extern TBild gImgCursor;
// The rays behind the pause overlay.
extern TBild gImgPauseRays;

int screenLoadscreenLoad();
int screenLoadscreenPrepare();
int screenLoadscreenShow();
