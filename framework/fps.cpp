/*
 * Counts frames in globals. Once the time passes the next-update mark, it publishes the frames
 * counted since the last update and sets the mark one second ahead.
 */
#include "framework/fps.h"

#include "platform/render2d.h"
#include "platform/runtime.h"

int gVurkFpsFrames = 0;
int64_t gVurkFpsNextUpdate = 0;
int gVurkFpsLastCount = 0;

int vurkTFPS::Calc() {
    ++gVurkFpsFrames;
    int64_t now = millisecondsNow();
    // The first call publishes 1, because the next-update time starts at 0.
    if (now > gVurkFpsNextUpdate) {
        gVurkFpsLastCount = gVurkFpsFrames;
        gVurkFpsNextUpdate = now + 1000;
        gVurkFpsFrames = 0;
    }
    return gVurkFpsLastCount;
}

int vurkTFPS::DrawFPS(float x, float y) {
    drawTextBuiltinFont(u"FPS: " + intToText(Calc()), x, y);
    return 0;
}
