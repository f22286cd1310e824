// JPEG through libjpeg over our streams. Errors longjmp back into small
// functions that hold only plain data around setjmp; the default error
// handler would end the program.
#include "platform/core/gfx/picture_codec.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <new>
#include <vector>

namespace {

// Bytes asked of the stream for each refill, and so the size of each source's own buffer.
constexpr size_t kSourceChunk = 4096;

// `pub` comes first so that `cinfo->err`, which points at it, can be cast back to the whole struct
// in jpegFail.
struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// `pub` comes first for the same reason: sourceFill and sourceSkip cast `cinfo->src` back to reach
// the stream and buffer.
struct JpegSource {
    jpeg_source_mgr pub;
    const ByteStream* stream;
    JOCTET buffer[kSourceChunk];
};

// Stands in for libjpeg's exit: it jumps to the setjmp of whichever helper is running
// (createDecompress, readHeader or readRows), and that helper then returns false.
void jpegFail(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
// Warnings and messages are dropped.
void jpegQuiet(j_common_ptr) {}

void sourceInit(j_decompress_ptr) {}
void sourceTerm(j_decompress_ptr) {}

// Refills the whole buffer from the stream. ERREXIT goes through jpegFail and does not return, so
// TRUE is only reached with at least one byte.
boolean sourceFill(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
    size_t got = readBytes(*src->stream, src->buffer, kSourceChunk);
    // A picture cut short is a decode error, not a grey-filled picture.
    if (got == 0) ERREXIT(cinfo, JERR_INPUT_EOF);
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = got;
    return TRUE;
}

// Example: skipping 5000 with 1000 buffered drops those 1000 and refills 4096, then advances 4000
// and leaves 96. A skip past the stream's end fails the decode through sourceFill.
void sourceSkip(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    auto* src = reinterpret_cast<JpegSource*>(cinfo->src);
    size_t left = static_cast<size_t>(count);
    while (left > src->pub.bytes_in_buffer) {
        left -= src->pub.bytes_in_buffer;
        sourceFill(cinfo);
    }
    src->pub.next_input_byte += left;
    src->pub.bytes_in_buffer -= left;
}

struct JpegHeader {
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    int components = 0;
};

// jpeg_create_decompress may fail. The setjmp must sit in this frame, so that frame is still live
// when the jump comes.
bool createDecompress(j_decompress_ptr cinfo, JpegError* err) {
    if (setjmp(err->jump)) return false;
    jpeg_create_decompress(cinfo);
    return true;
}

// Refuses CMYK and YCCK and asks for 4-byte RGBA output. An early false leaves cinfo for
// decodeJpeg to destroy.
bool readHeader(j_decompress_ptr cinfo, JpegError* err, JpegHeader* header) {
    if (setjmp(err->jump)) return false;
    jpeg_read_header(cinfo, TRUE);
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK) return false;
    // Before jpeg_start_decompress, which already sizes its buffers by it.
    if (!pictureSizeAccepted(cinfo->image_width, cinfo->image_height)) return false;
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    header->width = cinfo->output_width;
    header->height = cinfo->output_height;
    header->components = cinfo->output_components;
    return true;
}

// One scanline in memory at a time, handed on as soon as it is read.
bool readRows(j_decompress_ptr cinfo, JpegError* err, JSAMPROW row, PictureRows* rows) {
    // jpeg_read_scanlines advances output_scanline, so `y` is taken first. Each row goes to the
    // receiver before the next overwrites it.
    if (setjmp(err->jump)) return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        const int y = static_cast<int>(cinfo->output_scanline);
        if (jpeg_read_scanlines(cinfo, &row, 1) == 1) rows->row(y, row);
    }
    // Reads on to the end marker, so the seek in decodeJpeg lands past the whole picture.
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

bool decodeJpeg(const ByteStream& stream, PictureRows& rows) {
    if (!stream) return false;
    jpeg_decompress_struct cinfo;
    JpegError err;
    // Both handlers are set before creation, which can fail already.
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegFail;
    err.pub.output_message = jpegQuiet;
    if (!createDecompress(&cinfo, &err)) return false;

    JpegSource src;
    src.pub.init_source = sourceInit;
    src.pub.fill_input_buffer = sourceFill;
    src.pub.skip_input_data = sourceSkip;
    src.pub.resync_to_restart = jpeg_resync_to_restart;
    src.pub.term_source = sourceTerm;
    // An empty buffer makes the first read call sourceFill.
    src.pub.next_input_byte = nullptr;
    src.pub.bytes_in_buffer = 0;
    src.stream = &stream;
    cinfo.src = &src.pub;

    bool ok = false;
    JpegHeader header;
    // Anything but 4 components would not match the RGBA row buffer sized below.
    if (readHeader(&cinfo, &err, &header) && header.width > 0 && header.height > 0 &&
        header.components == 4) {
        // The seek target is the stream's position less the unread buffered bytes. For example,
        // position 12288 with 300 unread seeks to 11988. A failed row allocation ends as false.
        try {
            std::vector<JSAMPLE> row(static_cast<size_t>(header.width) * 4);
            // Then give back what the decoder read beyond the picture's end.
            ok = rows.begin(static_cast<int>(header.width), static_cast<int>(header.height),
                            false) &&
                 readRows(&cinfo, &err, row.data(), &rows) &&
                 streamSeek(stream,
                            streamPosition(stream) - static_cast<int64_t>(src.pub.bytes_in_buffer));
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // Runs on every path after creation, including failed reads, since their jumps return here.
    jpeg_destroy_decompress(&cinfo);
    return ok;
}
