// The game's image holder.
#pragma once

#include "platform/image.h"
#include "platform/text.h"

// isLoaded is 1 after a successful LoadFromDisk and 0 after Unload or a failed load; W and H hold
// the pixel size.
class TBild {
  public:
    // The path of the last load attempt; label keeps the last successful one.
    Text url;
    Image data;
    float X = 0;
    float Y = 0;
    float W = 0;
    float H = 0;
    float sc = 0;
    float rot = 0;
    int isLoaded = 0;
    int isCentered = 0;
    Text label;

    TBild();
    int LoadFromDisk(const Text& path, int flags);
    int Unload();
    int Paint();
    int PaintXY(float x, float y);
    int setXY(float x, float y);
    int Center();
    int setHandleTopLeft();
};
