// What an image holds: a picture read from a file keeps its file's bytes
// instead of pixels until a lock asks for them, and every way of reading the
// picture (drawing, overlap tests, locks, textures made again) gives the
// pixels the file holds.
#include "gfx_support.h"

#include "platform/core/gfx/image_obj.h"
#include "platform/core/gfx/picture_codec.h"
#include "platform/core/gfx/render_core.h"
#include "platform/filesystem.h"
#include "platform/render2d.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

// RGBA samples of a w x h test pattern whose every row, column and alpha
// differs, with alpha on both sides of the solid threshold.
Bytes patternRgba(int w, int h) {
    // Each byte wraps to 8 bits. Alpha grows by 50 a column, so x=2 gives 100 and x=3 gives 150 on
    // row 0.
    Bytes px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            px.push_back(uint8_t(x * 40 + 3));
            px.push_back(uint8_t(y * 3 + 1));
            px.push_back(uint8_t(x + y * 5));
            px.push_back(uint8_t(x * 50 + y * 7));
        }
    return px;
}

// The decoder's own output is the reference for JPEG, whose lossy pixels cannot be written by
// hand. An empty result means decoding gave no pixels.
Bytes decodedRgba(const Bytes& file, bool maskBlack) {
    DecodedPicture picture;
    EXPECT_TRUE(decodePicture(openMemoryStream(file), picture, maskBlack));
    return picture.pixels ? Bytes(picture.pixels->storage.begin(), picture.pixels->storage.end())
                          : Bytes{};
}

// 16x8 with black, white and grey blocks.
Bytes testJpeg() {
    // The left 8 columns are black. On the right, the top four rows are white and the bottom four
    // are grey 128.
    Bytes rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 3; ++c)
                rgb.push_back(x < 8 ? 0 : (y < 4 ? 255 : 128));
    return encodeTestJpeg(16, 8, rgb);
}

bool holdsPixels(const Image& img) {
    return img->hasCpuPixels();
}

// The colours of the top-left w x h pixels of the back buffer / of an RGBA
// picture, three bytes a pixel.
Bytes backColours(int w, int h) {
    // Rows are stepped by the buffer's pitch, and the fourth byte of each pixel is dropped, so
    // alpha is not compared.
    PixelBuffer px = render_core_read_backbuffer(0, 0, w, h);
    Bytes out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.insert(out.end(), px->pixels + y * px->pitch + x * 4,
                       px->pixels + y * px->pitch + x * 4 + 3);
    return out;
}

// Drops every fourth byte of a packed RGBA vector, matching backColours.
Bytes colours(const Bytes& rgba) {
    Bytes out;
    for (size_t i = 0; i < rgba.size(); i += 4)
        out.insert(out.end(), rgba.begin() + i, rgba.begin() + i + 3);
    return out;
}

// Copies width*4 bytes a row, which skips any pitch padding, then unlocks. Returns empty when the
// lock fails.
Bytes lockedRgba(const Image& img) {
    PixelBuffer px = lockImageFrame(img, 0);
    Bytes out;
    if (!px) return out;
    for (int y = 0; y < px->height; ++y)
        out.insert(out.end(), px->pixels + y * px->pitch,
                   px->pixels + y * px->pitch + px->width * 4);
    unlockImageFrame(img, 0);
    return out;
}

// Clearing first and drawing solid make the read-back colours exactly the texels' colours.
void drawPlain(const Image& img) {
    clearBackBuffer();
    setBlendMode(kBlendSolid);
    drawImageFrame(img, 0, 0, 0);
}

} // namespace

using GfxImageHeld = GfxDisplayTest;

