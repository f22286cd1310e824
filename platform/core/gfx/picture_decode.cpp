/*
 * Picks a decoder by the stream's first bytes, rewinding before handing over, and feeds rows to a
 * PictureRows receiver. MaskedRows can sit in front of any receiver to clear alpha on pure black,
 * and WholePicture collects rows into a DecodedPicture's buffer. Also the header size limit and
 * the black-masking helpers.
 */
#include "platform/core/gfx/picture_codec.h"

#include <cstring>
#include <new>

namespace {

const uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
const uint8_t kJpegStart[3] = {0xFF, 0xD8, 0xFF};

// Collects the rows into one buffer, taken only once the size is known.
class WholePicture final : public PictureRows {
  public:
    explicit WholePicture(DecodedPicture& out) : out_(out) {}

    // A failed allocation becomes false, which stops the decode. The rows then fill the buffer.
    bool begin(int width, int height, bool hasAlpha) override {
        try {
            out_.pixels = newUnsetPixelBuffer(width, height);
        } catch (const std::bad_alloc&) {
            out_.pixels = nullptr;
        }
        out_.hasAlpha = hasAlpha;
        return out_.pixels != nullptr;
    }
    // Copies width * 4 bytes into row `y`, at the buffer's pitch.
    void row(int y, uint8_t* rgba) override {
        std::memcpy(out_.pixels->pixels + static_cast<size_t>(y) * out_.pixels->pitch, rgba,
                    static_cast<size_t>(out_.pixels->width) * 4);
    }

  private:
    DecodedPicture& out_;
};

// Masks black in each row on its way to the receiver, for pictures without
// transparency of their own.
class MaskedRows final : public PictureRows {
  public:
    MaskedRows(PictureRows& next, bool maskBlack) : next_(next), maskBlack_(maskBlack) {}

    bool begin(int width, int height, bool hasAlpha) override {
        width_ = width;
        // Decided once per picture: a picture carrying its own alpha is never masked.
        maskBlack_ = maskBlack_ && !hasAlpha;
        return next_.begin(width, height, hasAlpha);
    }
    void row(int y, uint8_t* rgba) override {
        // Masks in the decoder's row memory, which the receiver may change.
        if (maskBlack_) maskBlackPixels(rgba, width_);
        next_.row(y, rgba);
    }

  private:
    PictureRows& next_;
    bool maskBlack_;
    int width_ = 0;
};

} // namespace

// The product is taken in 64 bits. 8192 x 4096 is exactly the pixel limit and passes, while 8192 x
// 8192 is refused.
bool pictureSizeAccepted(uint32_t width, uint32_t height) {
    return width <= kMaxPictureSide && height <= kMaxPictureSide &&
           uint64_t{width} * height <= kMaxPicturePixels;
}

bool decodePicture(const ByteStream& stream, PictureRows& rows) {
    if (!stream) return false;
    // Reads up to 8 bytes, then seeks back so the decoder starts at the picture. With fewer than 8
    // bytes only JPEG can match.
    int64_t start = streamPosition(stream);
    uint8_t head[8] = {};
    size_t got = readBytes(stream, head, sizeof head);
    if (!streamSeek(stream, start)) return false;
    if (got >= sizeof kPngSignature && std::memcmp(head, kPngSignature, sizeof kPngSignature) == 0)
        return decodePng(stream, rows);
    if (got >= sizeof kJpegStart && std::memcmp(head, kJpegStart, sizeof kJpegStart) == 0)
        return decodeJpeg(stream, rows);
    return false;
}

bool decodePicture(const ByteStream& stream, PictureRows& rows, bool maskBlack) {
    MaskedRows masked(rows, maskBlack);
    return decodePicture(stream, masked);
}

bool decodePicture(const ByteStream& stream, DecodedPicture& out, bool maskBlack) {
    WholePicture whole(out);
    // A failure drops any partly filled buffer.
    if (decodePicture(stream, whole, maskBlack)) return true;
    out.pixels = nullptr;
    return false;
}

// Only exact (0,0,0) gets alpha 0. The alpha of every other pixel is left as it was.
void maskBlackPixels(uint8_t* rgba, int width) {
    for (int x = 0; x < width; ++x, rgba += 4)
        if (rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 0) rgba[3] = 0;
}

// Row starts advance by pitch, not by width * 4.
void maskBlackPixels(PixelBufferObj& buf) {
    for (int y = 0; y < buf.height; ++y)
        maskBlackPixels(buf.pixels + static_cast<size_t>(y) * buf.pitch, buf.width);
}
