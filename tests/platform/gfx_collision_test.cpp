// Pixel-exact overlap of placed images, plain and transformed.
#include "gfx_support.h"

#include "platform/render2d.h"

namespace {

// Fully opaque; the threshold tested below is alpha 128, so every pixel of an image filled with
// this colour counts as solid.
const Rgba kSolid{255, 255, 255, 255};

// A fresh one-pixel probe for each call: placed at (x, y) with frame 0, it asks whether the other
// image has a solid pixel at exactly that spot.
Image dot() {
    return solidImage(1, 1, kSolid);
}

} // namespace

TEST(GfxCollision, PlainOverlapNeedsSharedSolidPixels) {
    Image square = solidImage(4, 4, kSolid);
    // A ring: the 2x2 middle is transparent.
    Image ring = solidImage(4, 4, kSolid);
    // Clears alpha where x and y are both 1..2, so only the one-pixel border of the ring stays
    // solid.
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x)
            setImagePixel(ring, x, y, {255, 255, 255, 0});
    // The square placed at 0 covers pixels 0..3, so a dot at x 3 shares a pixel while one at 4
    // only touches its edge; placed at -10, -10 it covers -10..-7, which holds (-7, -8). The ring
    // cases put the dot at (1, 2), in the clear middle, and at (0, 2), on the border.
    struct Case {
        const char* name;
        const Image& a;
        float ax, ay;
        float bx, by;
        bool overlap;
    } cases[] = {
        {"overlapping by one column", square, 0, 0, 3, 0, true},
        {"touching edges", square, 0, 0, 4, 0, false},
        {"corner on corner", square, 0, 0, 3, 3, true},
        {"diagonal neighbours", square, 0, 0, 4, 4, false},
        {"negative positions", square, -10, -10, -7, -8, true},
        {"ring around a dot", ring, 0, 0, 1, 2, false},
        {"dot on the ring", ring, 0, 0, 0, 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imagesOverlap(c.a, c.ax, c.ay, 0, dot(), c.bx, c.by, 0), c.overlap) << c.name;
        // The same pair with the images swapped must give the same answer.
        EXPECT_EQ(imagesOverlap(dot(), c.bx, c.by, 0, c.a, c.ax, c.ay, 0), c.overlap) << c.name;
    }
}

TEST(GfxCollision, AlphaThresholdAnchorsAndNothing) {
    // Alpha 127 does not count as solid, and 128 on the next line does.
    Image faint = solidImage(1, 1, {255, 255, 255, 127});
    Image firm = solidImage(1, 1, {255, 255, 255, 128});
    EXPECT_FALSE(imagesOverlap(faint, 5, 5, 0, dot(), 5, 5, 0));
    EXPECT_TRUE(imagesOverlap(firm, 5, 5, 0, dot(), 5, 5, 0));

    Image square = solidImage(4, 4, kSolid);
    setImageAnchor(square, 2, 2); // covers 8..11 when placed at 10
    EXPECT_TRUE(imagesOverlap(square, 10, 10, 0, dot(), 11, 11, 0));
    EXPECT_TRUE(imagesOverlap(square, 10, 10, 0, dot(), 8, 8, 0));
    // One pixel past each side of 8..11: x 12 here and x 7 below.
    EXPECT_FALSE(imagesOverlap(square, 10, 10, 0, dot(), 12, 11, 0));
    EXPECT_FALSE(imagesOverlap(square, 10, 10, 0, dot(), 7, 8, 0));

    // A null image on either side gives no overlap.
    EXPECT_FALSE(imagesOverlap(nullptr, 0, 0, 0, dot(), 0, 0, 0));
    EXPECT_FALSE(imagesOverlap(dot(), 0, 0, 0, nullptr, 0, 0, 0));
    // Frame 1 of a one-frame image gives no overlap, and neither does the 0 x 0 image on the next
    // line.
    EXPECT_FALSE(imagesOverlap(dot(), 0, 0, 1, dot(), 0, 0, 0));
    EXPECT_FALSE(imagesOverlap(createBlankImage(0, 0, 0), 0, 0, 0, dot(), 0, 0, 0));
}

