// PNG written in one piece (the screenshot writers' encoder): every level and
// shape reads back as the same pixels, in a well-formed file.
#include "platform/core/gfx/picture_codec.h"
#include "platform/filesystem.h"
#include "platform/pixelbuffer.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Reads the four bytes at the offset as a big-endian number.
uint32_t bigEndian32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// The file's chunks; fails the test on a bad signature, length or CRC.
std::vector<Chunk> chunksOf(const std::vector<uint8_t>& file) {
    // A chunk is a 4-byte length n, a 4-byte type, n data bytes and a 4-byte CRC, 12 + n in all.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<Chunk> chunks;
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
        ADD_FAILURE() << "no PNG signature";
        return chunks;
    }
    for (size_t at = 8; at < file.size();) {
        if (at + 12 > file.size()) {
            ADD_FAILURE() << "a chunk cut short at " << at;
            break;
        }
        const uint32_t n = bigEndian32(file, at);
        if (at + 12 + n > file.size()) {
            ADD_FAILURE() << "a chunk longer than the file at " << at;
            break;
        }
        // The CRC covers the type and the data, the n + 4 bytes after the length.
        const uint32_t crc = libdeflate_crc32(0, file.data() + at + 4, n + 4);
        Chunk c{std::string(file.begin() + at + 4, file.begin() + at + 8),
                std::vector<uint8_t>(file.begin() + at + 8, file.begin() + at + 8 + n)};
        EXPECT_EQ(crc, bigEndian32(file, at + 8 + n)) << "CRC of " << c.type;
        chunks.push_back(std::move(c));
        at += 12 + n;
    }
    return chunks;
}

// Gradients, steps and noise, so that every row filter wins somewhere.
PixelBuffer testPicture(int w, int h, bool withAlpha) {
    // Row bands cycle every four rows: x*3, y*5, x+y, then noise from a linear congruential step.
    // Green steps every 7 columns.
    PixelBuffer buf = newPixelBuffer(w, h);
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = buf->pixels + y * buf->pitch + x * 4;
            noise = noise * 1103515245u + 12345u;
            const int band = y % 4;
            p[0] = uint8_t(band == 0 ? x * 3 : band == 1 ? y * 5 : band == 2 ? x + y : noise >> 24);
            p[1] = uint8_t(x / 7 * 40);
            p[2] = uint8_t((x * y) ^ (noise >> 16));
            p[3] = withAlpha ? uint8_t(x * 11 + y) : 255;
        }
    return buf;
}

TEST(GfxPngWhole, EveryLevelAndShapeReadsBackAsTheSamePixels) {
    struct Case {
        int w, h;
        bool alpha;
        int level;
    } cases[] = {{1, 1, false, 9},   {1, 1, true, 0},   {7, 3, true, 9},      {7, 3, false, 1},
                 {300, 2, false, 6}, {2, 300, true, 9}, {1024, 768, false, 9}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) +
                                 (c.alpha ? " rgba" : " rgb") + " level " + std::to_string(c.level);
        const std::string path = ::testing::TempDir() + "png_whole_" + std::to_string(getpid()) + ".png";
        PixelBuffer pic = testPicture(c.w, c.h, c.alpha);
        ByteStream out = openFileForWrite(fromUtf8(path));
        ASSERT_TRUE(encodePngWhole(*pic, out, c.level)) << name;
        ASSERT_TRUE(closeByteStream(out)) << name;

        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
        const std::vector<Chunk> chunks = chunksOf(file);
        ASSERT_GE(chunks.size(), 3u) << name;
        EXPECT_EQ(chunks.front().type, "IHDR") << name;
        EXPECT_EQ(chunks.back().type, "IEND") << name;
        // IHDR holds width, height and bit depth before byte 9, the colour type: 6 for RGBA, 2 for
        // RGB.
        EXPECT_EQ(chunks.front().data[9], c.alpha ? 6 : 2) << name << ": colour type";
        // The zlib header names the level's class: 3 for level 9, 2 for 6.
        ASSERT_EQ(chunks[1].type, "IDAT") << name;
        // The level class sits in the top two bits of the zlib header's second byte. Levels 0 and
        // 1 are expected to give class 0.
        EXPECT_EQ(chunks[1].data[1] >> 6, c.level == 9 ? 3 : c.level == 6 ? 2 : 0) << name;

        PixelBuffer back = loadPixelBuffer(fromUtf8(path));
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->width, c.w) << name;
        EXPECT_EQ(back->height, c.h) << name;
        // The whole storage is compared, alpha included. RGB pictures were built with alpha 255,
        // so they read back equal.
        EXPECT_TRUE(back->storage == pic->storage) << name;
        std::remove(path.c_str());
    }
}

// Level 9 must come out at least 10% smaller than level 0, and within 5% of the other encoder at
// level 9.
TEST(GfxPngWhole, LevelNinePacksAboutAsTightlyAsTheOtherEncoder) {
    PixelBuffer pic = testPicture(640, 480, false);
    auto sizeWith = [&](bool (*encode)(const PixelBufferObj&, const ByteStream&, int), int level) {
        const std::string path = ::testing::TempDir() + "png_size.png";
        ByteStream out = openFileForWrite(fromUtf8(path));
        EXPECT_TRUE(encode(*pic, out, level));
        closeByteStream(out);
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const auto size = static_cast<double>(in.tellg());
        std::remove(path.c_str());
        return size;
    };
    const double whole = sizeWith(encodePngWhole, 9);
    EXPECT_LT(whole, sizeWith(encodePngWhole, 0) * 0.9);
    EXPECT_LT(whole, sizeWith(encodePng, 9) * 1.05);
}

TEST(GfxPngWhole, AFailingStreamFails) {
    PixelBuffer pic = testPicture(4, 4, false);
    // A null stream must fail, and so must an empty pixel buffer written to a good stream.
    EXPECT_FALSE(encodePngWhole(*pic, nullptr, 9));
    EXPECT_FALSE(encodePngWhole(PixelBufferObj{},
                                openFileForWrite(fromUtf8(::testing::TempDir() + "x.png")), 9));
}

} // namespace
