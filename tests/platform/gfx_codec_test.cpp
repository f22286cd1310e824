// Loading pictures from streams and files, masking, pixel buffers and PNG
// writing.
#include "gfx_support.h"

#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/pixelbuffer.h"
#include "platform/stream.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Bytes appended after a picture, so tests can check that a load stopped exactly at the picture's
// end.
const std::string kTrailer = "TRAILER";

std::vector<uint8_t> withTrailer(std::vector<uint8_t> bytes) {
    bytes.insert(bytes.end(), kTrailer.begin(), kTrailer.end());
    return bytes;
}

// Reads at most 64 bytes and shrinks the string to the count actually read.
std::string restOf(const ByteStream& s) {
    std::string rest(64, '\0');
    rest.resize(readBytes(s, rest.data(), rest.size()));
    return rest;
}

// The third value is the PNG colour type, here 2 for truecolour, followed by the pixel bytes, an
// empty palette and no transparency entries.
PngSpec rgbPng2x1(uint8_t r0, uint8_t g0, uint8_t b0, uint8_t r1, uint8_t g1, uint8_t b1) {
    return {2, 1, 2, {r0, g0, b0, r1, g1, b1}, {}, {}};
}

// 16x8: the left 8x8 block black, the right one white.
std::vector<uint8_t> blackWhiteJpeg() {
    // Three equal channels per pixel: 0 for x below 8 and 255 from x = 8 on.
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 3; ++c)
                rgb.push_back(x < 8 ? 0 : 255);
    return encodeTestJpeg(16, 8, rgb);
}

std::string tempPath(const std::string& name) {
    // The process id keeps files from test runs in parallel apart.
    return ::testing::TempDir() + "gfx_" + std::to_string(getpid()) + "_" + name;
}

} // namespace

TEST(GfxPictureStream, PngsBackToBackEachLeaveTheStreamRightAfterIend) {
    std::vector<uint8_t> first = encodeTestPng(rgbPng2x1(10, 20, 30, 40, 50, 60));
    std::vector<uint8_t> second = encodeTestPng({1, 1, 0, {77}, {}, {}});
    std::vector<uint8_t> bytes = first;
    bytes.insert(bytes.end(), second.begin(), second.end());
    ByteStream s = openMemoryStream(withTrailer(bytes));

    Image a = loadImageFrom(s, 0);
    ASSERT_TRUE(a);
    // The load must consume exactly the first PNG's bytes through its IEND chunk, so the second
    // PNG is read from where the first one ended.
    EXPECT_EQ(streamPosition(s), int64_t(first.size()));
    EXPECT_EQ(imagePixelWidth(a), 2);
    EXPECT_EQ(imagePixelHeight(a), 1);
    Rgba p = imagePixel(a, 1, 0);
    EXPECT_EQ((std::vector<int>{p.r, p.g, p.b, p.a}), (std::vector<int>{40, 50, 60, 255}));

    Image b = loadImageFrom(s, 0);
    ASSERT_TRUE(b);
    EXPECT_EQ(streamPosition(s), int64_t(bytes.size()));
    EXPECT_EQ(imagePixel(b, 0, 0).g, 77);
    EXPECT_EQ(restOf(s), kTrailer);
}

TEST(GfxPictureStream, JpegLeavesTheStreamRightAfterItsEnd) {
    std::vector<uint8_t> jpeg = blackWhiteJpeg();
    // The JPEG starts at offset 2. Its end position is therefore bytes.size(), not the JPEG's own
    // length.
    std::vector<uint8_t> bytes = {'x', 'y'}; // the picture starts mid-stream
    bytes.insert(bytes.end(), jpeg.begin(), jpeg.end());
    ByteStream s = openMemoryStream(withTrailer(bytes));
    ASSERT_TRUE(streamSeek(s, 2));

    Image img = loadImageFrom(s, 0);
    ASSERT_TRUE(img);
    EXPECT_EQ(streamPosition(s), int64_t(bytes.size()));
    EXPECT_EQ(restOf(s), kTrailer);
    EXPECT_EQ(imagePixelWidth(img), 16);
    EXPECT_EQ(imagePixelHeight(img), 8);
    EXPECT_EQ(imagePixel(img, 12, 4).r, 255);
}

