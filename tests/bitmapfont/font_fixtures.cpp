/*
 * Builds .fmf test bytes and the shared fixtures the font tests use. fmfBytes turns each
 * GlyphRecord into a little-endian code, the tag line, a length-prefixed PNG (or the text
 * "nopicture" when w is 0), a zero int32, the five metrics and a newline. The solid PNGs are drawn
 * into a pixel buffer, saved through a temporary folder and cached by size and colour. RecordingFX
 * counts text begin and end calls and logs each glyph call with its layer, pen position and blend
 * mode. FontDisplayTest opens a 1024x768 display before each test, and litBackBuffer scans that
 * buffer for the box of lit pixels.
 */
#include "tests/bitmapfont/font_fixtures.h"

#include "platform/display.h"
#include "platform/pixelbuffer.h"
#include "platform/render2d.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <tuple>

namespace {

// Writes the low byte first: 0x4E2D becomes 2D 4E 00 00, and -1 becomes four 0xFF bytes.
void putInt32(std::string& out, int32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> shift));
}

// PNG bytes of a solid picture, made once per size and colour.
std::string solidPng(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    // Static, so a picture is made once per test process and shared by every test that asks for
    // the same size and colour.
    static std::map<std::tuple<int, int, int, int, int>, std::string> cache;
    auto key = std::make_tuple(w, h, r, g, b);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    PixelBuffer px = newPixelBuffer(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px->pixels + y * px->pitch + x * 4;
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
    TempFolder temp;
    EXPECT_TRUE(savePixelBufferPng(px, temp.text("g.png"), 6));
    return cache[key] = temp.readFile("g.png");
}

} // namespace

std::string fmfBytes(const std::vector<GlyphRecord>& records) {
    std::string out;
    for (const GlyphRecord& rec : records) {
        // For w <= 0 the length written is 0, yet the nine bytes "nopicture" still follow it.
        const std::string png = rec.w > 0 ? solidPng(rec.w, rec.h, rec.r, rec.g, rec.b) : "";
        putInt32(out, rec.code);
        out += rec.tag + "\n";
        putInt32(out, static_cast<int32_t>(png.size()));
        out += png.empty() ? std::string("nopicture") : png;
        out += "\n";
        putInt32(out, 0);
        for (int32_t v : {rec.offsetX, rec.offsetY, rec.drawWidth, rec.drawHeight, rec.advance})
            putInt32(out, v);
        out += "\n";
    }
    return out;
}

std::vector<GlyphRecord> faceRecords(const std::vector<std::pair<int, int>>& codeAndAdvance) {
    std::vector<GlyphRecord> out;
    for (auto [code, advance] : codeAndAdvance) {
        GlyphRecord rec;
        rec.code = code;
        // The picture is at least 1 pixel wide so a PNG is always written; advance 1 gives w 1 but
        // draw width 0.
        rec.w = std::max(advance - 1, 1);
        rec.drawWidth = advance - 1;
        rec.advance = advance;
        out.push_back(rec);
    }
    return out;
}

int RecordingFX::DrawTextBegin(TDrawTextAction&) {
    ++begins;
    return 0;
}

int RecordingFX::DrawTextEnd(TDrawTextAction&) {
    ++ends;
    return 0;
}

int RecordingFX::record(TDrawCharAction& a) {
    calls.push_back({a.Status, a.Char, a.X, a.Y, getBlendMode()});
    // Setting Handled tells the renderer not to draw the glyph itself.
    if (handle) a.Handled = 1;
    return 0;
}

std::vector<RecordingFX::Call> RecordingFX::of(int layer) const {
    std::vector<Call> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [layer](const Call& c) { return c.layer == layer; });
    return out;
}

void FontDisplayTest::SetUp() {
    install();
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    clearBackBuffer();
}

void FontDisplayTest::loadInto(TBitmapFont& font, const std::vector<GlyphRecord>& records) {
    temp.writeFile("font.fmf", fmfBytes(records));
    font.Load(temp.text("font.fmf"), 0);
    ASSERT_EQ(font.FontLoaded(), 1);
}

LitBox litBackBuffer() {
    PixelBuffer px = grabBackBuffer(0, 0, 1024, 768);
    int left = 1024, top = 768, right = -1, bottom = -1;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const uint8_t* p = px->pixels + y * px->pitch + x * 4;
            // A pixel counts as lit when any of its first three channels is non-zero; the alpha
            // byte is ignored.
            if (p[0] || p[1] || p[2]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    // No lit pixel leaves right at -1 and returns the all-zero box, w = 0.
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}