// The RGB case shows masking turning pure black to alpha 0 and other pixels to 255. In the palette
// case, indices 1,0,2 take their alphas from tRNS entries 1,0,2 (200, 40, 128), so the black entry
// keeps its tRNS alpha of 40.
TEST_F(GfxImageHeld, APictureOnlyDrawnAndTestedKeepsNoPixelsAndALockGivesTheFilesPixels) {
    PngSpec tall{5, 70, 6, patternRgba(5, 70), {}, {}}; // more rows than one upload strip
    PngSpec interlaced{9, 9, 6, patternRgba(9, 9), {}, {}, true};
    const Bytes jpeg = testJpeg();
    Bytes jpegThenMore = jpeg;
    jpegThenMore.insert(jpegThenMore.end(), {'N', 'E', 'X', 'T'});
    struct Case {
        const char* name;
        Bytes stream;
        int flags;
        int width, height;
        Bytes want; // RGBA
    } cases[] = {
        {"rgba, many rows", encodeTestPng(tall), kImageMasked, 5, 70, tall.samples},
        {"rgba, interlaced", encodeTestPng(interlaced), kImageMasked, 9, 9, interlaced.samples},
        {"rgb, black masked",
         encodeTestPng({3, 1, 2, {0, 0, 0, 9, 0, 0, 0, 0, 200}, {}, {}}),
         kImageMasked,
         3,
         1,
         {0, 0, 0, 0, 9, 0, 0, 255, 0, 0, 200, 255}},
        {"palette with tRNS",
         encodeTestPng({3, 1, 3, {1, 0, 2}, {0, 0, 0, 250, 10, 20, 5, 6, 7}, {40, 200, 128}}),
         kImageMasked,
         3,
         1,
         {250, 10, 20, 200, 0, 0, 0, 40, 5, 6, 7, 128}},
        {"jpeg, masked, bytes after it", jpegThenMore, kImageMasked, 16, 8,
         decodedRgba(jpeg, true)},
        {"jpeg, unmasked", jpeg, 0, 16, 8, decodedRgba(jpeg, false)},
    };
    Image probe = solidImage(1, 1, {255, 255, 255, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image img = loadImageFrom(openMemoryStream(c.stream), c.flags);
        ASSERT_TRUE(img);
        ASSERT_EQ(imagePixelWidth(img), c.width);
        ASSERT_EQ(imagePixelHeight(img), c.height);
        // Guards the expected data against the stated size before it is indexed.
        ASSERT_EQ(c.want.size(), size_t(c.width) * c.height * 4);
        EXPECT_FALSE(holdsPixels(img)) << "loaded";

        drawPlain(img);
        EXPECT_EQ(backColours(c.width, c.height), colours(c.want));
        // A 1x1 opaque probe is placed at every texel. It must overlap exactly where that texel's
        // alpha reaches kSolidAlpha.
        for (int v = 0; v < c.height; ++v)
            for (int u = 0; u < c.width; ++u)
                ASSERT_EQ(imagesOverlap(img, 0, 0, 0, probe, float(u), float(v), 0),
                          c.want[(v * c.width + u) * 4 + 3] >= kSolidAlpha)
                    << "texel " << u << "," << v;
        EXPECT_FALSE(holdsPixels(img)) << "drawn and tested";

        // The lock is what first makes the image hold pixels. Drawing again afterwards must give
        // the same colours.
        EXPECT_EQ(lockedRgba(img), c.want);
        EXPECT_TRUE(holdsPixels(img)) << "locked";
        drawPlain(img);
        EXPECT_EQ(backColours(c.width, c.height), colours(c.want)) << "drawn after the lock";
    }
}

TEST_F(GfxImageHeld, LostTexturesAndANewRendererDrawTheSamePictureAgain) {
    PngSpec spec{6, 40, 6, patternRgba(6, 40), {}, {}};
    // Setting the low bit makes every byte odd, so no pixel is pure black and every alpha is at
    // least 1.
    for (uint8_t& b : spec.samples)
        b |= 1; // no black, and alpha stays above 0 so nothing is masked
    const Bytes file = encodeTestPng(spec);
    Bytes changed = spec.samples;
    // Pixel (1,2) in a 6-wide picture starts at byte (2*6+1)*4. The lock below writes bytes 4 and
    // 5 of row 2, which are that pixel's red and green.
    changed[(2 * 6 + 1) * 4 + 0] = 7;
    changed[(2 * 6 + 1) * 4 + 1] = 8;

    struct Case {
        const char* name;
        Image img;
        Bytes want;
        bool holdsPixels;
    } cases[] = {
        {"held as its file's bytes", loadImageFrom(openMemoryStream(file), 0), spec.samples, false},
        {"changed through a lock", loadImageFrom(openMemoryStream(file), 0), changed, true},
        {"made blank, filled through a lock", createBlankImage(6, 40, 0), spec.samples, true},
    };
    {
        PixelBuffer px = lockImageFrame(cases[1].img, 0);
        px->pixels[2 * px->pitch + 4] = 7;
        px->pixels[2 * px->pitch + 5] = 8;
        unlockImageFrame(cases[1].img, 0);
        px = lockImageFrame(cases[2].img, 0);
        std::copy(spec.samples.begin(), spec.samples.end(), px->pixels);
        unlockImageFrame(cases[2].img, 0);
    }
    // Each case goes through a first draw, lost textures and a new renderer. The file-backed image
    // must still hold no pixels at the end.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.img);
        drawPlain(c.img);
        EXPECT_EQ(backColours(6, 40), colours(c.want)) << "first drawn";

        render_core_textures_lost();
        drawPlain(c.img);
        EXPECT_EQ(backColours(6, 40), colours(c.want)) << "after the textures were lost";

        SDL_Surface* other =
            SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* second = SDL_CreateSoftwareRenderer(other);
        render_core_detach();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        renderer_ = second;
        surface_ = other;
        render_core_attach(second, 1024, 768);
        drawPlain(c.img);
        EXPECT_EQ(backColours(6, 40), colours(c.want)) << "on a new renderer";

        EXPECT_EQ(holdsPixels(c.img), c.holdsPixels);
        EXPECT_EQ(lockedRgba(c.img), c.want);
    }
}

// Two PNGs are written back to back in one file. Each load must take exactly one picture, leaving
// the stream at its end, and both images must still draw and lock after the stream is closed and
// the file removed.
TEST_F(GfxImageHeld, PicturesReadFromAFileOutliveItsStreamAndTheFile) {
    PngSpec first{2, 1, 6, {10, 20, 30, 255, 40, 50, 60, 255}, {}, {}};
    PngSpec second{1, 2, 6, {70, 80, 90, 255, 100, 110, 120, 255}, {}, {}};
    Bytes bytes = encodeTestPng(first);
    const Bytes more = encodeTestPng(second);
    bytes.insert(bytes.end(), more.begin(), more.end());
    const std::string path = ::testing::TempDir() + "gfx_two_pictures_" + std::to_string(getpid()) + ".bin";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    ByteStream in = openFileForRead(fromUtf8(path));
    ASSERT_TRUE(in);
    Image a = loadImageFrom(in, 0);
    Image b = loadImageFrom(in, 0);
    EXPECT_TRUE(streamAtEnd(in));
    closeByteStream(in);
    std::remove(path.c_str());
    ASSERT_TRUE(a && b);

    drawPlain(a);
    EXPECT_EQ(backColours(2, 1), colours(first.samples));
    drawPlain(b);
    EXPECT_EQ(backColours(1, 2), colours(second.samples));
    EXPECT_EQ(lockedRgba(a), first.samples);
    EXPECT_EQ(lockedRgba(b), second.samples);
}
