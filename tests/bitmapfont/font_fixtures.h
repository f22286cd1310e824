// Test helpers of the font renderer: a writer of small .fmf files, a text
// effect that records the glyphs it is shown, and a headless display.
#pragma once

#include "bitmapfont/bitmap_font.h"
#include "tests/platform/backend_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

// One glyph-layer record. The image is a solid w x h picture of the colour;
// w = 0 writes bytes that are no picture.
struct GlyphRecord {
    int32_t code = 65;
    std::string tag = "FACE";
    int w = 4, h = 4;
    uint8_t r = 255, g = 255, b = 255;
    int32_t offsetX = 0, offsetY = 0, drawWidth = 4, drawHeight = 4, advance = 5;
};

// The bytes of a font file holding the records in order.
std::string fmfBytes(const std::vector<GlyphRecord>& records);
// Faces for codes with the given advances (draw width = advance - 1).
std::vector<GlyphRecord> faceRecords(const std::vector<std::pair<int, int>>& codeAndAdvance);

// Records every per-glyph call; with `handle` set it draws nothing itself.
class RecordingFX : public iTextRendererFXBase {
  public:
    struct Call {
        int layer;
        int code;
        float x, y;
        int blend;
    };
    std::vector<Call> calls;
    int begins = 0, ends = 0;
    bool handle = true;

    int DrawTextBegin(TDrawTextAction&) override;
    int DrawTextEnd(TDrawTextAction&) override;
    int DrawShadowChar(TDrawCharAction& a) override { return record(a); }
    int DrawBorderChar(TDrawCharAction& a) override { return record(a); }
    int DrawFaceChar(TDrawCharAction& a) override { return record(a); }

    // The calls of one layer (an eDrawCharStatus value).
    std::vector<Call> of(int layer) const;

  private:
    int record(TDrawCharAction& a);
};

// A headless back end with an open 1024x768 window and a temporary folder.
class FontDisplayTest : public HeadlessFixture {
  protected:
    void SetUp() override;
    // Writes the records to a file in the temporary folder and loads them
    // into `font` with image flags 0 (exact pixels).
    void loadInto(TBitmapFont& font, const std::vector<GlyphRecord>& records);
};

// Bounding box of the lit pixels of the whole back buffer (w = 0: none).
struct LitBox {
    int x = 0, y = 0, w = 0, h = 0;
};
LitBox litBackBuffer();