TEST(GfxPictureStream, UnreadableContentGivesNothing) {
    std::vector<uint8_t> png = encodeTestPng(rgbPng2x1(1, 2, 3, 4, 5, 6));
    std::vector<uint8_t> jpeg = blackWhiteJpeg();
    std::vector<uint8_t> badCrc = png;
    // Byte 30 lies in the IHDR CRC: the 8-byte signature, 4-byte length, 4-byte type and 13 data
    // bytes place the CRC at bytes 29 to 32.
    badCrc[30] ^= 0xFF; // a byte of the IHDR checksum
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut short", std::vector<uint8_t>(png.begin(), png.end() - 20)},
        {"png with a bad crc", badCrc},
        {"jpeg cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"jpeg start only", {0xFF, 0xD8, 0xFF}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(loadImageFrom(openMemoryStream(c.bytes), -1)) << c.name;
    // A null stream and a missing file both give no image and do not throw.
    EXPECT_FALSE(loadImageFrom(ByteStream{}, -1));
    EXPECT_FALSE(loadImageFrom(fromUtf8(tempPath("missing.png")), -1));
}

// With the masked flag set, pure black pixels get alpha 0, but only in pictures without alpha of
// their own. Grey, RGB and palette PNGs without tRNS are masked. With tRNS or an alpha channel,
// the picture's own alpha is kept. kImageDefault masks, and kImageFiltered alone does not.
TEST(GfxPictureMasking, BlackTurnsTransparentOnlyInPicturesWithoutAlpha) {
    struct Case {
        const char* name;
        PngSpec png;
        int flags;
        int alpha0, alpha1; // expected alpha of the two pixels
    } cases[] = {
        {"grey", {2, 1, 0, {0, 200}, {}, {}}, kImageMasked, 0, 255},
        {"rgb", rgbPng2x1(0, 0, 0, 0, 0, 1), kImageMasked, 0, 255},
        {"rgb, default flags", rgbPng2x1(0, 0, 0, 9, 9, 9), kImageDefault, 0, 255},
        {"rgb, unmasked", rgbPng2x1(0, 0, 0, 9, 9, 9), kImageFiltered, 255, 255},
        {"palette", {2, 1, 3, {0, 1}, {0, 0, 0, 255, 0, 0}, {}}, kImageMasked, 0, 255},
        {"palette with tRNS",
         {2, 1, 3, {0, 1}, {0, 0, 0, 255, 0, 0}, {255, 90}},
         kImageMasked,
         255,
         90},
        {"grey and alpha", {2, 1, 4, {0, 255, 50, 100}, {}, {}}, kImageMasked, 255, 100},
        {"rgba", {2, 1, 6, {0, 0, 0, 255, 0, 0, 0, 0}, {}, {}}, kImageMasked, 255, 0},
    };
    for (const Case& c : cases) {
        Image img = loadImageFrom(openMemoryStream(encodeTestPng(c.png)), c.flags);
        ASSERT_TRUE(img) << c.name;
        EXPECT_EQ(imagePixel(img, 0, 0).a, c.alpha0) << c.name;
        EXPECT_EQ(imagePixel(img, 1, 0).a, c.alpha1) << c.name;
    }

    Image jpeg = loadImageFrom(openMemoryStream(blackWhiteJpeg()), kImageMasked);
    ASSERT_TRUE(jpeg);
    // Pixel (3,4) lies in the black block of the JPEG and (12,4) in the white one.
    EXPECT_EQ(imagePixel(jpeg, 3, 4).a, 0);
    EXPECT_EQ(imagePixel(jpeg, 12, 4).a, 255);
    Image plainJpeg = loadImageFrom(openMemoryStream(blackWhiteJpeg()), 0);
    EXPECT_EQ(imagePixel(plainJpeg, 3, 4).a, 255);
}

TEST(GfxPictureLoad, EachLoadIsANewImageWithItsOwnAnchor) {
    std::string path = tempPath("twice.png");
    std::vector<uint8_t> png = encodeTestPng({3, 1, 2, std::vector<uint8_t>(9, 5), {}, {}});
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);

    Image a = loadImageFrom(fromUtf8(path), -1);
    Image b = loadImageFrom(fromUtf8(path), -1);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Loading with -1 gives an image whose flags are masked and filtered.
    EXPECT_EQ(imageFlags(a), kImageMasked | kImageFiltered);
    // Centering puts the anchor at half the width and height, 1.5 and 0.5 for a 3x1 picture. The
    // separately loaded image b keeps its anchor at 0.
    centerImageAnchor(a);
    EXPECT_FLOAT_EQ(imageAnchorX(a), 1.5f);
    EXPECT_FLOAT_EQ(imageAnchorY(a), 0.5f);
    EXPECT_FLOAT_EQ(imageAnchorX(b), 0.0f);
    std::remove(path.c_str());
}

