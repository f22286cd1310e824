/*
 * Composes review sheets on an RGBA image whose alpha bytes are set to 255 once, in the
 * constructor, and never written again. The fill methods and blit write only the three colour
 * bytes, so the canvas stays opaque. drawText can centre a line using textWidth, then makes one
 * pass over the whole string per enabled layer, shadow, then border, then face. Each glyph picture
 * goes through blit, which blends it by the picture's own alpha, so later layers cover earlier
 * ones.
 */
#include "contact_canvas.h"

#include <algorithm>
#include <cmath>

namespace fonts {

ContactCanvas::ContactCanvas(int width, int height) : image_(width, height) {
    // Starting at byte 3 and stepping by 4 visits only the fourth byte of each pixel, which blit
    // reads as alpha.
    for (size_t i = 3; i < image_.pixels.size(); i += 4)
        image_.pixels[i] = 255;
}

void ContactCanvas::fillBand(int y0, int y1, Colour top, Colour bottom) {
    // Rows outside the image are skipped, but t is still measured from y0, so a clipped band keeps
    // the gradient it would have had in full.
    for (int y = std::max(y0, 0); y <= std::min(y1, image_.height - 1); ++y) {
        // t runs from 0 at y0 to 1 at y1; a one-row or reversed band takes the top colour.
        // Example: y0 = 0, y1 = 10, y = 5 gives t = 0.5, so red 46 to 120 becomes 83.
        const double t = y1 > y0 ? double(y - y0) / (y1 - y0) : 0.0;
        for (int x = 0; x < image_.width; ++x) {
            uint8_t* p = image_.at(x, y);
            p[0] = uint8_t(std::lround(top.r + (bottom.r - top.r) * t));
            p[1] = uint8_t(std::lround(top.g + (bottom.g - top.g) * t));
            p[2] = uint8_t(std::lround(top.b + (bottom.b - top.b) * t));
        }
    }
}

void ContactCanvas::fillRoundBox(int cx, int cy, int w, int h, int radius, Colour fill,
                                 Colour rim) {
    const int x0 = cx - w / 2, y0 = cy - h / 2;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, image_.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + w, image_.width); ++x) {
            // dx and dy measure how far the pixel lies outside the rectangle inset by radius, and
            // are 0 inside it. Corners therefore become quarter circles, and pixels beyond radius
            // are left untouched.
            const int dx = std::max({x0 + radius - x, x - (x0 + w - 1 - radius), 0});
            const int dy = std::max({y0 + radius - y, y - (y0 + h - 1 - radius), 0});
            const double d = std::sqrt(double(dx * dx + dy * dy));
            if (d > radius) continue;
            // The rim is the outer three pixels. With radius 24, an edge pixel at x0 has d = 24
            // and is rim, while x0 + 3 has d = 21, which is not above 21, so it takes the fill
            // colour.
            const Colour c = d > radius - 3 ? rim : fill;
            uint8_t* p = image_.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
}

void ContactCanvas::blit(const RgbaImage& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= image_.width || dy >= image_.height) continue;
            const uint8_t* s = src.at(sx, sy);
            uint8_t* d = image_.at(dx, dy);
            // Rounded alpha blend. Example: source 255, destination 0, alpha 128 gives (32640 +
            // 127) / 255 = 128.
            const int a = s[3];
            for (int k = 0; k < 3; ++k)
                d[k] = uint8_t((s[k] * a + d[k] * (255 - a) + 127) / 255);
        }
}

int ContactCanvas::textWidth(const ReadFont& font, const FontSpec& spec, const std::string& text) {
    // Characters without a face glyph add nothing. The width truncates to int after every glyph,
    // so a fractional hkf is dropped each time.
    int w = 0;
    const ReadGlyph* last = nullptr;
    for (unsigned char ch : text)
        if (const ReadGlyph* g = font.get(ch, kFace)) {
            w = int(w + g->advance + spec.hkf);
            last = g;
        }
    // The last glyph counts with its drawn width instead of its advance, but its hkf stays in.
    // Example: two glyphs with advance 10, hkf 1 and last drawWidth 8 give 22 - 10 + 8 = 20. An
    // empty or unmatched text gives 0.
    return last ? w - last->advance + last->drawWidth : 0;
}

void ContactCanvas::drawText(const ReadFont& font, const FontSpec& spec, const std::string& text,
                             double x, int y, int align) {
    if (align == 1) x -= int(textWidth(font, spec, text)) * 0.5;
    // Indexed by the Layer values 0, 1 and 2, so the array order must follow the enum.
    const bool drawn[3] = {spec.drawsShadow, spec.drawsBorder, true};
    for (Layer layer : {kShadow, kBorder, kFace}) {
        if (!drawn[layer]) continue;
        double pen = x;
        for (unsigned char ch : text) {
            const ReadGlyph* face = font.get(ch, kFace);
            if (!face) continue;
            // As in the game: a layer's pen moves only over glyphs that
            // have a picture in that layer.
            const ReadGlyph* g = font.get(ch, layer);
            if (!g) continue;
            blit(g->image, int(std::floor(pen)) + g->offsetX, y + g->offsetY);
            // The pen always moves by the face glyph's advance, so shadow and border pictures
            // start where the face does.
            pen += face->advance + spec.hkf;
        }
    }
}

} // namespace fonts
