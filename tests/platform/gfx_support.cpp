/*
 * Gives the drawing-core tests a 1024x768 ARGB software renderer attached to the render core and,
 * for output tests, sends drawing into that renderer's surface. It also reads back-buffer pixels,
 * fills, writes and reads images, and makes PNG and JPEG bytes in memory. The image helpers lock
 * frame 0, address four bytes per pixel on rows `pitch` apart, and unlock before returning.
 */
#include "gfx_support.h"

#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/tile_redraw.h"
#include "platform/render2d.h"

#include <SDL.h>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>

void GfxDisplayTest::SetUp() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    render_core_attach(renderer_, 1024, 768);
    render_core_set_rasterize(true);
    resetDrawState();
    clearBackBuffer();
}

void GfxDisplayTest::TearDown() {
    // Detaches before the renderer and surface are destroyed, so the core is not left holding a
    // destroyed renderer.
    render_core_detach();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void GfxOutputTest::SetUp() {
    GfxDisplayTest::SetUp();
    SDL_Surface* s = surface_;
    // The base SetUp must run first so `surface_` is set; the lambda captures that pointer by
    // value.
    render_core_draw_to_output(true, [s] { return s; });
}

void GfxOutputTest::TearDown() {
    // Whole frames are switched off before the core is detached, so each test starts with partial
    // redraw again.
    render_core_redraw().setWholeFrames(false);
    GfxDisplayTest::TearDown();
}

Rgba backPixel(int x, int y) {
    PixelBuffer px = render_core_read_backbuffer(x, y, 1, 1);
    return {px->pixels[0], px->pixels[1], px->pixels[2], px->pixels[3]};
}

Box litBox(int x, int y, int w, int h) {
    PixelBuffer px = render_core_read_backbuffer(x, y, w, h);
    // Mins start past the region and maxes at -1, so the first lit pixel sets all four. Example:
    // lit columns 2..4 of row 1 in a region at (10, 20) give {12, 21, 3, 1}.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint8_t* p = px->pixels + j * px->pitch + i * 4;
            // Only red, green and blue are tested: a black pixel counts as unlit whatever its
            // alpha.
            if (p[0] || p[1] || p[2]) {
                minX = std::min(minX, i);
                maxX = std::max(maxX, i);
                minY = std::min(minY, j);
                maxY = std::max(maxY, j);
            }
        }
    // No lit pixel left maxX at -1; the default Box has w = 0.
    if (maxX < 0) return {};
    return {x + minX, y + minY, maxX - minX + 1, maxY - minY + 1};
}

Image solidImage(int w, int h, Rgba c, int flags) {
    Image img = createBlankImage(w, h, flags);
    PixelBuffer px = lockImageFrame(img, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px->pixels + y * px->pitch + x * 4;
            // Each channel is cut to its low byte, so 256 is stored as 0.
            p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = uint8_t(c.a);
        }
    unlockImageFrame(img, 0);
    return img;
}

void setImagePixel(const Image& img, int x, int y, Rgba c) {
    PixelBuffer px = lockImageFrame(img, 0);
    // x and y are not checked; the caller keeps them inside the image.
    uint8_t* p = px->pixels + y * px->pitch + x * 4;
    p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = uint8_t(c.a);
    unlockImageFrame(img, 0);
}

Rgba imagePixel(const Image& img, int x, int y) {
    PixelBuffer px = lockImageFrame(img, 0);
    const uint8_t* p = px->pixels + y * px->pitch + x * 4;
    Rgba c{p[0], p[1], p[2], p[3]};
    unlockImageFrame(img, 0);
    return c;
}

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

bool writePng(png_structp png, png_infop info, const PngSpec* spec, png_bytep* rows) {
    // libpng jumps back here on an error, and the write then reports false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, spec->width, spec->height, 8, spec->colorType,
                 spec->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!spec->palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(spec->palette.data()),
                     int(spec->palette.size() / 3));
    if (!spec->trns.empty())
        png_set_tRNS(png, info, spec->trns.data(), int(spec->trns.size()), nullptr);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::vector<uint8_t> encodeTestPng(const PngSpec& spec) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> samples = spec.samples;
    // Samples are assumed evenly split over the rows: a 2x2 RGB image of 12 bytes gives 6 bytes
    // per row.
    size_t rowBytes = samples.size() / spec.height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < spec.height; ++y)
        rows.push_back(samples.data() + y * rowBytes);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, nullptr);
    bool ok = writePng(png, info, &spec, rows.data());
    // Freed on both paths; a failed write is reported, and the bytes written so far are still
    // returned.
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(ok);
    return out;
}

std::vector<uint8_t> encodeTestJpeg(int width, int height, const std::vector<uint8_t>& rgb) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &mem, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Scanline n starts n * width * 3 bytes in, with three bytes per RGB pixel.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + cinfo.next_scanline * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // jpeg_mem_dest allocated `mem` with malloc, so it is copied out and then released with free.
    std::vector<uint8_t> out(mem, mem + size);
    free(mem);
    return out;
}
