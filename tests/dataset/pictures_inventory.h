// The pictures the game reads, as it spells them, with what it needs of each.
#pragma once

#include "platform/image.h"

#include <string>
#include <vector>

namespace pictures {

enum class Need {
    Any,     // drawn with blending: any pixels
    Alpha,   // an overlay: the file has an alpha channel
    HitMask, // pixel-tested: alpha channel and an opaque anchor point
    Opaque,  // drawn Solid: every pixel fully opaque
};

struct PictureCase {
    std::string path; // as the game spells it
    int minW, maxW, minH, maxH;
    Need need;
    bool jpeg;
};

const std::vector<PictureCase>& inventory();

// The loaded picture (flags 0, so no mask is applied) with its pixels.
struct Loaded {
    Image image;
    PixelBuffer pixels;
    int w = 0, h = 0;
    int alphaAt(int x, int y) const;
    bool opaqueBlackAt(int x, int y) const;
};
Loaded load(const std::string& path);
// The file's bytes as found by the game's path resolver ("" when missing).
std::string fileBytes(const std::string& path);
// Whether a PNG's colour type carries alpha (gray+alpha or RGBA, or a tRNS chunk).
bool pngHasAlphaChannel(const std::string& bytes);

} // namespace pictures
