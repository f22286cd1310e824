/*
 * Reads a built bitmap font file into glyph records keyed by character code and layer tag, for the
 * data-set tests. readFmf loads the whole file into Bytes and parses records in turn: a
 * little-endian code, a tag line, an ignored int, a PNG whose length comes from walking its chunks
 * to IEND, a bare line end, an ignored int, the offsets, drawn size and advance, and a final line
 * end. decode runs each PNG through libpng and keeps only the alpha of every pixel. The first
 * malformed record stops reading and leaves a message naming its index beside the glyphs already
 * read.
 */
#include "fonts_fmf.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace dataset {

namespace {

struct Bytes {
    std::vector<uint8_t> data;
    size_t pos = 0;

    // Reads four bytes, lowest first, as a signed value, so FF FF FF FF gives -1; with fewer than
    // four left it fails without moving pos.
    bool int32(int& out) {
        if (data.size() - pos < 4) return false;
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= uint32_t(data[pos + size_t(i)]) << (8 * i);
        pos += 4;
        out = int(int32_t(u));
        return true;
    }
    // A line: up to and including LF (or a zero byte), CR dropped.
    bool line(std::string& out) {
        out.clear();
        while (pos < data.size()) {
            const uint8_t b = data[pos++];
            if (b == '\n' || b == 0) return true;
            if (b != '\r') out.push_back(char(b));
        }
        // Reaching the end of the data with no terminator fails, leaving the partial text in out.
        return false;
    }
};

// Bytes of the PNG at pos, through the CRC of its IEND chunk; 0 when broken.
size_t pngLength(const Bytes& b) {
    static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (b.data.size() - b.pos < 8 || std::memcmp(&b.data[b.pos], kSig, 8) != 0) return 0;
    size_t p = b.pos + 8;
    // Each chunk is a big-endian length, a four-byte type, its data and a four-byte CRC, which is
    // 12 bytes besides the data.
    while (b.data.size() - p >= 12) {
        const uint32_t len = (uint32_t(b.data[p]) << 24) | (uint32_t(b.data[p + 1]) << 16) |
                             (uint32_t(b.data[p + 2]) << 8) | uint32_t(b.data[p + 3]);
        const bool iend = std::memcmp(&b.data[p + 4], "IEND", 4) == 0;
        if (b.data.size() - p - 12 < len) return 0;
        p += 12 + len;
        if (iend) return p - b.pos;
    }
    return 0;
}

struct PngSource {
    const uint8_t* data;
    size_t size, pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // png_error does not return: it jumps back to the setjmp in decode, which then gives false.
    if (n > src->size - src->pos) png_error(png, "short PNG");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

bool decode(const uint8_t* data, size_t size, FmfGlyph& g) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource src{data, size, 0};
    std::vector<uint8_t> row;
    // Any libpng error after this point lands here, frees both structures and reports failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, readFromMemory);
    png_read_info(png, info);
    g.imageWidth = int(png_get_image_width(png, info));
    g.imageHeight = int(png_get_image_height(png, info));
    g.rgba =
        png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA && png_get_bit_depth(png, info) == 8;
    // Palettes and low bit depths are expanded, 16-bit samples cut to 8, grey turned to RGB and an
    // opaque alpha added where none is stored, so every row has four bytes per pixel with alpha
    // last.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    row.resize(size_t(g.imageWidth) * 4);
    g.alpha.clear();
    for (int y = 0; y < g.imageHeight; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < g.imageWidth; ++x)
            g.alpha.push_back(row[size_t(x) * 4 + 3]);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

int FmfGlyph::maxAlpha() const {
    return alpha.empty() ? 0 : *std::max_element(alpha.begin(), alpha.end());
}

const FmfGlyph* FmfFont::find(int code, const std::string& tag) const {
    const auto c = glyphs.find(code);
    if (c == glyphs.end()) return nullptr;
    const auto t = c->second.find(tag);
    return t == c->second.end() ? nullptr : &t->second;
}

int FmfFont::height() const {
    const FmfGlyph* space = find(32, "FACE");
    return space ? space->drawHeight : 0;
}

// Each found face adds its advance plus hkf, truncated to int at every step, and the last glyph's
// advance is then swapped for its drawn width; with 'A' advance 10 width 9, 'B' advance 12 width
// 11 and hkf 1: 11, then 24, then 24 - 12 + 11 = 23.
int FmfFont::width(const std::string& latin1, double hkf) const {
    int w = 0;
    const FmfGlyph* last = nullptr;
    for (unsigned char ch : latin1)
        if (const FmfGlyph* g = find(ch, "FACE")) {
            w = int(w + g->advance + hkf);
            last = g;
        }
    return last ? w - last->advance + last->drawWidth : 0;
}

FmfFont readFmf(const std::string& path) {
    FmfFont font;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        font.error = "cannot open " + path;
        return font;
    }
    Bytes b;
    b.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int record = 0;
    while (b.pos < b.data.size()) {
        const std::string where = "record " + std::to_string(record++) + ": ";
        int code = 0, skipped = 0;
        std::string tag, rest;
        if (!b.int32(code) || !b.line(tag)) {
            font.error = where + "ends before its tag";
            return font;
        }
        if (tag != "SHADOW" && tag != "BORDER" && tag != "FACE") {
            font.error = where + "bad tag '" + tag + "'";
            return font;
        }
        // The int after the tag is read and ignored; if it is missing, len stays 0 and the record
        // fails.
        const size_t len = b.int32(skipped) ? pngLength(b) : 0;
        FmfGlyph g;
        if (len == 0 || !decode(&b.data[b.pos], len, g)) {
            font.error = where + "no readable PNG";
            return font;
        }
        b.pos += len;
        if (!b.line(rest) || !rest.empty()) {
            font.error = where + "no bare line end after the PNG";
            return font;
        }
        if (!b.int32(skipped) || !b.int32(g.offsetX) || !b.int32(g.offsetY) ||
            !b.int32(g.drawWidth) || !b.int32(g.drawHeight) || !b.int32(g.advance) ||
            !b.line(rest) || !rest.empty()) {
            font.error = where + "metrics or final line end missing";
            return font;
        }
        // A later record with the same code and tag replaces the earlier one.
        font.glyphs[code][tag] = std::move(g);
    }
    return font;
}

const FmfFont& readFmfOnce(const std::string& path) {
    // Failed reads are cached too; returned references stay valid because map entries never move.
    static std::map<std::string, FmfFont> cache;
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(path, readFmf(path)).first;
    return it->second;
}

} // namespace dataset
