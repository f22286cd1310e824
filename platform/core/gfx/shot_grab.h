// The back buffer copied into a buffer the caller keeps, for screenshots.
#pragma once

#include "platform/pixelbuffer.h"

// Copies the back buffer as drawn so far, from (x, y), into the whole of
// `into`: the colour channels as drawn, alpha as the target holds it (it means
// nothing there); what lies outside the back buffer reads as black.
void copyBackBufferInto(PixelBufferObj& into, int x, int y);
