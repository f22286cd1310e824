// The back buffer copied into a buffer the caller keeps, for screenshots.
#pragma once

#include "platform/pixelbuffer.h"

#include <cstdint>

// Copies the back buffer as drawn so far, from (x, y), into the whole of
// `into`: the colour channels as drawn, alpha as the target holds it (it means
// nothing there); what lies outside the back buffer reads as black.
void copyBackBufferInto(PixelBufferObj& into, int x, int y);

// How the pixels of a raw copy are laid out.
enum class ShotLayout : uint8_t {
    Rgba, // R, G, B, A bytes: as copyBackBufferInto gives them
    Bgrx, // B, G, R and a byte that means nothing (32-bit xRGB words)
};
// The same copy in the back buffer's own layout where that is one of the
// above and needs no conversion; other back buffers are converted to Rgba
// here. What lies outside the back buffer is zero (black in either layout).
ShotLayout copyBackBufferRaw(PixelBufferObj& into, int x, int y);
// Turns a raw copy into R, G, B bytes with alpha 255 (any thread).
void shotPixelsToOpaqueRgba(PixelBufferObj& buf, ShotLayout layout);
