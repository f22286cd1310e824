// A small reader of built bitmap font files for the data-set tests: walks the
// records exactly as the game's loader does and keeps what it found.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dataset {

struct FmfGlyph {
    int offsetX = 0, offsetY = 0, drawWidth = 0, drawHeight = 0, advance = 0;
    int imageWidth = 0, imageHeight = 0;
    bool rgba = false;          // the PNG is 8-bit RGBA
    std::vector<uint8_t> alpha; // one byte per pixel, rows top to bottom
    int maxAlpha() const;
};

struct FmfFont {
    // code -> tag ("SHADOW", "BORDER", "FACE") -> glyph
    std::map<int, std::map<std::string, FmfGlyph>> glyphs;
    std::string error; // empty when the whole file read cleanly

    const FmfGlyph* find(int code, const std::string& tag) const;
    int height() const; // the FACE DrawHeight of the space
    // The game's text measure: advances plus kerning, the last glyph's drawn width.
    int width(const std::string& latin1, double hkf) const;
};

FmfFont readFmf(const std::string& path);

// readFmf, once per path and run; the fonts are a few hundred kilobytes each.
const FmfFont& readFmfOnce(const std::string& path);

} // namespace dataset
