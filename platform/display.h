// VideoDisplay: the game's 1024x768 display, a window or full screen.
#pragma once

#include "platform/text.h"

#include <vector>

struct DisplayMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    int hertz = 0;
};

std::vector<DisplayMode> listDisplayModes();
// 0 for depth or hertz means "any".
bool displayModeAvailable(int width, int height, int depth, int hertz);
// depth 0 opens a window, any other depth full screen. Replaces an open
// display; resets the drawing state and clears the back buffer. True on
// success.
bool openDisplay(int width, int height, int depth, int hertz, int flags);
// The folder (a game path ending in a separator) in which the display keeps
// what it learns of this machine's drivers; given before it first opens.
void keepDisplayNotesIn(const Text& folder);
bool displayIsOpen();
bool displayIsFullScreen();
int displayWidth();
int displayHeight();
// Shows the back buffer (1: wait for the vertical retrace) and handles the
// window's events.
void presentFrame(int sync);
void hideMousePointer();
