#include "glyph_layers.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace fonts {

namespace {

// A coverage map, 0..255 per pixel.
struct Plane {
    int w = 0, h = 0;
    std::vector<int> v;
    Plane(int width, int height) : w(width), h(height), v(size_t(width) * size_t(height), 0) {}
    int& at(int x, int y) { return v[size_t(y) * size_t(w) + size_t(x)]; }
    int get(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return v[size_t(y) * size_t(w) + size_t(x)];
    }
};

// Grows the coverage by a disc of the given radius, with a soft rim.
Plane dilate(const Plane& src, double radius) {
    const int reach = int(std::ceil(radius + 0.5));
    struct Tap {
        int dx, dy, weight;
    };
    std::vector<Tap> taps;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const double d = std::sqrt(double(dx * dx + dy * dy));
            const double w = std::clamp(radius + 0.5 - d, 0.0, 1.0);
            if (w > 0.0) taps.push_back({dx, dy, int(std::lround(w * 256.0))});
        }
    Plane out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int best = 0;
            for (const Tap& t : taps)
                best = std::max(best, (src.get(x + t.dx, y + t.dy) * t.weight) >> 8);
            out.at(x, y) = best;
        }
    return out;
}

// One box blur of the given radius, horizontal then vertical.
Plane boxBlur(const Plane& src, int radius) {
    if (radius <= 0) return src;
    const int n = 2 * radius + 1;
    Plane mid(src.w, src.h), out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += src.get(x + k, y);
            mid.at(x, y) = (sum + n / 2) / n;
        }
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += mid.get(x, y + k);
            out.at(x, y) = (sum + n / 2) / n;
        }
    return out;
}

void scaleAlpha(Plane& p, int alpha) {
    for (int& a : p.v)
        a = (a * alpha + 127) / 255;
}

uint8_t mix(uint8_t a, uint8_t b, double t) {
    return uint8_t(std::lround(a + (b - a) * t));
}

// Crops the plane to its covered pixels and paints them; colourAt gives the
// colour of a plane row. Nothing when the plane is empty.
template <class ColourAt>
std::optional<LayerGlyph> toLayer(const Plane& p, int originX, int originY, ColourAt colourAt) {
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.get(x, y) > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    LayerGlyph g;
    g.image = RgbaImage(x1 - x0 + 1, y1 - y0 + 1);
    g.offsetX = originX + x0;
    g.offsetY = originY + y0;
    for (int y = y0; y <= y1; ++y) {
        const Colour c = colourAt(y);
        for (int x = x0; x <= x1; ++x) {
            uint8_t* px = g.image.at(x - x0, y - y0);
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = uint8_t(std::clamp(p.get(x, y), 0, 255));
        }
    }
    return g;
}

FT_Face openFace(FT_Library lib, const char* path, int pixelSize) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path, 0, &face) != 0)
        throw std::runtime_error(std::string("cannot open outline font ") + path);
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
        FT_Done_Face(face);
        throw std::runtime_error(std::string("cannot size outline font ") + path);
    }
    return face;
}

} // namespace

struct GlyphRenderer::Faces {
    FT_Library lib = nullptr;
    FT_Face main = nullptr;
    FT_Face fallback = nullptr;
    ~Faces() {
        if (fallback) FT_Done_Face(fallback);
        if (main) FT_Done_Face(main);
        if (lib) FT_Done_FreeType(lib);
    }
    FT_Face faceFor(int code) const {
        if (FT_Get_Char_Index(main, FT_ULong(code)) != 0) return main;
        if (FT_Get_Char_Index(fallback, FT_ULong(code)) != 0) return fallback;
        return nullptr;
    }
};

namespace {

// Loads and rasterises a character; the face's glyph slot holds the result.
FT_GlyphSlot loadGlyph(FT_Face face, int code) {
    if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        throw std::runtime_error("cannot render character " + std::to_string(code));
    return face->glyph;
}

int advanceOf(FT_GlyphSlot slot) {
    return int((slot->advance.x + 32) >> 6);
}

LayerGlyph transparentDot() {
    LayerGlyph g;
    g.image = RgbaImage(1, 1);
    return g;
}

} // namespace

GlyphRenderer::GlyphRenderer(const FontSpec& spec)
    : spec_(spec), faces_(std::make_unique<Faces>()) {
    if (FT_Init_FreeType(&faces_->lib) != 0) throw std::runtime_error("cannot start FreeType");
    faces_->main = openFace(faces_->lib, spec.outline, spec.pixelSize);
    faces_->fallback = openFace(faces_->lib, kFallbackOutline, spec.pixelSize);
    if (!spec.tabularDigits) return;
    for (int c = '0'; c <= '9'; ++c)
        digitAdvance_ = std::max(digitAdvance_, advanceOf(loadGlyph(faces_->faceFor(c), c)));
    // The game measures a text as its advances with the last glyph's drawn
    // width in place of its advance, and some lists draw a number right-
    // aligned once with a trailing blank and once without, at one place:
    // digits that fill a common box at least one wider than their advance,
    // and a blank drawn as wide as that excess, keep the two on each other.
    int left = 1 << 20, right = -(1 << 20);
    for (int c = '0'; c <= '9'; ++c) {
        FT_GlyphSlot slot = loadGlyph(faces_->faceFor(c), c);
        const int x = slot->bitmap_left + (digitAdvance_ - advanceOf(slot)) / 2;
        left = std::min(left, x);
        right = std::max(right, x + int(slot->bitmap.width));
    }
    digitBoxLeft_ = left;
    digitBoxWidth_ = std::max(right - left, digitAdvance_ + 1);
    blankWidth_ = digitBoxWidth_ - digitAdvance_;
}

