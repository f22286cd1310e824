// PixelBuffer: pixels in memory, 8-bit R, G, B, A in that byte order.
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <memory>
#include <vector>

struct PixelBufferObj {
    int width = 0;
    int height = 0;
    int pitch = 0;                   // bytes per row
    uint8_t* pixels = nullptr;       // width*height*4 bytes, rows `pitch` apart
    std::vector<uint8_t> storage;    // owner of `pixels` unless this is a view
    std::shared_ptr<void> keepAlive; // the owner of a view's pixels
};
using PixelBuffer = std::shared_ptr<PixelBufferObj>;

PixelBuffer newPixelBuffer(int width, int height);
// Copies all four channels without blending; cut at dst's edges.
void pastePixelBuffer(const PixelBuffer& src, const PixelBuffer& dst, int x, int y);
// Compression 0..9; true on success (the game ignores the result).
bool savePixelBufferPng(const PixelBuffer& buf, const Text& path, int compression);
// PNG or JPEG by content; nothing when unreadable.
PixelBuffer loadPixelBuffer(const Text& path);
// A copy in which pure black (0,0,0) pixels get alpha 0.
PixelBuffer maskedPixelBufferCopy(const PixelBuffer& src);
