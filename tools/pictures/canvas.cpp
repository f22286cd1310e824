/*
 * Colour helpers, the Pic drawing target, a seeded random generator, the Output writer and
 * in-place pixel filters for the picture tools. Pic owns a cairo image surface and its context for
 * its lifetime. Output turns each Pic into a PNG or JPEG under its root folder, creating folders
 * as needed. It keeps a reference to every written surface by relative path, so find can return it
 * later and a second write to one path throws; the destructor releases those references.
 * blurSurface, fadeEdges and liftPureBlack rewrite a surface's pixels directly, flushing before
 * and marking it dirty after.
 */
#include "tools/pictures/canvas.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

// Splits 0xRRGGBB into channels from 0 to 1; 0x3f6fa3 gives 63/255, 111/255, 163/255.
Rgb hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
// Straight-line blend where t = 0 gives a and t = 1 gives b; t is not clamped.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, double t) {
    return mix(c, {0, 0, 0}, t);
}
void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}
void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// Opaque pictures use RGB24 and start painted mid-grey; pictures with alpha start fully
// transparent.
Pic::Pic(int width, int height, bool withAlpha) : w(width), h(height), alpha(withAlpha) {
    surface = cairo_image_surface_create(withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                         width, height);
    cr = cairo_create(surface);
    if (!withAlpha) {
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
    }
}
Pic::~Pic() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Xorshift step on the state with shifts 13, 7 and 17; the result is the state moved right by 16
// bits, cut to 32.
uint32_t Rng::next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return uint32_t(s >> 16);
}
// A 32-bit value over 2^32, so always at least 0 and below 1.
double Rng::uni() {
    return next() / 4294967296.0;
}

Output::~Output() {
    for (auto& [k, s] : kept_)
        cairo_surface_destroy(s);
}

// Creates the parent folders before returning the full path.
std::string Output::full(const std::string& rel) {
    std::filesystem::path p = std::filesystem::path(root_) / rel;
    std::filesystem::create_directories(p.parent_path());
    return p.string();
}

// Holds its own reference, so the surface outlives the Pic. A path seen before throws, and since
// png and jpg call this last, that file has already been written by then.
void Output::keep(const std::string& rel, Pic& pic) {
    auto it = kept_.find(rel);
    if (it != kept_.end()) throw std::runtime_error("picture written twice: " + rel);
    kept_[rel] = cairo_surface_reference(pic.surface);
}

