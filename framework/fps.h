// The framework's frame-rate counter: called once per frame, Calc gives the
// number of frames of the last full second.
#pragma once

#include <cstdint>

// Frames counted since the last update of the frame-rate counter.
extern int gVurkFpsFrames;
// Millisecond time after which the frame-rate counter takes its next count.
extern int64_t gVurkFpsNextUpdate;
// The frame-rate counter's last count.
extern int gVurkFpsLastCount;

class vurkTFPS {
  public:
    static int Calc();
    // "FPS: " and Calc () in the built-in font.
    static int DrawFPS(float x, float y);
};
