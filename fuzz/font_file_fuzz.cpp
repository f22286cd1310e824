// An .fmf font: the three glyph tables keep one length (256 or 65,536), a
// code read in any layer has a record in all three, every glyph's metrics
// lie within +-4096 with its picture anchored at minus its draw offset, the
// load progress stays within 0-100 %, and measuring never overflows.
#include "bitmapfont/bitmap_font.h"
#include "bitmapfont/render_errors.h"
#include "fuzz/fuzz_support.h"
#include "platform/image.h"
#include "platform/stream.h"

namespace {

// `whole`: the file was read to its end (a record cut short keeps its
// picture without placing it).
void checkGlyph(const TBitMapChar& g, bool whole) {
    for (int v : {g.DrawOffsetX, g.DrawOffsetY, g.DrawWidth, g.DrawHeight, g.Charwidth})
        FUZZ_CHECK(v >= -4096 && v <= 4096);
    if (g.Image && whole) {
        FUZZ_CHECK(imageAnchorX(g.Image) == static_cast<float>(-g.DrawOffsetX));
        FUZZ_CHECK(imageAnchorY(g.Image) == static_cast<float>(-g.DrawOffsetY));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TBitmapFont font;
    // Odd sizes take the masked face path.
    font.UseMask = static_cast<int>(size % 2);
    font.MaskColorRed = 255;
    font.SetProgressFunction([](float percent) {
        FUZZ_CHECK(percent >= 0.0f && percent < 100.0f);
        return 0;
    });
    try {
        font.Load(openMemoryStream(std::vector<uint8_t>(data, data + size)), 2);
    } catch (const TBitmapFontLoadException&) {
        FUZZ_CHECK(font.FontLoaded() == 0); // a record with an unknown layer tag
    }

    const TPrivateBitmapFont& p = font.PrivateData;
    FUZZ_CHECK(p.Face.size() == 256 || p.Face.size() == 65536);
    FUZZ_CHECK(p.Border.size() == p.Face.size() && p.Shadow.size() == p.Face.size());
    Text all;
    for (size_t c = 0; c < p.Face.size(); ++c) {
        const bool any = p.Face[c] || p.Border[c] || p.Shadow[c];
        if (!any) continue;
        FUZZ_CHECK(p.Face[c] && p.Border[c] && p.Shadow[c]);
        for (const TGlyphTable* t : {&p.Face, &p.Border, &p.Shadow})
            checkGlyph(*(*t)[c], font.FontLoaded() == 1);
        all += static_cast<char16_t>(c);
    }
    const int height = font.GetFontHeight();
    FUZZ_CHECK(height >= -4096 && height <= 4096);
    font.GetTxtWidth(all);
    // A wide glyph repeated until the sum passes the int range.
    for (char16_t c : all)
        if (p.Face[c] && (p.Face[c]->Charwidth >= 2048 || p.Face[c]->Charwidth <= -2048)) {
            font.GetTxtWidth(Text(1100000, c));
            break;
        }
    return 0;
}
