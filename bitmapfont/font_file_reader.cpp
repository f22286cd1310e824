// TBitmapFont::Load: reading an .fmf file, a plain run of glyph-layer
// records (code, tag line, int32, PNG, line, int32, five metrics, line).
#include "bitmapfont/bitmap_font.h"
#include "platform/filesystem.h"
#include "platform/pixelbuffer.h"
#include "platform/runtime.h"

#include <algorithm>
#include <utility>

namespace {

// Closes the font's stream on every way out of a load.
class StreamCloser {
  public:
    explicit StreamCloser(ByteStream s) : s_(std::move(s)) {}
    ~StreamCloser() { closeByteStream(s_); }
    StreamCloser(const StreamCloser&) = delete;
    StreamCloser& operator=(const StreamCloser&) = delete;

  private:
    ByteStream s_;
};

// A copy of the pixels in which the mask colour is transparent.
PixelBuffer maskedCopy(const PixelBuffer& src, int r, int g, int b) {
    PixelBuffer out = newUnsetPixelBuffer(src->width, src->height);
    for (int y = 0; y < src->height; ++y) {
        const uint8_t* from = src->pixels + static_cast<size_t>(y) * src->pitch;
        uint8_t* to = out->pixels + static_cast<size_t>(y) * out->pitch;
        for (int x = 0; x < src->width; ++x, from += 4, to += 4) {
            std::copy(from, from + 4, to);
            if (from[0] == r && from[1] == g && from[2] == b) to[3] = 0;
        }
    }
    return out;
}

// The picture of a face record read with the font's mask colour: masked and
// unfiltered whatever the image flags say.
Image loadMaskedImage(const ByteStream& s, const TBitmapFont& font) {
    Image raw = loadImageFrom(s, 0);
    if (!raw) return nullptr;
    PixelBuffer pixels = lockImageFrame(raw, 0);
    Image masked;
    if (pixels)
        masked = loadImageFrom(
            maskedCopy(pixels, font.MaskColorRed, font.MaskColorGreen, font.MaskColorBlue), 1);
    unlockImageFrame(raw, 0);
    return masked;
}

// No glyph of a real font comes near this many pixels in any metric; a
// record beyond it is damaged, and keeping it would overflow the sums of
// drawing and measuring.
constexpr int kMaxGlyphMetric = 4096;

bool metricsInRange(const TBitMapChar& g) {
    for (int v : {g.DrawOffsetX, g.DrawOffsetY, g.DrawWidth, g.DrawHeight, g.Charwidth})
        if (v < -kMaxGlyphMetric || v > kMaxGlyphMetric) return false;
    return true;
}

// The fields of a record after its tag, into `glyph`. The picture counts as
// soon as it is read (a file cut inside the metrics keeps it); a glyph whose
// metrics lie out of range is dropped, `glyph` keeping what it held before.
void readGlyphLayer(const ByteStream& s, TBitMapChar& glyph, Image image, bool reportMissing,
                    int32_t code, const Text& tag) {
    Image previous = std::exchange(glyph.Image, std::move(image));
    readTextLine(s);
    if (reportMissing && !glyph.Image) printStdoutLine(u"ERROR LOADING PNG");
    readInt32(s);
    TBitMapChar read;
    read.LoadDrawRenderingData(s);
    readTextLine(s);
    if (!metricsInRange(read)) {
        debugLogLine(u"Glyphe mit Massen ausserhalb +-4096 verworfen: Zeichen " + intToText(code) +
                     u", " + tag);
        glyph.Image = std::move(previous);
        return;
    }
    read.Image = std::move(glyph.Image);
    glyph = std::move(read);
    if (glyph.Image)
        setImageAnchor(glyph.Image, static_cast<float>(-glyph.DrawOffsetX),
                       static_cast<float>(-glyph.DrawOffsetY));
}

void growTables(TPrivateBitmapFont& p) {
    for (TGlyphTable* t : {&p.Face, &p.Border, &p.Shadow})
        t->resize(kFullGlyphTable);
}

TBitMapChar& slotAt(TGlyphTable& table, int code) {
    std::unique_ptr<TBitMapChar>& slot = table[static_cast<size_t>(code)];
    if (!slot) slot = std::make_unique<TBitMapChar>();
    return *slot;
}

// Reads records up to the end of the stream. A record cut short by the end
// of the file ends the load, leaving FontLoaded as it was.
void readFontStream(TBitmapFont& font, const ByteStream& s, int imageFlags) {
    TPrivateBitmapFont& p = font.PrivateData;
    int lastReported = 0;
    try {
        while (!streamAtEnd(s)) {
            const int32_t code = readInt32(s);
            const bool hasSlot = code >= 0 && code < kFullGlyphTable;
            if (hasSlot && code > 255 && p.Face.size() <= kSmallGlyphTable) growTables(p);

            // A code without a slot is read into scratch records and dropped,
            // so that the stream stays in step.
            TBitMapChar scratch[3];
            TBitMapChar& shadow = hasSlot ? slotAt(p.Shadow, code) : scratch[0];
            TBitMapChar& border = hasSlot ? slotAt(p.Border, code) : scratch[1];
            TBitMapChar& face = hasSlot ? slotAt(p.Face, code) : scratch[2];

            const Text tag = readTextLine(s);
            if (tag == u"SHADOW" || tag == u"BORDER") {
                const bool isShadow = tag == u"SHADOW";
                readInt32(s);
                readGlyphLayer(s, isShadow ? shadow : border, loadImageFrom(s, imageFlags),
                               isShadow, code, tag);
            } else if (tag == u"FACE") {
                readInt32(s);
                Image image =
                    font.UseMask == 0 ? loadImageFrom(s, imageFlags) : loadMaskedImage(s, font);
                readGlyphLayer(s, face, std::move(image), false, code, tag);
            } else {
                throw TBitmapFontLoadException(
                    u"Unable to load the bitmapfont due to corrupted or unsuported file format",
                    &font);
            }
            if (!hasSlot)
                debugLogLine(u"Zeichencode ohne Tabellenplatz, Glyphe verworfen: " +
                             intToText(code));

            if (p.Progress) {
                const int len = static_cast<int>(p.Face.size());
                const int shown = std::clamp<int32_t>(code, 0, len - 1);
                const float percent = static_cast<float>(shown) / static_cast<float>(len) * 100.0f;
                const int whole = static_cast<int>(percent);
                if (whole != lastReported) {
                    lastReported = whole;
                    p.Progress(percent);
                }
            }
        }
    } catch (const StreamReadFailure&) {
        debugLogLine(u"Schriftdatei endet mitten in einem Eintrag");
        return;
    }
    p.FontLoaded = 1;
}

int loadFont(TBitmapFont& font, const ByteStream& s, int imageFlags) {
    if (!s) return 0;
    StreamCloser closer(s);
    readFontStream(font, s, imageFlags);
    return 0;
}

} // namespace

int TBitmapFont::Load(const Text& url, int imageFlags) {
    // Read in one go: the records are parsed from memory.
    return loadFont(*this, openFileInMemory(url), imageFlags);
}

int TBitmapFont::Load(const ByteStream& url, int imageFlags) {
    return loadFont(*this, openByteStreamView(url, true, false), imageFlags);
}
