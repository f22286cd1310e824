// Decoding a font file's glyph pictures ahead of its load.
#pragma once

#include "platform/text.h"

#include <cstdint>
#include <vector>

// Where the glyph pictures of an .fmf file's bytes start, record by record,
// up to the first record that is not whole or not of a known layer.
std::vector<int64_t> fontPictureOffsets(const std::vector<uint8_t>& bytes);
// Starts decoding the glyph pictures of the font file on the background
// pool; a later TBitmapFont::Load of the same path takes them.
void prefetchFontPictures(const Text& url);
