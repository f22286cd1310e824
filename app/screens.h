// Screens and the fader between them.
#pragma once

// Screen ids.
constexpr int kScreenSplash = -2;
constexpr int kScreenLoading = -1;
constexpr int kScreenMainmenu = 0;
constexpr int kScreenGame = 12;
constexpr int kScreenRoadmap = 13;
constexpr int kScreenStory = 14;
// The fader target that ends the program.
constexpr int kScreenQuit = -999;

// Id of the current screen; written only by the prepare routines.
extern int gScreen;
// The screen that was current when a prepare routine started.
extern int gPrevScreen;
// Brightness of the fader, -32 to 256; every frame is tinted with it.
extern int gFadeLevel;
// 0 before the first fade, 1 fading in (or in), 2 fading out.
extern int gFadeState;
// Screen prepared at the end of the fade-out; -999 ends the program.
extern int gFadeTarget;
// Argument of the target's prepare routine.
extern int gFadeArg;
// 1 ends the main loop after the current frame.
extern int gQuit;

int changeScreen(int target, int arg, int unused);
int startFadeIn();
int runFader();
// Runs the routine of the current screen.
int run_screen();
