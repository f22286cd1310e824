// The glyph tables and drawing state behind a bitmap font.
#pragma once

#include "bitmapfont/bitmap_char.h"
#include "bitmapfont/render_status.h"
#include "platform/text.h"

#include <functional>
#include <memory>
#include <vector>

class TBitmapFont;

// One layer's glyphs by character code; an empty slot has no record.
using TGlyphTable = std::vector<std::unique_ptr<TBitMapChar>>;
// Told the load progress in percent; its result is not used.
using TProgressFunction = std::function<int(float)>;

// Slots of a table before and after its one growth.
constexpr int kSmallGlyphTable = 256;
constexpr int kFullGlyphTable = 65536;

class TPrivateBitmapFont {
  public:
    TGlyphTable Shadow;
    TGlyphTable Border;
    TGlyphTable Face;
    TProgressFunction Progress;
    int DrawShadow = 1;
    int DrawBorder = 1;
    int FontLoaded = 0; // 1 once a load has run to the end of its file
    int ShadowBlend = 3;
    int FaceBlend = 3;
    int BorderBlend = 3;
    TRenderStatus RenderStatus; // drawing state saved while a text is drawn

    TPrivateBitmapFont();

    int DrawFaceText(const Text& text, float x, float y, TBitmapFont& font);
    int DrawBorderText(const Text& text, float x, float y, TBitmapFont& font);
    int DrawShadowText(const Text& text, float x, float y, TBitmapFont& font);
    int DrawTextLine(const Text& text, float x, float y, int applyBlend, TBitmapFont& font);

    // The glyph record of a table at a code; nothing for an empty slot or a
    // code outside the table.
    static TBitMapChar* GlyphAt(const TGlyphTable& table, int code);
    // The face glyph's DrawHeight of the space, 0 without one.
    int LineHeight() const;

  private:
    // One layer pass; `layer` is an eDrawCharStatus value.
    int DrawLayerText(int layer, const Text& text, float x, float y, TBitmapFont& font);
};