// The draw state's rotation and scale are set but not used: the 10x2 bar at the origin still
// covers x 0..9, y 0..1, so (9, 1) hits, and (1, 9), which a quarter turn would reach, misses.
TEST(GfxCollision, IgnoresTheDrawingTransform) {
    Image bar = solidImage(10, 2, kSolid);
    setDrawRotation(90);
    setDrawScale(3, 3);
    EXPECT_TRUE(imagesOverlap(bar, 0, 0, 0, dot(), 9, 1, 0));
    EXPECT_FALSE(imagesOverlap(bar, 0, 0, 0, dot(), 1, 9, 0));
    // Put back so later tests start from the default draw state.
    resetDrawState();
}

TEST(GfxCollision, FollowsChangedPixels) {
    Image img = solidImage(2, 2, kSolid);
    EXPECT_TRUE(imagesOverlap(img, 0, 0, 0, dot(), 1, 1, 0));
    setImagePixel(img, 1, 1, {0, 0, 0, 0});
    // The overlap sees the pixel cleared on the line before.
    EXPECT_FALSE(imagesOverlap(img, 0, 0, 0, dot(), 1, 1, 0));
}

TEST(GfxCollision, TransformedPlacesEachImageWithItsOwnRotationAndScale) {
    // A 10x2 bar centred on (50, 50): unturned it covers x 45..54, y 49..50.
    Image bar = solidImage(10, 2, kSolid);
    centerImageAnchor(bar);
    // A 3x1 bar centred on half pixels.
    Image odd = solidImage(3, 1, kSolid);
    // Placed at (10, 10) and turned 270, the cases below expect it to cover x 9, y 9..11.
    centerImageAnchor(odd);
    Image square = solidImage(2, 2, kSolid);
    // The image is placed with rot degrees and an sx, sy scale, and the dot stays unturned at
    // scale 1. Turned 90, the bar covers x 49..50, y 45..54; scaled 3, the 2x2 square covers 0..5;
    // stretched 4 in y, it covers y 0..7; mirrored in x, it covers x -2..-1 and no longer pixel 0;
    // at scale 0 it covers nothing.
    struct Case {
        const char* name;
        const Image& img;
        float x, y, rot, sx, sy;
        float dotX, dotY;
        bool overlap;
    } cases[] = {
        {"unturned, along x", bar, 50, 50, 0, 1, 1, 53, 50, true},
        {"unturned, along y", bar, 50, 50, 0, 1, 1, 50, 53, false},
        {"quarter turn, along y", bar, 50, 50, 90, 1, 1, 50, 53, true},
        {"quarter turn, along x", bar, 50, 50, 90, 1, 1, 53, 50, false},
        {"three quarters, end of the bar", bar, 50, 50, 270, 1, 1, 49, 45, true},
        {"three quarters, past the end", bar, 50, 50, 270, 1, 1, 49, 44, false},
        {"odd size turned, last pixel", odd, 10, 10, 270, 1, 1, 9, 11, true},
        {"odd size turned, past it", odd, 10, 10, 270, 1, 1, 9, 12, false},
        {"odd size turned, first pixel", odd, 10, 10, 270, 1, 1, 9, 9, true},
        {"odd size turned, before it", odd, 10, 10, 270, 1, 1, 9, 8, false},
        {"scaled 3, far corner", square, 0, 0, 0, 3, 3, 5, 5, true},
        {"scaled 3, beyond", square, 0, 0, 0, 3, 3, 6, 5, false},
        {"stretched in y only", square, 0, 0, 0, 1, 4, 1, 7, true},
        {"mirrored x", square, 0, 0, 0, -1, 1, -2, 0, true},
        {"mirrored x, original side", square, 0, 0, 0, -1, 1, 0, 0, false},
        {"scale 0", square, 0, 0, 0, 0, 1, 0, 0, false},
        {"turn of 45 covers the diagonal tip", bar, 50, 50, 45, 1, 1, 53, 53, true},
        {"turn of 45 misses the other diagonal", bar, 50, 50, 45, 1, 1, 53, 47, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imagesOverlapTransformed(c.img, c.x, c.y, 0, c.rot, c.sx, c.sy, dot(), c.dotX,
                                           c.dotY, 0, 0, 1, 1),
                  c.overlap)
            << c.name;
        // Swapped order: the dot comes first, with rotation 0 and scale 1.
        EXPECT_EQ(imagesOverlapTransformed(dot(), c.dotX, c.dotY, 0, 0, 1, 1, c.img, c.x, c.y, 0,
                                           c.rot, c.sx, c.sy),
                  c.overlap)
            << c.name;
    }
}

