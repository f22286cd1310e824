/*
 * Creates, copies, saves and loads PixelBuffer objects of four bytes per pixel whose rows lie
 * pitch bytes apart. newUnsetPixelBuffer allocates the storage and newPixelBuffer zeroes it.
 * pastePixelBuffer copies a clipped rectangle row by row, and the save and load functions pass a
 * buffer between file streams and the picture codec.
 */
#include "platform/pixelbuffer.h"

#include "platform/core/gfx/picture_codec.h"
#include "platform/filesystem.h"

#include <algorithm>
#include <cstring>

// Negative sizes give nullptr, and a zero width or height gives empty storage. Rows are packed
// with no padding, and pixels points into storage, so storage must not be resized afterwards.
PixelBuffer newUnsetPixelBuffer(int width, int height) {
    if (width < 0 || height < 0) return nullptr;
    auto buf = std::make_shared<PixelBufferObj>();
    buf->width = width;
    buf->height = height;
    buf->pitch = width * 4;
    buf->storage.resize(static_cast<size_t>(width) * height * 4);
    buf->pixels = buf->storage.data();
    return buf;
}

PixelBuffer newPixelBuffer(int width, int height) {
    PixelBuffer buf = newUnsetPixelBuffer(width, height);
    if (buf) std::fill(buf->storage.begin(), buf->storage.end(), 0);
    return buf;
}

void pastePixelBuffer(const PixelBuffer& src, const PixelBuffer& dst, int x, int y) {
    if (!src || !dst || !src->pixels || !dst->pixels) return;
    // Work in 64 bits so far-away offsets cannot overflow.
    int64_t left = std::max<int64_t>(0, -static_cast<int64_t>(x));
    int64_t top = std::max<int64_t>(0, -static_cast<int64_t>(y));
    // Clipping example: with x = -3, a src width of 10 and a dst width of 5, left is 3 and right
    // is min(10, 8) = 8. Src columns 3..7 land in dst columns 0..4.
    int64_t right = std::min<int64_t>(src->width, static_cast<int64_t>(dst->width) - x);
    int64_t bottom = std::min<int64_t>(src->height, static_cast<int64_t>(dst->height) - y);
    if (left >= right || top >= bottom) return;
    size_t rowBytes = static_cast<size_t>(right - left) * 4;
    for (int64_t row = top; row < bottom; ++row) {
        const uint8_t* from = src->pixels + row * src->pitch + left * 4;
        uint8_t* to = dst->pixels + (row + y) * dst->pitch + (left + x) * 4;
        std::memmove(to, from, rowBytes);
    }
}

bool savePixelBufferPng(const PixelBuffer& buf, const Text& path, int compression) {
    if (!buf) return false;
    ByteStream out = openFileForWrite(path);
    if (!out) return false;
    bool written = encodePng(*buf, out, compression);
    // The stream is closed even when encoding failed, and a failed close also makes the save fail.
    bool closed = closeByteStream(out);
    return written && closed;
}

PixelBuffer loadPixelBuffer(const Text& path) {
    DecodedPicture picture;
    ByteStream in = openFileForRead(path);
    if (!in) return nullptr;
    bool ok = decodePicture(in, picture);
    closeByteStream(in);
    return ok ? picture.pixels : nullptr;
}

// The copy starts zeroed, and the paste then covers it entirely before maskBlackPixels runs on the
// copy, so src itself is left unchanged.
PixelBuffer maskedPixelBufferCopy(const PixelBuffer& src) {
    if (!src) return nullptr;
    PixelBuffer copy = newPixelBuffer(src->width, src->height);
    pastePixelBuffer(src, copy, 0, 0);
    maskBlackPixels(*copy);
    return copy;
}
