/*
 * Renders every covered code and builds the whole file in memory first. A rendering or PNG
 * encoding failure therefore throws before the file is opened, and the output is written in one
 * fwrite. The layout putRecord writes is the one readFontFile parses.
 */
#include "fmf_writer.h"

#include "glyph_layers.h"
#include "png_io.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace fonts {

namespace {

void putInt32(std::vector<uint8_t>& out, int32_t value) {
    // Converting to unsigned keeps the shifts defined for negative offsets; -1 becomes FF FF FF
    // FF.
    const auto u = uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(u >> shift));
}

void putText(std::vector<uint8_t>& out, const char* text) {
    // Copies the characters without the terminating NUL.
    for (; *text; ++text)
        out.push_back(uint8_t(*text));
}

// code, tag line, PNG length, PNG, line end, 0, the five metrics, line end.
void putRecord(std::vector<uint8_t>& out, int code, const char* tag, const LayerGlyph& g,
               int advance) {
    const std::vector<uint8_t> png = encodePng(g.image);
    if (png.empty()) throw std::runtime_error("PNG encoding failed");
    putInt32(out, code);
    putText(out, tag);
    putText(out, "\n");
    putInt32(out, int32_t(png.size()));
    out.insert(out.end(), png.begin(), png.end());
    putText(out, "\n");
    putInt32(out, 0);
    putInt32(out, g.offsetX);
    putInt32(out, g.offsetY);
    // The drawn width and height written here are the glyph picture's own size.
    putInt32(out, g.image.width);
    putInt32(out, g.image.height);
    putInt32(out, advance);
    putText(out, "\n");
}

} // namespace

void writeFontFile(const FontSpec& spec, const std::string& path) {
    GlyphRenderer renderer(spec);
    std::vector<uint8_t> out;
    for (int code : coveredCodes()) {
        const RenderedGlyph g = renderer.render(code);
        // Shadow and border records appear only when the spec draws that layer and the renderer
        // made one. The face record is always written, so every code gets at least one record,
        // always last.
        if (spec.drawsShadow && g.shadow) putRecord(out, code, "SHADOW", *g.shadow, g.advance);
        if (spec.drawsBorder && g.border) putRecord(out, code, "BORDER", *g.border, g.advance);
        putRecord(out, code, "FACE", g.face, g.advance);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose is checked too, because buffered bytes can fail to write when the file is closed.
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

} // namespace fonts
