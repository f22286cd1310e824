// Convenience routines of the font renderer: loading a font file in one call
// and drawing with errors turned into the renderer's exception.
#pragma once

#include "bitmapfont/bitmap_font.h"

#include <memory>

// A new font loaded from url with image flags 2, or nothing when the load
// did not reach the end of the file. TBitmapFontLoadException passes through.
std::unique_ptr<TBitmapFont> LoadFontFile(const Text& url, TProgressFunction progress);
std::unique_ptr<TBitmapFont> LoadFontFile(const ByteStream& url, TProgressFunction progress);
// DrawText at (x, y) without alignment; raises TDrawTextException for no font
// or for an exception raised while drawing.
int DrawFontText(TBitmapFont* font, const Text& text, int x, int y, int applyBlend);
int EmptyFunction();
