/*
 * Converts RgbaImage pictures to and from PNG bytes held in memory through libpng with custom I/O
 * callbacks: encoding appends each chunk to a byte vector, and decoding reads from a span through
 * a cursor that refuses reads past its end. Both functions arm setjmp, so any libpng error jumps
 * to a cleanup that frees the structs and reports failure as an empty vector or nullopt.
 * writePngFile encodes first and opens the file only once encoding has produced bytes.
 */
#include "png_io.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace fonts {

namespace {

// libpng write callback: the io pointer is the vector handed to png_set_write_fn, and chunks are
// appended in the order libpng emits them.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void flushNothing(png_structp) {}

// pos counts the bytes libpng has already consumed; it never exceeds bytes.size().
struct ReadCursor {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

void takeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* cur = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // Since pos never exceeds the size, the subtraction cannot wrap; png_error jumps to
    // decodePng's setjmp handler, so a truncated stream yields nullopt instead of reading past the
    // span.
    if (length > cur->bytes.size() - cur->pos) png_error(png, "PNG data ends early");
    std::memcpy(data, cur->bytes.data() + cur->pos, length);
    cur->pos += length;
}

} // namespace

// An empty result is the failure signal, which writePngFile relies on.
std::vector<uint8_t> encodePng(const RgbaImage& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // Any later libpng error lands here; partial output is cleared so callers never see half a
    // PNG.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    // Level 9 is zlib's strongest compression; it changes only the size, not the pixels.
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Each row starts at at(0, y) and spans width * 4 bytes, matching the 8-bit RGBA header above.
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.at(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::optional<RgbaImage> decodePng(std::span<const uint8_t> bytes) {
    // Rejects input without the 8-byte PNG signature before any libpng struct is created.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    ReadCursor cursor{bytes, 0};
    RgbaImage image;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &cursor, takeBytes);
    png_read_info(png, info);
    // These transforms expand palette and low-bit formats, cut 16-bit samples to 8, turn grey into
    // RGB and add an opaque 0xff alpha when none exists, so after png_read_update_info every row
    // is 4 bytes per pixel; a 16-bit grey PNG thus arrives as 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    image = RgbaImage(int(png_get_image_width(png, info)), int(png_get_image_height(png, info)));
    for (int y = 0; y < image.height; ++y)
        png_read_row(png, image.at(0, y), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

// False for a failed encode, a file that cannot be opened, a short write or a failed close; fclose
// runs even after a short write.
bool writePngFile(const std::string& path, const RgbaImage& image) {
    const std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace fonts
