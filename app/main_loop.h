// The 40 Hz main loop and the work of one frame.
#pragma once

#include "platform/timer.h"

// Frames run since start; +1 at the start of every frame.
extern int gFrameCount;
// Frames counted in the last whole second; 0 during the first second.
extern int gFps;
// Frames counted since the last tick of gTimerFps.
extern int gFpsFrames;
// Tick count of gTimerFps at the last update of gFps.
extern int gFpsLastTick;
// 1 after F3 was held on a splash page or the loading screen.
extern int gDebugMode;
// 1 after F5 was held on the loading screen.
extern int gTranslatorMode;
// 40 Hz (paces the loop), 1 Hz (play time) and 1 Hz (frame-rate count).
extern TickTimer gTimerFrame, gTimerLevel, gTimerFps;

int count_fps();
// Removes what F10's shots of an earlier run left half-written in the save
// folder (that run ended while writing them).
void remove_cut_off_screenshots();
int run_frame();
// Runs frames until gQuit is 1.
int main_loop();
