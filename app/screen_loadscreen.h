// The loading screen (screen -1) and the pictures it loads for every screen.
#pragma once

#include "app/bild.h"

// The mouse pointer picture, drawn centred at the mouse + (27, 37).
extern TBild gImgCursor;
// This screen's background.
extern TBild gImgLoadBG;
// The game screen's lower bar.
extern TBild gImgM3Bottom;
// The game screen's long bar.
extern TBild gImgM3LongBar;
// The frame of the loading bar.
extern TBild gImgLoadBar;
// The filling of the loading bar.
extern TBild gImgLoadFill;
// The rays behind the pause overlay.
extern TBild gImgPauseRays;
// The rays of the effect pool's ray routines.
extern TBild gImgRays;
// The main menu's background, (re)loaded by reload_menu_BG; this screen
// cross-fades to it before the menu takes over.
extern TBild gImgMenuBG;

// Frames on this screen; 0 at prepare.
extern int gRunLoadscreen;
// x of the loading bar and y of the loading text; 1068 at prepare.
extern int gLoadSlide;

// Starts decoding screenLoadscreenLoad's pictures in the background.
void screenLoadscreenPrefetch();
// Loads this screen's pictures, the cursor and the pause rays (start-up).
int screenLoadscreenLoad();
int screenLoadscreenPrepare();
// One frame: the animation, and the shared pictures and tables loaded in
// steps on frames 200, 225, 260, 305 and 430, the last handing over to the
// main menu.
int screenLoadscreenShow();
