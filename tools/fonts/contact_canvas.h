// An opaque canvas on which glyph layers are composed the way the game draws
// them, for review sheets.
#pragma once

#include "fmf_reader.h"
#include "font_specs.h"
#include "rgba_image.h"

#include <string>

namespace fonts {

class ContactCanvas {
  public:
    ContactCanvas(int width, int height);

    // Vertical gradient from top to bottom colour over the rows y0..y1.
    void fillBand(int y0, int y1, Colour top, Colour bottom);
    // A filled rounded box centred on (cx, cy), like a button or a frame.
    void fillRoundBox(int cx, int cy, int w, int h, int radius, Colour fill, Colour rim);

    // Draws a Latin-1 text with the game's layer switches and kerning of the
    // font; align 1 centres on x. The pen y is the top of the line.
    void drawText(const ReadFont& font, const FontSpec& spec, const std::string& text, double x,
                  int y, int align = 0);
    // The game's measure of a text (advances plus kerning, last drawn width).
    static int textWidth(const ReadFont& font, const FontSpec& spec, const std::string& text);

    const RgbaImage& image() const { return image_; }

  private:
    void blit(const RgbaImage& src, int x, int y);
    RgbaImage image_;
};

} // namespace fonts
