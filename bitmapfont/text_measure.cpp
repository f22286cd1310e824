// Measuring texts and drawing them wrapped to a width.
#include "bitmapfont/bitmap_font.h"
#include "bitmapfont/text_draw.h"
#include "platform/display.h"
#include "platform/render2d.h"

#include <cmath>
#include <cstdint>

int TBitmapFont::GetTxtWidth(const Text& text) {
    const float hkf = Kerning.GetHKerning();
    int w = 0;
    const TBitMapChar* last = nullptr;
    // Each glyph adds its unscaled advance plus the horizontal kerning. Codes for which GlyphAt
    // gives no glyph add nothing.
    for (char16_t unit : text) {
        const TBitMapChar* g = TPrivateBitmapFont::GlyphAt(PrivateData.Face, unit);
        if (!g) continue;
        // The sum passes through int64_t and float before TruncateToInt clamps it, so a fraction
        // is dropped at every step. A kerning of 0.5 therefore adds nothing to a positive total.
        w = TruncateToInt(static_cast<float>(int64_t{w} + g->Charwidth) + hkf);
        last = g;
    }
    // The last glyph counts with its drawn width in place of its advance, and its trailing kerning
    // stays. Two glyphs with advance 10 and kerning 1 sum to 22; a drawn width of 8 then gives 22
    // - 10 + 8 = 20.
    if (last)
        w = TruncateToInt(static_cast<double>(int64_t{w} - last->Charwidth + last->DrawWidth));
    return w;
}

int TBitmapFont::GetFontHeight() {
    return PrivateData.LineHeight();
}

// Lines break at any character whose drawn width would reach the limit; a
// line feed, or a code beyond the tables, ends the line.
int TBitmapFont::DrawTextMaxWidth(const Text& text, float x, float y, double maxWidth,
                                  int applyBlend) {
    float sx, sy;
    getDrawScale(sx, sy);
    const float hkf = Kerning.GetHKerning(), vkf = Kerning.GetVKerning();
    const double lineStep =
        static_cast<double>(GetFontHeight()) * sy + static_cast<double>(vkf) * sy;
    Text line;
    double lineWidth = 0.0;
    double penY = y;
    for (char16_t unit : text) {
        const int c = unit;
        // A line feed or a code beyond the face table ends the line. Codes without a face glyph
        // are dropped.
        if (c != 10 && c < static_cast<int>(PrivateData.Face.size())) {
            const TBitMapChar* g = TPrivateBitmapFont::GlyphAt(PrivateData.Face, c);
            if (g) {
                const double advance = static_cast<double>(g->Charwidth) * sx + hkf * sx;
                // The line breaks when this character's drawn width would reach maxWidth less one
                // scaled pixel. At scale 1 with limit 100, a line at 92 plus a glyph drawn 8 wide
                // gives 100 >= 99, so it breaks.
                if (lineWidth + static_cast<double>(g->DrawWidth) * sx + hkf * sx >=
                    maxWidth - std::fabs(sx)) {
                    DrawText(line, x, static_cast<float>(penY), applyBlend, 0);
                    // An empty line, which happens when the first character is already too wide,
                    // takes no vertical step.
                    if (!line.empty()) penY += lineStep;
                    // The character that caused the break starts the next line.
                    line = Text(1, unit);
                    lineWidth = advance;
                } else {
                    line += unit;
                    lineWidth += advance;
                }
            }
        } else {
            DrawText(line, x, static_cast<float>(penY), applyBlend, 0);
            // Unlike a width break, a line feed always moves down, so empty lines keep their
            // height.
            penY += lineStep;
            line.clear();
            lineWidth = 0.0;
        }
        // Drawing stops once the pen is past the display height.
        if (penY > displayHeight()) return 0;
    }
    if (!line.empty()) DrawText(line, x, static_cast<float>(penY), applyBlend, 0);
    return 0;
}
