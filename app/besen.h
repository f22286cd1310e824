// The broom that sweeps along the level-select map after a won level.
// Only loading its picture is here so far; the walk comes with the map.
#pragma once

#include "framework/bild.h"

class TBesen {
  public:
    // Current swing angle in degrees.
    float winkel = 0;
    // Change of the angle per frame.
    float winkelschritt = 6.0f;
    float a = 0;
    // The broom picture.
    vurkTBild bild;
    // Swing direction: 0 the angle grows, 1 it shrinks.
    int richtung = 0;
    // The drawing rotation found on entry to Update.
    float oldrotation = 0;
    // Largest swing angle.
    float limitrechts = 60.0f;

    // Loads the picture, centred (once, by the loading screen).
    int Prepare();
};

// The one broom.
extern TBesen gBesen;
