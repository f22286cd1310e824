// The eight bitmap fonts of the game: which outline font each is rendered
// from, at what size, with which colours, and how the game draws it.
#pragma once

#include <cstdint>
#include <span>

namespace fonts {

struct Colour {
    uint8_t r, g, b;
};

struct FontSpec {
    const char* file;       // name under data/fonts/
    const char* outline;    // installed outline font
    int pixelSize;          // em size in pixels
    int baseline;           // baseline, in pixels below the top of the line box
    int lineHeight;         // line box height (the space glyph's drawn height)
    Colour faceTop;         // face colour at the cap top
    Colour faceBottom;      // face colour at the descender
    Colour border;          // border colour
    double borderRadius;    // border thickness in pixels
    int borderAlpha;        // border opacity 0..255
    int borderBlur;         // box-blur passes of radius 1 over the border
    Colour shadow;          // shadow colour
    int shadowAlpha;        // shadow opacity 0..255
    int shadowDx, shadowDy; // shadow offset from the glyph
    int shadowBlur;         // box-blur radius of the shadow
    bool tabularDigits;     // all digits advance alike
    // How the game draws the font (its layer switches and kerning).
    bool drawsShadow;
    bool drawsBorder;
    double hkf, vkf;
};

// All eight, in the order the game loads them.
std::span<const FontSpec> allFonts();

// The character codes every font covers: printable ASCII and Latin-1.
std::span<const int> coveredCodes();

// Outline font used for a character the chosen outline font lacks.
extern const char* const kFallbackOutline;

} // namespace fonts
