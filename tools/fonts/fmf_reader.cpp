/*
 * Parses a font file as a run of records. Each record holds a little-endian int32 code, a tag
 * line, an int32 that is read and ignored, a PNG, a line end, another int32, five int32 metrics
 * and a line end. Cursor reads front to back and clears ok once a read runs past the end.
 * readFontFile rejects the whole file on an unknown tag, an undecodable PNG or any overrun. Glyphs
 * are stored by code and layer, and a repeated code and layer replaces the earlier one.
 */
#include "fmf_reader.h"

#include "png_io.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace fonts {

namespace {

struct Cursor {
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
    bool ok = true;

    int32_t int32() {
        // pos never passes the end of bytes, so this difference cannot wrap.
        if (bytes.size() - pos < 4) {
            ok = false;
            return 0;
        }
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= uint32_t(bytes[pos + size_t(i)]) << (8 * i);
        pos += 4;
        return int32_t(u);
    }
    std::string line() {
        std::string s;
        while (pos < bytes.size()) {
            const uint8_t b = bytes[pos++];
            // A line ends at LF or NUL, and CR is dropped, so CRLF lines read like LF ones.
            // Running out of bytes first clears ok.
            if (b == '\n' || b == 0) return s;
            if (b != '\r') s.push_back(char(b));
        }
        ok = false;
        return s;
    }
    // Length of the PNG starting here, up to and including its IEND chunk.
    size_t pngLength() const {
        // Skips the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte type, the
        // data and a 4-byte CRC, so it spans 12 + len bytes; IEND, with len 0, spans 12. The PNG's
        // size comes from walking these chunks, not from the length field stored in the record.
        size_t p = pos + 8;
        while (bytes.size() >= p + 12) {
            const size_t len = (size_t(bytes[p]) << 24) | (size_t(bytes[p + 1]) << 16) |
                               (size_t(bytes[p + 2]) << 8) | size_t(bytes[p + 3]);
            const bool end = bytes[p + 4] == 'I' && bytes[p + 5] == 'E' && bytes[p + 6] == 'N' &&
                             bytes[p + 7] == 'D';
            p += 12 + len;
            // Returns 0 when IEND would run past the end of the bytes, or when IEND is never
            // found.
            if (end) return p <= bytes.size() ? p - pos : 0;
        }
        return 0;
    }
};

} // namespace

const ReadGlyph* ReadFont::get(int code, Layer layer) const {
    const auto it = glyphs.find(code);
    if (it == glyphs.end() || !it->second[layer]) return nullptr;
    return &*it->second[layer];
}

int ReadFont::lineHeight() const {
    // Gives 0 for a font with no space glyph.
    const ReadGlyph* space = get(32, kFace);
    return space ? space->drawHeight : 0;
}

std::optional<ReadFont> readFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    ReadFont font;
    Cursor cur{bytes};
    while (cur.ok && cur.pos < bytes.size()) {
        const int code = cur.int32();
        const std::string tag = cur.line();
        // The layer is picked before the tag is checked; the next line rejects any tag other than
        // the three.
        const Layer layer = tag == "SHADOW" ? kShadow : tag == "BORDER" ? kBorder : kFace;
        if (tag != "SHADOW" && tag != "BORDER" && tag != "FACE") return std::nullopt;
        cur.int32();
        const size_t len = cur.pngLength();
        if (!cur.ok || len == 0) return std::nullopt;
        std::optional<RgbaImage> image =
            decodePng(std::span<const uint8_t>(bytes).subspan(cur.pos, len));
        if (!image) return std::nullopt;
        cur.pos += len;
        // Skips the line end after the PNG and the int32 that follows it.
        cur.line();
        cur.int32();
        ReadGlyph g;
        g.image = std::move(*image);
        g.offsetX = cur.int32();
        g.offsetY = cur.int32();
        g.drawWidth = cur.int32();
        g.drawHeight = cur.int32();
        g.advance = cur.int32();
        cur.line();
        if (!cur.ok) return std::nullopt;
        font.glyphs[code][layer] = std::move(g);
    }
    return font;
}

} // namespace fonts
