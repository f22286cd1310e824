// Decoding and encoding of the picture formats images are loaded from: PNG
// and JPEG, told apart by their first bytes.
#pragma once

#include "platform/pixelbuffer.h"
#include "platform/stream.h"

#include <cstdint>

// Takes a picture as it is decoded, one row at a time from the top, so that
// no whole-picture buffer is needed unless the receiver makes one.
class PictureRows {
  public:
    virtual ~PictureRows() = default;
    // Before the first row: the picture's size and whether the file carried
    // transparency of its own (such pictures are never masked). False stops
    // the decode, which then fails.
    virtual bool begin(int width, int height, bool hasAlpha) = 0;
    // Row y, `width` RGBA pixels. The memory belongs to the decoder and is
    // reused for the next row; the receiver may change it meanwhile.
    virtual void row(int y, uint8_t* rgba) = 0;
};

// A decoded picture: RGBA pixels, and whether the file carried transparency
// of its own (such pictures are never masked).
struct DecodedPicture {
    PixelBuffer pixels;
    bool hasAlpha = false;
    // The picture's size, also where the pixels were let go (prefetch).
    int width = 0;
    int height = 0;
};

// The largest picture the decoders take, checked from its header before any
// pixel memory is taken: a damaged header must not ask for gigabytes.
constexpr uint32_t kMaxPictureSide = 8192;
constexpr uint64_t kMaxPicturePixels = 32u * 1024 * 1024;
// True for a size within both limits (0 x 0 included; the decoders refuse
// empty pictures on their own).
bool pictureSizeAccepted(uint32_t width, uint32_t height);

// Reads one PNG or JPEG picture from the stream's position and leaves the
// stream just after it. False for any other content or a decode error (the
// stream position is then unspecified).
bool decodePicture(const ByteStream& stream, PictureRows& rows);
bool decodePng(const ByteStream& stream, PictureRows& rows);
bool decodeJpeg(const ByteStream& stream, PictureRows& rows);
// The same with black masked: when `maskBlack` is set and the picture has no
// transparency of its own, pure black pixels reach `rows` with alpha 0.
bool decodePicture(const ByteStream& stream, PictureRows& rows, bool maskBlack);
// The same into one buffer.
bool decodePicture(const ByteStream& stream, DecodedPicture& out, bool maskBlack = false);

// Writes the buffer as a PNG (compression 0..9): RGB when every pixel is
// opaque, RGBA otherwise. True when every byte was written.
bool encodePng(const PixelBufferObj& buf, const ByteStream& stream, int compression);
// The same pixels, filtered as encodePng filters them but deflated in one
// piece by a whole-buffer deflate (libdeflate at the same level): at level 9
// several times quicker than encodePng, files within a few per cent of its
// size, not the same bytes. Needs memory for two more copies of the picture.
bool encodePngWhole(const PixelBufferObj& buf, const ByteStream& stream, int compression);
// True when every pixel's alpha is 255.
bool pixelsOpaque(const PixelBufferObj& buf);

// Pure black (0,0,0) pixels get alpha 0: of a buffer / of one row of pixels.
void maskBlackPixels(PixelBufferObj& buf);
void maskBlackPixels(uint8_t* rgba, int width);
