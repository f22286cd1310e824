// The broom that sweeps along the level-select map after a won level, swinging
// back and forth as it goes.
#pragma once

#include "framework/bild.h"

class TBesen {
  public:
    // Current swing angle in degrees.
    float winkel = 0;
    // Change of the angle per frame.
    float winkelschritt = 6.0f;
    // Unused.
    float a = 0;
    // The broom picture.
    vurkTBild bild;
    // Swing direction: 0 the angle grows, 1 it shrinks.
    int richtung = 0;
    // The drawing rotation found on entry to Update, put back on exit.
    float oldrotation = 0;
    // Largest swing angle.
    float limitrechts = 60.0f;

    // Starts decoding Prepare's picture in the background.
    static void Prefetch();
    // Loads the picture, centred (once, by the loading screen).
    int Prepare();
    // Moves the broom to (x, y), advances the swing one step and draws it.
    int Update(float x, float y);
    // Drops the picture (the game keeps it for the whole run).
    int finish();
};

// The one broom.
extern TBesen gBesen;
