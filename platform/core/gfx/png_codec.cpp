// PNG through libpng over our streams. Every libpng call that can fail runs
// in a small function of its own that holds only plain data around setjmp,
// so an error's longjmp never crosses a C++ destructor.
#include "platform/core/gfx/picture_codec.h"

#include <png.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

// width, height and rowBytes describe the rows after readHeader's transforms, while colorType,
// hasTrns and interlaced describe the picture as stored. encodePng fills only width, height and
// colorType.
struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    size_t rowBytes = 0;
    int colorType = 0;
    bool hasTrns = false;
    bool interlaced = false;
};

// This is libpng's io pointer when writing. ok turns false at the first failed write and stays
// false, because pngWrite does not stop libpng.
struct PngWriteTarget {
    const ByteStream* stream;
    bool ok;
};

// Jumps back to the setjmp of whichever helper is running, which then returns false. Warnings go
// to pngQuiet and are dropped.
void pngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngQuiet(png_structp, png_const_charp) {}

// A short read is raised as a libpng error, so it ends in the same setjmp branch as a malformed
// file.
void pngRead(png_structp png, png_bytep data, png_size_t length) {
    auto* stream = static_cast<const ByteStream*>(png_get_io_ptr(png));
    if (readBytes(*stream, data, length) != length) png_error(png, "unexpected end of stream");
}

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* target = static_cast<PngWriteTarget*>(png_get_io_ptr(png));
    if (!writeBytes(*target->stream, data, length)) target->ok = false;
}

void pngFlush(png_structp) {}

// Reads the header and sets up the conversion to 8-bit RGBA.
bool readHeader(png_structp png, png_infop info, PngHeader* header) {
    // setjmp returns nonzero when pngFail jumps back here, so any libpng error in the calls below
    // makes readHeader return false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    // The stored size is checked before any transform is set or any row is allocated.
    if (!pictureSizeAccepted(png_get_image_width(png, info), png_get_image_height(png, info)))
        return false;
    header->colorType = png_get_color_type(png, info);
    header->hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    header->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // These transforms turn palette, grey, low-depth and 16-bit pictures into 8-bit RGB plus an
    // alpha byte taken from tRNS or filled with 255. Each row then holds width*4 bytes, which
    // decodePng checks.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_tRNS_to_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    return true;
}

// Reads the pixels of an interlaced picture, whose passes need the whole
// picture at once, and the chunks up to and including IEND, so the stream
// ends up right after the picture.
bool readAllRows(png_structp png, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// The same for a picture stored row after row: one row in memory at a time,
// handed on as soon as it is read.
bool readRowByRow(png_structp png, png_uint_32 height, png_bytep row, PictureRows* rows) {
    // rows->row gets row y as soon as it is read, and the one buffer is reused for the next row,
    // so the callback must copy whatever it keeps.
    if (setjmp(png_jmpbuf(png))) return false;
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row, nullptr);
        rows->row(static_cast<int>(y), row);
    }
    png_read_end(png, nullptr);
    return true;
}

bool readPixels(png_structp png, const PngHeader& header, PictureRows& rows) {
    if (!header.interlaced) {
        std::vector<png_byte> row(header.rowBytes);
        return readRowByRow(png, header.height, row.data(), &rows);
    }
    // The whole converted picture is allocated here, e.g. 1000x1000 needs 4,000,000 bytes. It is
    // left uninitialised because png_read_image writes every row, and a bad_alloc is caught in
    // decodePng.
    auto pixels = std::make_unique_for_overwrite<png_byte[]>(header.rowBytes * header.height);
    std::vector<png_bytep> rowStarts(header.height);
    for (png_uint_32 y = 0; y < header.height; ++y)
        rowStarts[y] = pixels.get() + y * header.rowBytes;
    // No row reaches rows until every pass has succeeded. The row pointers die with pixels when
    // readPixels returns.
    if (!readAllRows(png, rowStarts.data())) return false;
    for (png_uint_32 y = 0; y < header.height; ++y)
        rows.row(static_cast<int>(y), rowStarts[y]);
    return true;
}