// cairo's own writer drops the alpha channel of fully opaque pictures, so
// PNGs are written here: RGBA for pictures with alpha, RGB otherwise.
void Output::png(const std::string& rel, Pic& pic) {
    // Opaque pictures have pure black lifted first, on the Pic's own surface, so the kept surface
    // carries the change too.
    cairo_surface_flush(pic.surface);
    if (!pic.alpha) liftPureBlack(pic.surface);
    std::string path = full(rel);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + rel);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any encoding error.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        throw std::runtime_error("cannot encode " + rel);
    }
    png_init_io(png, f);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, pic.w, pic.h, 8, pic.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const unsigned char* data = cairo_image_surface_get_data(pic.surface);
    int stride = cairo_image_surface_get_stride(pic.surface), channels = pic.alpha ? 4 : 3;
    std::vector<unsigned char> row(pic.w * channels);
    for (int y = 0; y < pic.h; ++y) {
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < pic.w; ++x) {
            // Undoes cairo's premultiplication with rounding: with a = 128 a stored 64 becomes
            // (16320 + 64) / 128 = 128; a = 255 leaves each channel as it is, and a = 0 gives
            // black.
            uint32_t p = px[x], a = pic.alpha ? p >> 24 : 255;
            auto un = [&](uint32_t c) { return a ? std::min(255u, (c * 255 + a / 2) / a) : 0u; };
            unsigned char* o = &row[x * channels];
            o[0] = uint8_t(un((p >> 16) & 255));
            o[1] = uint8_t(un((p >> 8) & 255));
            o[2] = uint8_t(un(p & 255));
            if (pic.alpha) o[3] = uint8_t(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    keep(rel, pic);
}

// Channels are copied as stored, without undoing premultiplication, and any alpha is dropped.
void Output::jpg(const std::string& rel, Pic& pic, int quality) {
    cairo_surface_flush(pic.surface);
    liftPureBlack(pic.surface);
    std::string path = full(rel);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + rel);
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = pic.w;
    info.image_height = pic.h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(pic.surface);
    int stride = cairo_image_surface_get_stride(pic.surface);
    std::vector<unsigned char> row(pic.w * 3);
    for (int y = 0; y < pic.h; ++y) {
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < pic.w; ++x) {
            row[x * 3] = (px[x] >> 16) & 255;
            row[x * 3 + 1] = (px[x] >> 8) & 255;
            row[x * 3 + 2] = px[x] & 255;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
    keep(rel, pic);
}

// Raw files are not kept, so find never returns them and writing one twice does not throw.
void Output::raw(const std::string& rel, const std::vector<uint8_t>& bytes) {
    std::string path = full(rel);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        throw std::runtime_error("cannot write " + rel);
    std::fclose(f);
}

cairo_surface_t* Output::find(const std::string& rel) const {
    auto it = kept_.find(rel);
    return it == kept_.end() ? nullptr : it->second;
}

// Running box average of width 2r + 1 along each row or column, with positions past the ends
// clamped to the nearest pixel. Each step adds the value entering the window and removes the one
// leaving; with r = 3, out[i] averages v[i − 3] to v[i + 3].
static void boxPass(std::vector<float>& v, int w, int h, int r, bool horizontal) {
    std::vector<float> out(v.size());
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            i = std::clamp(i, 0, n - 1);
            return horizontal ? v[l * w + i] : v[i * w + l];
        };
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += at(i);
        for (int i = 0; i < n; ++i) {
            (horizontal ? out[l * w + i] : out[i * w + l]) = sum / (2 * r + 1);
            sum += at(i + r + 1) - at(i - r);
        }
    }
    v.swap(out);
}

// Blurs each of the four bytes of every pixel on its own with three horizontal and vertical box
// passes; a radius of 0 or less leaves the surface unchanged.
void blurSurface(cairo_surface_t* s, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int c = 0; c < 4; ++c) {
        std::vector<float> v(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                v[y * w + x] = (reinterpret_cast<uint32_t*>(data + y * stride)[x] >> (c * 8)) & 255;
        for (int pass = 0; pass < 3; ++pass) {
            boxPass(v, w, h, radius, true);
            boxPass(v, w, h, radius, false);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t& p = reinterpret_cast<uint32_t*>(data + y * stride)[x];
                uint32_t b = uint32_t(std::clamp(v[y * w + x] + 0.5f, 0.0f, 255.0f));
                // Replaces only byte c, keeping the other channels.
                p = (p & ~(255u << (c * 8))) | (b << (c * 8));
            }
    }
    cairo_surface_mark_dirty(s);
}

namespace {
// Calls f (x, y, width, height, pixel) for every pixel of an image surface.
template <typename F> void eachPixel(cairo_surface_t* s, F f) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            f(x, y, w, h, reinterpret_cast<uint32_t*>(data + y * stride)[x]);
    cairo_surface_mark_dirty(s);
}
} // namespace

// Scales all four channels of pixels within width of the border by a smoothstep of their distance.
// A border pixel becomes 0, and with width 10 a pixel 5 in gets t = 0.5 and f = 0.5.
void fadeEdges(cairo_surface_t* s, int width) {
    eachPixel(s, [width](int x, int y, int w, int h, uint32_t& p) {
        const int d = std::min({x, y, w - 1 - x, h - 1 - y});
        if (d >= width) return;
        const double t = double(d) / width, f = t * t * (3 - 2 * t);
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c)
            out |= uint32_t(((p >> (c * 8)) & 255) * f + 0.5) << (c * 8);
        p = out;
    });
}

void liftPureBlack(cairo_surface_t* s) {
    eachPixel(s, [](int, int, int, int, uint32_t& p) {
        // Only pixels whose three colour bytes are all zero change, to 3 each; the alpha byte is
        // kept.
        if ((p & 0xffffff) == 0) p |= 0x030303;
    });
}
