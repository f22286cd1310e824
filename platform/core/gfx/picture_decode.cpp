#include "platform/core/gfx/picture_codec.h"

#include <cstring>

namespace {

const uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
const uint8_t kJpegStart[3] = {0xFF, 0xD8, 0xFF};

} // namespace

bool pictureSizeAccepted(uint32_t width, uint32_t height) {
    return width <= kMaxPictureSide && height <= kMaxPictureSide &&
           uint64_t{width} * height <= kMaxPicturePixels;
}

bool decodePicture(const ByteStream& stream, DecodedPicture& out) {
    if (!stream) return false;
    int64_t start = streamPosition(stream);
    uint8_t head[8] = {};
    size_t got = readBytes(stream, head, sizeof head);
    if (!streamSeek(stream, start)) return false;
    if (got >= sizeof kPngSignature && std::memcmp(head, kPngSignature, sizeof kPngSignature) == 0)
        return decodePng(stream, out);
    if (got >= sizeof kJpegStart && std::memcmp(head, kJpegStart, sizeof kJpegStart) == 0)
        return decodeJpeg(stream, out);
    return false;
}

void maskBlackPixels(PixelBufferObj& buf) {
    for (int y = 0; y < buf.height; ++y) {
        uint8_t* p = buf.pixels + static_cast<size_t>(y) * buf.pitch;
        for (int x = 0; x < buf.width; ++x, p += 4)
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) p[3] = 0;
    }
}
