/*
 * Builds icon files byte by byte in memory and checks what decodeIcoIcon makes of them. Each file
 * has a little-endian directory followed by payloads, and each payload is either a DIB with its
 * AND mask or a PNG written by libpng. ico() lays out the header, one 16-byte directory entry per
 * payload and then the payloads in order, so a test only has to choose its entries. The tests
 * cover alpha versus mask transparency, PNG payloads, which entry is picked among several, falling
 * back past an entry that cannot be decoded, and malformed files that must give no picture.
 */
#include "platform/sdl/ico_icon.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian, like every field of the icon and DIB headers: 0x1234 is written as 0x34 then
// 0x12.
void put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// Low half first, so 40 is written as 28 00 00 00.
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Pixels given as 0xRRGGBBAA, top row first, to R G B A bytes.
Bytes rgba(std::initializer_list<uint32_t> pixels) {
    Bytes out;
    for (uint32_t p : pixels)
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back((p >> shift) & 0xFF);
    return out;
}

// A DIB as stored in an icon: header, BGRA rows bottom first, then the AND
// mask (one bit per pixel, rows padded to 4 bytes, bottom first).
Bytes dib(int w, int h, const Bytes& pixels, const std::vector<int>& transparentByMask = {},
          int bitCount = 32) {
    Bytes b;
    put32(b, 40);
    put32(b, w);
    // An icon's DIB counts the colour image and the AND mask together as its height, so the header
    // holds twice the picture's height.
    put32(b, h * 2);
    put16(b, 1);
    put16(b, bitCount);
    // Compression, image size, the two resolutions and the two colour counts are all zero.
    // Compression 0 is plain RGB, and its field at byte 16 is the one the bitfields case
    // overwrites.
    for (int i = 0; i < 6; ++i)
        put32(b, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &pixels[(y * w + x) * 4];
            // Pixels are always written as 32-bit BGRA, whatever bitCount says, so an 8-bit header
            // still sits over 32-bit data.
            b.insert(b.end(), {p[2], p[1], p[0], p[3]});
        }
    // Each mask row is rounded up to a 4-byte boundary: width 3 gives 4 bytes and width 33 gives
    // 8.
    const int maskRow = (w + 31) / 32 * 4;
    Bytes mask(maskRow * h, 0);
    for (int index : transparentByMask) {
        const int x = index % w, y = index / w;
        // The most significant bit is the leftmost pixel, and rows run bottom first. Index 5 of a
        // 3x2 picture is x 2, y 1, so it sets bit 0x20 of byte 0.
        mask[(h - 1 - y) * maskRow + x / 8] |= 0x80 >> (x % 8);
    }
    b.insert(b.end(), mask.begin(), mask.end());
    return b;
}

Bytes png(int w, int h, const Bytes& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no buffer and only reports the size the PNG needs; the second writes the
    // PNG into a buffer of that size.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

// An opaque w x h picture, every pixel the same colour.
Bytes solid(int w, int h, uint32_t colour = 0x336699FF) {
    Bytes out;
    for (int i = 0; i < w * h; ++i) {
        const Bytes one = rgba({colour});
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

struct Entry {
    int dirSize; // width and height in the directory (256 is stored as 0)
    int bitCount;
    Bytes payload;
};

Bytes ico(const std::vector<Entry>& entries) {
    Bytes b;
    put16(b, 0);
    put16(b, 1);
    put16(b, entries.size());
    // The first payload comes after the 6-byte header and one 16-byte entry per payload; each
    // later payload follows the one before it.
    uint32_t offset = 6 + 16 * entries.size();
    for (const Entry& e : entries) {
        // Width and height get one byte each, so 256 is stored as 0.
        b.push_back(e.dirSize & 0xFF);
        b.push_back(e.dirSize & 0xFF);
        b.push_back(0);
        b.push_back(0);
        put16(b, 1);
        put16(b, e.bitCount);
        put32(b, e.payload.size());
        put32(b, offset);
        offset += e.payload.size();
    }
    for (const Entry& e : entries)
        b.insert(b.end(), e.payload.begin(), e.payload.end());
    return b;
}

std::optional<IconPicture> decode(const Bytes& file) {
    return decodeIcoIcon(file.data(), file.size());
}

} // namespace

TEST(IcoIcon, Bmp32KeepsAlphaAndPutsTopRowFirst) {
    const Bytes pixels = rgba({0xFF000080, 0x00FF00FF, 0x0000FF40, 0x12345678});
    auto pic = decode(ico({{2, 32, dib(2, 2, pixels)}}));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 2);
    EXPECT_EQ(pic->height, 2);
    EXPECT_EQ(pic->rgba, pixels);
}

TEST(IcoIcon, Bmp32WithoutAlphaTakesTransparencyFromMask) {
    // Width 3 pads each mask row to 4 bytes; pixel 1 (top row) and 5 (bottom
    // row) are masked out.
    const Bytes pixels =
        rgba({0x11111100, 0x22222200, 0x33333300, 0x44444400, 0x55555500, 0x66666600});
    auto pic = decode(ico({{3, 32, dib(3, 2, pixels, {1, 5})}}));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->rgba,
              rgba({0x111111FF, 0x22222200, 0x333333FF, 0x444444FF, 0x555555FF, 0x66666600}));
}