TEST(GfxPixelBuffer, PasteCutsAtTheEdges) {
    // src pixel (i, j) holds the value 1 + i + 3j in every channel; dst is 0x11.
    PixelBuffer src = newPixelBuffer(3, 3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < 4; ++c)
                src->pixels[j * src->pitch + i * 4 + c] = uint8_t(1 + i + 3 * j);
    struct Case {
        int x, y;
    } cases[] = {{0, 0}, {-1, -1}, {2, 2}, {-2, 1}, {3, -2}, {-3, 0}, {4, 4}, {0, -5}};
    // Offsets place src partly or wholly outside dst. Only the overlap is copied and every other
    // dst byte keeps 0x11. Example: at offset (-1,-1), dst (0,0) gets src (1,1), the value 1+1+3 =
    // 5. Offset (4,4) misses dst entirely.
    for (const Case& c : cases) {
        PixelBuffer dst = newPixelBuffer(4, 4);
        std::fill(dst->storage.begin(), dst->storage.end(), 0x11);
        pastePixelBuffer(src, dst, c.x, c.y);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                int i = x - c.x, j = y - c.y;
                int want = (i >= 0 && i < 3 && j >= 0 && j < 3) ? 1 + i + 3 * j : 0x11;
                for (int ch = 0; ch < 4; ++ch)
                    ASSERT_EQ(dst->pixels[y * dst->pitch + x * 4 + ch], want)
                        << "offset " << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

TEST(GfxPixelBuffer, MaskedCopyClearsAlphaOfPureBlackOnly) {
    PixelBuffer src = newPixelBuffer(2, 1);
    // The second pixel has green 1, so it is not pure black and keeps its alpha.
    const uint8_t px[8] = {0, 0, 0, 255, 0, 1, 0, 255};
    std::copy(px, px + 8, src->pixels);
    PixelBuffer masked = maskedPixelBufferCopy(src);
    EXPECT_EQ(masked->pixels[3], 0);
    EXPECT_EQ(masked->pixels[7], 255);
    EXPECT_EQ(src->pixels[3], 255); // the source stays as it was
}

TEST(GfxPixelBuffer, SavedPngReadsBackTheSamePixels) {
    struct Case {
        const char* name;
        uint8_t alpha; // of the second pixel
        int colorType; // expected in the written IHDR
        int compression;
    } cases[] = {{"opaque", 255, 2, 9}, {"with alpha", 7, 6, 0}};
    for (const Case& c : cases) {
        PixelBuffer buf = newPixelBuffer(3, 2);
        // i*13 wraps modulo 256 so channel values vary. Every alpha byte is then set to 255, and
        // byte 7 is the second pixel's alpha.
        for (size_t i = 0; i < buf->storage.size(); ++i)
            buf->storage[i] = uint8_t(i * 13);
        for (size_t i = 3; i < buf->storage.size(); i += 4)
            buf->storage[i] = 255;
        buf->storage[7] = c.alpha;
        std::string path = tempPath(std::string("save_") + c.name + ".png");
        ASSERT_TRUE(savePixelBufferPng(buf, fromUtf8(path), c.compression)) << c.name;

        ByteStream in = openFileForRead(fromUtf8(path));
        // Byte 25 is the IHDR colour type: 8 signature bytes, 4 length bytes, 4 type bytes, 4
        // width bytes, 4 height bytes and 1 bit-depth byte come before it.
        uint8_t head[26] = {};
        ASSERT_EQ(readBytes(in, head, sizeof head), sizeof head);
        closeByteStream(in);
        // A fully opaque buffer is saved as RGB (type 2). Any alpha below 255 makes it RGBA (type
        // 6).
        EXPECT_EQ(head[25], c.colorType) << c.name;

        PixelBuffer back = loadPixelBuffer(fromUtf8(path));
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->width, 3);
        EXPECT_EQ(back->height, 2);
        // The pixels must come back byte for byte at compression level 9 and at level 0.
        EXPECT_EQ(back->storage, buf->storage) << c.name;
        std::remove(path.c_str());
    }
    EXPECT_FALSE(
        savePixelBufferPng(newPixelBuffer(2, 2), fromUtf8(tempPath("no/such/dir/x.png")), 9));
}

namespace {

// The bitwise CRC-32 with the reflected polynomial 0xEDB88320, the checksum PNG chunks carry. The
// start value and final inversion are part of that standard.
uint32_t crc32Of(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// Writes the low `bytes` bytes of v most significant byte first, as PNG and JPEG headers store
// numbers.
void putBigEndian(uint8_t* p, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(v >> (8 * (bytes - 1 - i)));
}

// A 1x1 PNG whose header (with its checksum) declares width x height: the
// pixel data is far too short for that size.
std::vector<uint8_t> pngDeclaring(uint32_t width, uint32_t height) {
    // Width and height sit at bytes 16 and 20. The CRC covers the 4-byte chunk type and the 13
    // data bytes starting at byte 12, 17 bytes in all, and is stored at byte 29, so the header is
    // valid except for the missing pixel data.
    std::vector<uint8_t> png = encodeTestPng({1, 1, 0, {9}, {}, {}});
    putBigEndian(png.data() + 16, width, 4);
    putBigEndian(png.data() + 20, height, 4);
    putBigEndian(png.data() + 29, crc32Of(png.data() + 12, 17), 4);
    return png;
}

// An 8x8 JPEG whose frame header declares width x height.
std::vector<uint8_t> jpegDeclaring(uint16_t width, uint16_t height) {
    std::vector<uint8_t> jpeg = encodeTestJpeg(8, 8, std::vector<uint8_t>(8 * 8 * 3, 128));
    // Finds the first FF C0 frame marker. After it come a 2-byte length and a 1-byte precision, so
    // height sits at i+5 and width at i+7. The bound i+8 < size keeps the last width byte inside
    // the buffer.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            putBigEndian(jpeg.data() + i + 5, height, 2);
            putBigEndian(jpeg.data() + i + 7, width, 2);
            return jpeg;
        }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

std::vector<uint8_t> greyJpeg(int width, int height) {
    return encodeTestJpeg(width, height, std::vector<uint8_t>(size_t(width) * height * 3, 200));
}

std::vector<uint8_t> greyPng(int width, int height) {
    return encodeTestPng(
        {width, height, 0, std::vector<uint8_t>(size_t(width) * height, 200), {}, {}});
}

// ru_maxrss is the process's peak resident size, in kilobytes on Linux.
int64_t peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Run in a child process: exit code 0 when the picture is refused and the
// peak resident memory grew by less than 16 MB while trying; 2 when it was
// read, 3 when it took the memory. The address space is capped so that a
// decoder asking for gigabytes fails instead of taking them.
[[noreturn]] void refuseCheaply(const std::vector<uint8_t>& bytes) {
    std::ifstream status("/proc/self/statm");
    uint64_t pages = 0;
    status >> pages;
    // The first field of /proc/self/statm is the current virtual size in pages. The cap allows
    // that size plus 1 GiB, so a large allocation fails instead of succeeding.
    const rlim_t cap = rlim_t(pages) * uint64_t(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
    const int64_t before = peakResidentKb();
    const bool read = loadImageFrom(openMemoryStream(bytes), -1) != nullptr;
    const int64_t grown = peakResidentKb() - before;
    // 16 * 1024 KB is the 16 MB limit. The address-space limit stays with the child process
    // because EXPECT_EXIT runs this function in its own process.
    _exit(read ? 2 : grown >= 16 * 1024 ? 3 : 0);
}

} // namespace

// Pictures above 8192 pixels a side or 32 M pixels are refused, whole and
// valid ones too; those up to the limits are read.
TEST(GfxPictureLimits, PicturesBeyondTheSizeLimitsAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool read;
    } cases[] = {
        {"png 8192 wide", greyPng(8192, 1), true},    {"png 8193 wide", greyPng(8193, 1), false},
        {"png 8193 high", greyPng(1, 8193), false},   {"jpeg 8192 wide", greyJpeg(8192, 8), true},
        {"jpeg 8193 wide", greyJpeg(8193, 8), false}, {"jpeg 8193 high", greyJpeg(8, 8193), false},
    };
    // 8192 pixels a side is still allowed, while 8193 in either direction is refused for both
    // formats.
    for (const Case& c : cases) {
        Image img = loadImageFrom(openMemoryStream(c.bytes), -1);
        EXPECT_EQ(img != nullptr, c.read) << c.name;
    }
}

// A small file whose header declares a huge picture is refused from the
// header: no pixel memory is taken for it.
TEST(GfxPictureLimits, AHugeDeclaredSizeIsRefusedBeforeAnyPixelMemory) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"jpeg 64009 x 15099", jpegDeclaring(64009, 15099)},
        {"jpeg 8192 x 4097", jpegDeclaring(8192, 4097)},
        {"png 8192 x 4097", pngDeclaring(8192, 4097)},
        {"png 60000 x 60000", pngDeclaring(60000, 60000)},
    };
    // 8192 x 4097 = 33,562,624 pixels, just above 32 M (33,554,432), so it is refused by pixel
    // count even though neither side exceeds 8192.
    for (const Case& c : cases) {
        EXPECT_LT(c.bytes.size(), 1000u) << c.name;
        EXPECT_EXIT(refuseCheaply(c.bytes), testing::ExitedWithCode(0), "") << c.name;
    }
}
