/*
 * Fills a glyph's five metrics from five consecutive int32 reads, leaving its image untouched.
 */
#include "bitmapfont/bitmap_char.h"

int TBitMapChar::LoadDrawRenderingData(const ByteStream& stream) {
    DrawOffsetX = readInt32(stream);
    DrawOffsetY = readInt32(stream);
    DrawWidth = readInt32(stream);
    DrawHeight = readInt32(stream);
    Charwidth = readInt32(stream);
    return 0;
}