TEST(IcoIcon, PngPayload) {
    const Bytes pixels =
        rgba({0xFF0000FF, 0x00FF0080, 0x0000FF00, 0xFFFFFFFF, 0x000000FF, 0x80808080});
    // The directory says 32 bits but the payload is a PNG, and the test expects it to be read as a
    // PNG.
    auto pic = decode(ico({{3, 32, png(3, 2, pixels)}}));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 3);
    EXPECT_EQ(pic->height, 2);
    EXPECT_EQ(pic->rgba, pixels);
}

TEST(IcoIcon, PicksThe32EntryElseTheLargest) {
    struct Case {
        const char* name;
        std::vector<int> sizes;
        int expected;
    };
    const Case cases[] = {
        {"32 among others", {16, 32, 48}, 32},
        {"32 listed last", {48, 16, 32}, 32},
        {"no 32: largest", {16, 48, 24}, 48},
        {"0 in the directory means 256", {48, 256}, 256},
    };
    for (const Case& c : cases) {
        std::vector<Entry> entries;
        for (int size : c.sizes)
            entries.push_back({size, 32,
                               size > 64 ? png(size, size, solid(size, size))
                                         : dib(size, size, solid(size, size))});
        auto pic = decode(ico(entries));
        ASSERT_TRUE(pic) << c.name;
        EXPECT_EQ(pic->width, c.expected) << c.name;
        EXPECT_EQ(pic->height, c.expected) << c.name;
    }
}

TEST(IcoIcon, UndecodableBestEntryGivesWayToTheNext) {
    const Bytes eightBit = dib(32, 32, solid(32, 32), {}, 8);
    // The 32 entry is preferred, but its 8-bit header is refused, so the 16 entry is the one
    // returned.
    auto pic = decode(ico({{32, 8, eightBit}, {16, 32, dib(16, 16, solid(16, 16))}}));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 16);
}

TEST(IcoIcon, RejectsWhatItCannotRead) {
    const Bytes good = ico({{2, 32, dib(2, 2, solid(2, 2))}});
    auto withByte = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    Bytes pngJunk = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8};
    Bytes bitfields = dib(2, 2, solid(2, 2));
    bitfields[16] = 3;
    Bytes truncatedPixels = dib(4, 4, solid(4, 4));
    truncatedPixels.resize(40 + 4 * 4 * 4 - 1);

    struct Case {
        const char* name;
        Bytes file;
    };
    // Byte 2 is the file type and byte 4 the entry count. Nine entries need 150 bytes of
    // directory, more than the whole 86-byte file. Byte 21 is the top byte of the first entry's
    // payload offset.
    const Case cases[] = {
        {"empty", {}},
        {"header only, too short", {0, 0, 1, 0}},
        {"cursor type", withByte(2, 2)},
        {"no entries", withByte(4, 0)},
        {"more entries than the directory holds", withByte(4, 9)},
        {"payload beyond the end", withByte(6 + 15, 0x10)},
        {"8-bit bitmap", ico({{2, 8, dib(2, 2, solid(2, 2), {}, 8)}})},
        {"bitfield bitmap", ico({{2, 32, bitfields}})},
        {"bitmap pixels cut short", ico({{4, 32, truncatedPixels}})},
        {"broken PNG", ico({{2, 32, pngJunk}})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(decode(c.file)) << c.name;
    EXPECT_FALSE(decodeIcoIcon(nullptr, 0));
    EXPECT_TRUE(decode(good)); // the base of the mutations above is fine
}
