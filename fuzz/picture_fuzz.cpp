// PNG and JPEG pictures: a decoded picture has a size within the limits and
// pixel memory to match, the stream stays within its bytes, and a picture
// read as an image has that same size.
#include "fuzz/fuzz_support.h"
#include "platform/core/gfx/picture_codec.h"
#include "platform/image.h"
#include "platform/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    ByteStream s = openMemoryStream(bytes);
    DecodedPicture pic;
    const bool read = decodePicture(s, pic);
    FUZZ_CHECK(streamPosition(s) >= 0 && streamPosition(s) <= static_cast<int64_t>(size));
    if (read) {
        const PixelBufferObj& px = *pic.pixels;
        FUZZ_CHECK(px.width >= 1 && px.height >= 1);
        FUZZ_CHECK(
            pictureSizeAccepted(static_cast<uint32_t>(px.width), static_cast<uint32_t>(px.height)));
        FUZZ_CHECK(px.pitch == px.width * 4);
        FUZZ_CHECK(px.storage.size() == static_cast<size_t>(px.pitch) * px.height);
    }
    // The image loader, masked and filtered as the game's default asks.
    Image img = loadImageFrom(openMemoryStream(bytes), -1);
    FUZZ_CHECK((img != nullptr) == read);
    if (img) {
        FUZZ_CHECK(imagePixelWidth(img) == pic.pixels->width);
        FUZZ_CHECK(imagePixelHeight(img) == pic.pixels->height);
    }
    return 0;
}
