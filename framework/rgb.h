// The framework's colour triple.
#pragma once

#include "platform/text.h"

class vurkTRGB {
  public:
    int r = 0;
    int g = 0;
    int b = 0;

    static vurkTRGB Create(int red, int green, int blue);
    // Not filled in: always the empty text.
    static Text rgb2Hex(int red, int green, int blue);
    // r, g and b, in that order, from the one random generator (0 to 255).
    int randomize();
};
