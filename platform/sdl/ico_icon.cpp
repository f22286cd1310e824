/*
 * Decodes a window icon from the bytes of an .ico file. decodeIcoIcon checks the header and the
 * directory, keeps the entries whose payload lies inside the data, ranks them, and tries each in
 * turn. A payload with the PNG signature goes through libpng's simplified API, capped at 1024
 * pixels per side. Anything else is read as an uncompressed 32-bit BMP, capped at 256 per side;
 * its rows are flipped to top-first and BGRA is swapped to RGBA.
 */
#include "platform/sdl/ico_icon.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

constexpr int kMaxBmpSide = 256;
constexpr int kMaxPngSide = 1024;

uint16_t u16At(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t u32At(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

struct DirEntry {
    int width;
    int height;
    int bitCount;
    uint32_t size;
    uint32_t offset;
};

bool isPng(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

std::optional<IconPicture> decodePng(const uint8_t* data, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return std::nullopt;
    if (image.width < 1 || image.height < 1 || image.width > kMaxPngSide ||
        image.height > kMaxPngSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Setting the format after the header read asks libpng to convert any PNG to 8-bit RGBA; with
    // a row stride of 0, finish_read places rows width*4 bytes apart, matching PNG_IMAGE_SIZE.
    image.format = PNG_FORMAT_RGBA;
    IconPicture pic;
    pic.width = static_cast<int>(image.width);
    pic.height = static_cast<int>(image.height);
    pic.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pic;
}

// A BITMAPINFOHEADER with 32-bit BGRA rows, bottom row first, followed by the
// 1-bit AND mask; the header's height counts both.
std::optional<IconPicture> decodeBmp(const uint8_t* data, size_t size) {
    if (size < 40) return std::nullopt;
    const uint32_t headerSize = u32At(data);
    const int32_t width = static_cast<int32_t>(u32At(data + 4));
    const int32_t doubledHeight = static_cast<int32_t>(u32At(data + 8));
    const int bitCount = u16At(data + 14);
    const uint32_t compression = u32At(data + 16);
    const uint32_t paletteSize = u32At(data + 32);
    if (headerSize < 40 || headerSize > size || bitCount != 32 || compression != 0)
        return std::nullopt;
    // Example: a 32x32 entry stores 64 here, because the height counts the AND mask as well, so
    // height comes out as 32.
    const int32_t height = doubledHeight / 2;
    if (width < 1 || width > kMaxBmpSide || height < 1 || height > kMaxBmpSide || paletteSize > 256)
        return std::nullopt;

    const size_t pixelStart = headerSize + size_t{paletteSize} * 4;
    const size_t rowBytes = size_t(width) * 4;
    const size_t maskStart = pixelStart + rowBytes * height;
    if (maskStart > size) return std::nullopt;
    // Mask rows are padded to 32 bits: a width of 48 gives (48+31)/32*4 = 8 bytes.
    const size_t maskRowBytes = (size_t(width) + 31) / 32 * 4;
    const bool hasMask = maskStart + maskRowBytes * height <= size;

    IconPicture pic;
    pic.width = width;
    pic.height = height;
    pic.rgba.resize(rowBytes * height);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Source rows are read from the bottom up, so row y of the output comes from stored row
        // height-1-y.
        const uint8_t* src = data + pixelStart + rowBytes * (height - 1 - y);
        uint8_t* dst = pic.rgba.data() + rowBytes * y;
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = src[3];
            anyAlpha = anyAlpha || src[3] != 0;
        }
    }
    // Old icons leave alpha at 0 and say what is transparent in the mask.
    if (!anyAlpha) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* mask = data + maskStart + maskRowBytes * (height - 1 - y);
            uint8_t* dst = pic.rgba.data() + rowBytes * y;
            for (int x = 0; x < width; ++x) {
                // The mask is read most significant bit first: for x = 10 that is byte 1 with bit
                // 0x20. With no mask present, every pixel becomes opaque.
                const bool transparent = hasMask && (mask[x / 8] & (0x80 >> (x % 8))) != 0;
                dst[x * 4 + 3] = transparent ? 0 : 255;
            }
        }
    }
    return pic;
}

} // namespace

std::optional<IconPicture> decodeIcoIcon(const uint8_t* data, size_t size) {
    if (data == nullptr || size < 6 || u16At(data) != 0 || u16At(data + 2) != 1)
        return std::nullopt;
    const int count = u16At(data + 4);
    if (size < 6 + size_t(count) * 16) return std::nullopt;

    std::vector<DirEntry> entries;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = data + 6 + i * 16;
        // A width or height byte of 0 means 256.
        DirEntry entry{e[0] == 0 ? 256 : e[0], e[1] == 0 ? 256 : e[1], u16At(e + 6), u32At(e + 8),
                       u32At(e + 12)};
        // Adding in 64 bits keeps offset + size from wrapping past 32 bits, so a payload reaching
        // beyond the data is skipped.
        if (entry.size == 0 || uint64_t{entry.offset} + entry.size > size) continue;
        entries.push_back(entry);
    }
    // Tuples compare left to right, so any 32x32 entry outranks larger ones, and after that a
    // larger area wins, e.g. 48x48 over 16x16, then a higher bit count. The descending stable sort
    // keeps directory order among ties.
    auto rank = [](const DirEntry& e) {
        const bool is32 = e.width == 32 && e.height == 32;
        return std::make_tuple(is32, e.width * e.height, e.bitCount);
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const DirEntry& a, const DirEntry& b) { return rank(a) > rank(b); });

    for (const DirEntry& e : entries) {
        const uint8_t* payload = data + e.offset;
        auto pic = isPng(payload, e.size) ? decodePng(payload, e.size) : decodeBmp(payload, e.size);
        if (pic) return pic;
    }
    return std::nullopt;
}
