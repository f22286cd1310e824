// Fonts whose glyph pictures were decoded ahead of the load.
#include "bitmapfont/bitmap_font.h"
#include "bitmapfont/font_prefetch.h"
#include "platform/core/gfx/prefetched_pictures.h"
#include "platform/picture_prefetch.h"
#include "tests/bitmapfont/font_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

GlyphRecord record(int32_t code, const std::string& tag, int w, uint8_t shade) {
    GlyphRecord r;
    r.code = code;
    r.tag = tag;
    r.w = w;
    // Height runs 3 to 6 and advance 4 to 10 with the code; blue is the code's low byte, so glyphs
    // differ in both size and pixels.
    r.h = 3 + code % 4;
    r.r = shade, r.g = static_cast<uint8_t>(255 - shade), r.b = static_cast<uint8_t>(code);
    r.advance = 4 + code % 7;
    return r;
}

// Forty codes in three layers, sizes and colours varying.
std::vector<GlyphRecord> wholeFont() {
    std::vector<GlyphRecord> records;
    // 40 codes times three layers gives 120 records, each code written shadow, border, face.
    for (int code = 32; code < 72; ++code)
        for (const char* tag : {"SHADOW", "BORDER", "FACE"})
            records.push_back(record(code, tag, 2 + code % 5, static_cast<uint8_t>(code * 5)));
    return records;
}

std::string pixelsOf(const Image& img) {
    if (!img) return "none";
    PixelBuffer px = lockImageFrame(img, 0);
    // Copies pitch times height bytes, so any row padding is compared too.
    std::string bytes(reinterpret_cast<const char*>(px->pixels),
                      static_cast<size_t>(px->pitch) * px->height);
    unlockImageFrame(img, 0);
    return std::to_string(px->width) + "x" + std::to_string(px->height) + ":" + bytes;
}

// Everything a load leaves in the font, layer by layer and slot by slot.
std::string contentOf(const TBitmapFont& font) {
    // Dumps every non-empty slot as text, so comparing two strings compares metrics, anchors and
    // pixels of all layers.
    std::string out = "loaded " + std::to_string(font.FontLoaded()) + "\n";
    for (const TGlyphTable* t :
         {&font.PrivateData.Shadow, &font.PrivateData.Border, &font.PrivateData.Face}) {
        out += "table " + std::to_string(t->size()) + "\n";
        for (size_t code = 0; code < t->size(); ++code) {
            const TBitMapChar* g = (*t)[code].get();
            if (!g) continue;
            out += std::to_string(code) + " " + std::to_string(g->DrawOffsetX) + " " +
                   std::to_string(g->DrawOffsetY) + " " + std::to_string(g->DrawWidth) + " " +
                   std::to_string(g->DrawHeight) + " " + std::to_string(g->Charwidth) + " " +
                   std::to_string(imageAnchorX(g->Image)) + " " + pixelsOf(g->Image) + "\n";
        }
    }
    return out;
}

struct Loaded {
    std::string content;
    std::string stdoutText;
};

Loaded loadFile(const Text& path, int flags) {
    TBitmapFont font;
    testing::internal::CaptureStdout();
    // Only the loader's own exception is caught; stdout is captured around the load so printed
    // messages can be compared.
    try {
        font.Load(path, flags);
    } catch (const TBitmapFontLoadException&) {
        // the reader's own failure; what was read stays
    }
    Loaded l;
    l.stdoutText = testing::internal::GetCapturedStdout();
    l.content = contentOf(font);
    return l;
}

} // namespace

// Whatever the file holds, a load that finds its pictures decoded ahead
// gives the same glyphs, metrics, pixels and messages as one that decodes
// them itself, and leaves no decoded picture behind.
TEST(FontPrefetch, APrefetchedLoadEqualsTheSynchronousOne) {
    const std::string whole = fmfBytes(wholeFont());
    // w = 0 gives an unreadable picture, inserted at index 10 among the shadow records.
    GlyphRecord unreadable = record(50, "SHADOW", 0, 0);
    GlyphRecord badTag = record(51, "Face", 3, 0);
    std::vector<GlyphRecord> withUnreadable = wholeFont();
    withUnreadable.insert(withUnreadable.begin() + 10, unreadable);
    std::vector<GlyphRecord> withBadTag = wholeFont();
    // The "Face" tag at index 60 stops the load halfway.
    withBadTag.insert(withBadTag.begin() + 60, badTag);
    std::vector<GlyphRecord> withWideCode = wholeFont();
    // Code 300 grows the tables to 65536; 70000 has no slot and is read and dropped.
    withWideCode.insert(withWideCode.begin() + 30, record(300, "FACE", 3, 9));
    withWideCode.insert(withWideCode.begin() + 31, record(70000, "BORDER", 3, 9));
    const struct {
        const char* name;
        std::string bytes;
        int flags;
    } cases[] = {
        {"whole", whole, 0},
        {"whole, filtered and masked", whole, kImageDefault},
        {"cut inside a picture", whole.substr(0, whole.size() / 2), 0},
        {"cut inside the last metrics", whole.substr(0, whole.size() - 9), 0},
        {"an unreadable shadow picture", fmfBytes(withUnreadable), 0},
        {"an unknown tag", fmfBytes(withBadTag), 0},
        {"codes above 255 and without a slot", fmfBytes(withWideCode), 0},
    };
    TempFolder temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp.writeFile("font.fmf", c.bytes);
        const Text path = temp.text("font.fmf");
        // The plain load runs before any prefetch, so it decodes every picture itself and serves
        // as the reference.
        const Loaded plain = loadFile(path, c.flags);
        prefetchFontPictures(path);
        const Loaded ahead = loadFile(path, c.flags);
        EXPECT_EQ(ahead.stdoutText, plain.stdoutText);
        EXPECT_TRUE(ahead.content == plain.content) << "the glyphs differ";
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        // A false from takePrefetchedPicture at every picture offset, even past a cut or a bad
        // tag, shows the second load left nothing decoded.
        for (int64_t at : fontPictureOffsets(bytes)) {
            DecodedPicture left;
            int64_t end = 0;
            EXPECT_FALSE(takePrefetchedPicture(path, at, left, end)) << "kept at " << at;
        }
        // Cleared between cases so no picture carries over into the next file at the same path.
        dropPrefetchedPictures();
    }
}

TEST(FontPrefetch, EveryGlyphPictureOfAWholeFileIsFound) {
    const std::vector<GlyphRecord> records = wholeFont();
    const std::string bytes = fmfBytes(records);
    const std::vector<int64_t> offsets =
        fontPictureOffsets(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    // One offset per record, each pointing at a PNG signature.
    ASSERT_EQ(offsets.size(), records.size());
    for (int64_t at : offsets)
        EXPECT_EQ(std::memcmp(bytes.data() + at, "\x89PNG", 4), 0) << at;
}
