// Reads a bitmap font file back into its glyph layers (for the contact sheets).
#pragma once

#include "rgba_image.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace fonts {

struct ReadGlyph {
    RgbaImage image;
    int offsetX = 0, offsetY = 0, drawWidth = 0, drawHeight = 0, advance = 0;
};

enum Layer { kShadow = 0, kBorder = 1, kFace = 2 };

struct ReadFont {
    std::map<int, std::array<std::optional<ReadGlyph>, 3>> glyphs; // by code, by Layer
    const ReadGlyph* get(int code, Layer layer) const;
    int lineHeight() const; // the space face glyph's drawn height
};

// Nothing when the file is missing or damaged.
std::optional<ReadFont> readFontFile(const std::string& path);

} // namespace fonts
