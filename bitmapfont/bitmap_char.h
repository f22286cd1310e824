// One glyph of one layer: its image and placement metrics.
#pragma once

#include "platform/image.h"
#include "platform/stream.h"

class TBitMapChar {
  public:
    int DrawOffsetX = 0; // the image's top-left corner relative to the pen
    int DrawOffsetY = 0;
    int DrawWidth = 0; // size of the drawn glyph
    int DrawHeight = 0;
    int Charwidth = 0; // advance of the pen
    ::Image Image;     // none when the layer has no picture for the code

    // Reads the five metrics (int32 each, in field order) from the stream.
    int LoadDrawRenderingData(const ByteStream& stream);
};