bool writeRows(png_structp png, png_infop info, const PngHeader* header, int compression,
               png_bytep* rows) {
    // The output always has 8-bit depth and no interlacing, and encodePng chooses colorType.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, header->width, header->height, 8, header->colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, compression);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

// Checks byte 3 of each pixel and stops at the first one that is not 255. An empty buffer counts
// as opaque.
bool pixelsOpaque(const PixelBufferObj& buf) {
    for (int y = 0; y < buf.height; ++y) {
        const uint8_t* p = buf.pixels + static_cast<size_t>(y) * buf.pitch;
        for (int x = 0; x < buf.width; ++x)
            if (p[x * 4 + 3] != 255) return false;
    }
    return true;
}

bool decodePng(const ByteStream& stream, PictureRows& rows) {
    if (!stream) return false;
    // On every path after this succeeds, png and info are freed at the end.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info) {
        // libpng wants a non-const io pointer, but pngRead only reads through it.
        png_set_read_fn(png, const_cast<ByteStream*>(&stream), pngRead);
        PngHeader header;
        // The rowBytes check confirms that the transforms gave exactly width*4 bytes per row
        // before any row is handed on.
        if (readHeader(png, info, &header) && header.width > 0 && header.height > 0 &&
            header.rowBytes == static_cast<size_t>(header.width) * 4) {
            // Grey and RGB pictures count as opaque even with a tRNS colour
            // key; a palette with tRNS has real alpha.
            const bool hasAlpha = (header.colorType & PNG_COLOR_MASK_ALPHA) != 0 ||
                                  (header.colorType == PNG_COLOR_TYPE_PALETTE && header.hasTrns);
            try {
                // rows.begin can refuse and stop the decode before any pixel is read. A bad_alloc
                // from begin or from the row buffers gives false instead of escaping.
                ok = rows.begin(static_cast<int>(header.width), static_cast<int>(header.height),
                                hasAlpha) &&
                     readPixels(png, header, rows);
            } catch (const std::bad_alloc&) {
                ok = false;
            }
        }
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

bool encodePng(const PixelBufferObj& buf, const ByteStream& stream, int compression) {
    if (!stream || buf.width <= 0 || buf.height <= 0 || !buf.pixels) return false;
    PngHeader header;
    header.width = static_cast<png_uint_32>(buf.width);
    header.height = static_cast<png_uint_32>(buf.height);
    // A fully opaque buffer is written as RGB without its alpha byte, e.g. a 100x2 buffer packs
    // into 600 bytes instead of 800.
    bool rgb = pixelsOpaque(buf);
    header.colorType = rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;

    std::vector<uint8_t> packed;
    std::vector<png_bytep> rows(header.height);
    if (rgb) {
        packed.resize(static_cast<size_t>(buf.width) * buf.height * 3);
        for (int y = 0; y < buf.height; ++y) {
            const uint8_t* src = buf.pixels + static_cast<size_t>(y) * buf.pitch;
            uint8_t* dst = packed.data() + static_cast<size_t>(y) * buf.width * 3;
            for (int x = 0; x < buf.width; ++x, src += 4, dst += 3) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
            rows[y] = packed.data() + static_cast<size_t>(y) * buf.width * 3;
        }
    } else {
        // RGBA rows point straight into buf, using its pitch, so nothing is copied.
        for (int y = 0; y < buf.height; ++y)
            rows[y] = buf.pixels + static_cast<size_t>(y) * buf.pitch;
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    PngWriteTarget target{&stream, true};
    bool ok = false;
    if (info) {
        png_set_write_fn(png, &target, pngWrite, pngFlush);
        // compression is clamped to zlib's 0..9, so 12 becomes 9. Success needs both no libpng
        // error and every stream write succeeding.
        ok = writeRows(png, info, &header, std::clamp(compression, 0, 9), rows.data()) && target.ok;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}
