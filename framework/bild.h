// The framework's image holder: one picture with its position, size and an
// axis-aligned bounding box.
#pragma once

#include "platform/image.h"
#include "platform/text.h"

class vurkTBild {
  public:
    Text url;
    Image data;
    float X = 0;
    float Y = 0;
    float W = 0;
    float H = 0;
    // Bounding box: left, right, top, bottom.
    float x1 = 0;
    float x2 = 0;
    float y1 = 0;
    float y2 = 0;
    float sc = 0;
    float rot = 0;
    int isLoaded = 0;
    int isCentered = 0;
    // The path of the last picture that loaded.
    Text label;

    static vurkTBild Create();
    // Position, box, scale and rotation to 0 and the picture dropped; the
    // size, the centring flag, url and label stay.
    int reset();
    // Always 0; a picture that cannot be loaded leaves the holder unloaded.
    int LoadFromDisk(const Text& path, int center, int flags);
    int Unload();
    int Paint();
    int PaintXY(float x, float y);
    int setXY(float x, float y);
    int Center();
    // The box follows X, Y, W, H and the centring flag.
    int recalculateCoords();
    // Anchor back to the top-left corner; the box stays as it was.
    int setHandleTopLeft();
    int debugOutputCoords();
};