TEST(GfxCollision, TwoTurnedImages) {
    // Two bars crossing only when exactly one of them is turned.
    Image a = solidImage(10, 2, kSolid);
    Image b = solidImage(10, 2, kSolid);
    centerImageAnchor(a);
    centerImageAnchor(b);
    // b's centre is 4 below a's: unturned they run side by side.
    EXPECT_FALSE(imagesOverlapTransformed(a, 50, 50, 0, 0, 1, 1, b, 50, 54, 0, 0, 1, 1));
    // Turned 90, b covers x 49..50, y 49..58 and crosses a; the next line turns a instead.
    EXPECT_TRUE(imagesOverlapTransformed(a, 50, 50, 0, 0, 1, 1, b, 50, 54, 0, 90, 1, 1));
    EXPECT_TRUE(imagesOverlapTransformed(a, 50, 50, 0, 90, 1, 1, b, 50, 54, 0, 0, 1, 1));
    // Both turned and side by side again.
    EXPECT_FALSE(imagesOverlapTransformed(a, 50, 50, 0, 90, 1, 1, b, 54, 50, 0, 90, 1, 1));
}

TEST(GfxCollision, EveryTexelAnswersByItsAlphaAcrossTheMapsWordBoundaries) {
    // 130 texels a row: rows of three 64-bit words, the last one partly used.
    const int w = 130, h = 3;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rgba.insert(rgba.end(), {200, 100, 50, uint8_t((x * 37 + y * 101) % 256)});
    // Solid by the same rule as above: alpha of at least 128.
    const auto solidAt = [&](int u, int v) { return rgba[(v * w + u) * 4 + 3] >= 128; };

    // The same pixels held as a file's bytes and as pixels in memory.
    Image fromFile = loadImageFrom(openMemoryStream(encodeTestPng({w, h, 6, rgba, {}, {}})), 0);
    Image fromMemory = createBlankImage(w, h, 0);
    PixelBuffer px = lockImageFrame(fromMemory, 0);
    std::copy(rgba.begin(), rgba.end(), px->pixels);
    unlockImageFrame(fromMemory, 0);
    ASSERT_TRUE(fromFile);

    for (const Image& img : {fromFile, fromMemory})
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u) {
                // With the image at the origin, a dot at (u, v) probes texel (u, v) alone.
                ASSERT_EQ(imagesOverlap(img, 0, 0, 0, dot(), float(u), float(v), 0), solidAt(u, v))
                    << (img == fromFile ? "file" : "memory") << " texel " << u << "," << v;
                // Mirrored about x = 130, texel u lands on pixel 129 - u.
                ASSERT_EQ(imagesOverlapTransformed(img, float(w), 0, 0, 0, -1, 1, dot(),
                                                   float(w - 1 - u), float(v), 0, 0, 1, 1),
                          solidAt(u, v))
                    << (img == fromFile ? "file" : "memory") << " mirrored texel " << u << "," << v;
            }
}
