// Renders one character of a font into its face, border and shadow pictures.
#pragma once

#include "font_specs.h"
#include "rgba_image.h"

#include <memory>
#include <optional>

namespace fonts {

// One layer's picture and where its top-left corner lies relative to the pen
// at the top of the line.
struct LayerGlyph {
    RgbaImage image;
    int offsetX = 0;
    int offsetY = 0;
};

struct RenderedGlyph {
    int advance = 0;
    LayerGlyph face;                  // a transparent box for blanks
    std::optional<LayerGlyph> border; // a transparent dot for blanks
    std::optional<LayerGlyph> shadow; // absent for fonts drawn without shadow
};

class GlyphRenderer {
  public:
    // Throws std::runtime_error when an outline font cannot be opened.
    explicit GlyphRenderer(const FontSpec& spec);
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    // Throws std::runtime_error when neither outline font has the character.
    RenderedGlyph render(int code);

  private:
    RenderedGlyph blank(int advance, int width) const;
    LayerGlyph widened(const LayerGlyph& face) const;
    struct Faces;
    const FontSpec& spec_;
    std::unique_ptr<Faces> faces_;
    int digitAdvance_ = 0;
    // With tabular digits: the box every digit's face picture fills, from
    // the pen, and how wide the blank's face picture is, so that a number
    // measures the same with or without one trailing blank.
    int digitBoxLeft_ = 0, digitBoxWidth_ = 0, blankWidth_ = 0;
};

} // namespace fonts