GlyphRenderer::~GlyphRenderer() = default;

// A blank is a transparent box as wide as its advance and as tall as the line,
// so the space glyph carries the line height. Its border and shadow are
// transparent dots: the game moves the pen of a layer only over glyphs that
// have a picture in that layer.
RenderedGlyph GlyphRenderer::blank(int advance, int width) const {
    RenderedGlyph out;
    out.advance = advance;
    out.face.image = RgbaImage(std::max(width, 1), spec_.lineHeight);
    out.border = transparentDot();
    if (spec_.drawsShadow) out.shadow = transparentDot();
    return out;
}

// The digit's face picture placed in the common digit box.
LayerGlyph GlyphRenderer::widened(const LayerGlyph& face) const {
    LayerGlyph out;
    out.image = RgbaImage(digitBoxWidth_, face.image.height);
    out.offsetX = digitBoxLeft_;
    out.offsetY = face.offsetY;
    const int dx = face.offsetX - digitBoxLeft_;
    for (int y = 0; y < face.image.height; ++y)
        for (int x = 0; x < face.image.width; ++x)
            if (x + dx >= 0 && x + dx < digitBoxWidth_)
                std::copy_n(face.image.at(x, y), 4, out.image.at(x + dx, y));
    return out;
}

RenderedGlyph GlyphRenderer::render(int code) {
    FT_Face face = faces_->faceFor(code);
    if (!face) throw std::runtime_error("no outline font has character " + std::to_string(code));
    FT_GlyphSlot slot = loadGlyph(face, code);
    const FT_Bitmap& bm = slot->bitmap;

    RenderedGlyph out;
    out.advance = advanceOf(slot);
    int shiftX = 0;
    if (spec_.tabularDigits && code >= '0' && code <= '9') {
        shiftX = (digitAdvance_ - out.advance) / 2;
        out.advance = digitAdvance_;
    }

    if (bm.width == 0 || bm.rows == 0)
        return blank(out.advance, code == ' ' && blankWidth_ > 0 ? blankWidth_ : out.advance);

    const int pad =
        int(std::ceil(spec_.borderRadius)) + 1 + spec_.borderBlur + 2 * spec_.shadowBlur;
    Plane cover(int(bm.width) + 2 * pad, int(bm.rows) + 2 * pad);
    for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x)
            cover.at(int(x) + pad, int(y) + pad) = bm.buffer[int(y) * bm.pitch + int(x)];

    // Plane pixel (0,0) lies at this place relative to the pen at the line top.
    const int originX = slot->bitmap_left + shiftX - pad;
    const int originY = spec_.baseline - slot->bitmap_top - pad;

    const double gradTop = spec_.baseline - 0.72 * spec_.pixelSize;
    const double gradBottom = spec_.baseline + 0.2 * spec_.pixelSize;
    auto faceColour = [&](int row) {
        const double t = std::clamp((originY + row - gradTop) / (gradBottom - gradTop), 0.0, 1.0);
        return Colour{mix(spec_.faceTop.r, spec_.faceBottom.r, t),
                      mix(spec_.faceTop.g, spec_.faceBottom.g, t),
                      mix(spec_.faceTop.b, spec_.faceBottom.b, t)};
    };
    std::optional<LayerGlyph> faceLayer = toLayer(cover, originX, originY, faceColour);
    if (!faceLayer) return blank(out.advance, out.advance);
    out.face = std::move(*faceLayer);
    if (spec_.tabularDigits && code >= '0' && code <= '9') out.face = widened(out.face);

    Plane ring = dilate(cover, spec_.borderRadius);
    for (int i = 0; i < spec_.borderBlur; ++i)
        ring = boxBlur(ring, 1);
    if (spec_.drawsShadow) {
        Plane shade = boxBlur(boxBlur(ring, spec_.shadowBlur), spec_.shadowBlur);
        scaleAlpha(shade, spec_.shadowAlpha);
        out.shadow = toLayer(shade, originX + spec_.shadowDx, originY + spec_.shadowDy, [&](int) {
                         return spec_.shadow;
                     }).value_or(transparentDot());
    }
    scaleAlpha(ring, spec_.borderAlpha);
    out.border = toLayer(ring, originX, originY, [&](int) {
                     return spec_.border;
                 }).value_or(transparentDot());
    return out;
}

} // namespace fonts
