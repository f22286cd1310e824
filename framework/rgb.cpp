/*
 * Creates colour triples from given components, or fills one with random values from 0 to 255.
 */
#include "framework/rgb.h"

#include "platform/random.h"

vurkTRGB vurkTRGB::Create(int red, int green, int blue) {
    vurkTRGB c;
    c.r = red;
    c.g = green;
    c.b = blue;
    return c;
}

Text vurkTRGB::rgb2Hex(int red, int green, int blue) {
    return Text();
}

int vurkTRGB::randomize() {
    r = randomInt(0, 255);
    g = randomInt(0, 255);
    b = randomInt(0, 255);
    return 0;
}
