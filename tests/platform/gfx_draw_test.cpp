// The drawing state and drawing on the back buffer through a software
// renderer.
#include "gfx_support.h"

#include "platform/core/gfx/render_core.h"
#include "platform/render2d.h"

#include <SDL.h>

#include <cstdlib>

namespace {

// Compares red, green and blue only, each within an absolute tolerance, so rounding in a blend can
// pass. Alpha is never checked, because the back buffer's alpha is not part of any expected value
// here.
void expectNear(Rgba got, Rgba want, int tolerance, const char* what) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << what << " red " << got.r;
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << what << " green " << got.g;
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << what << " blue " << got.b;
}

// Checks each field on its own, so a failure names the coordinate that differs.
void expectBox(Box got, Box want, const char* what) {
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.w, want.w) << what;
    EXPECT_EQ(got.h, want.h) << what;
}

const Rgba kWhite{255, 255, 255, 255};

} // namespace

// Every piece of draw state is moved off its default first, so the checks show that reset restores
// each one. The defaults are white, alpha 1, kBlendMask, no rotation, unit scale, a clip over the
// whole 1024x768 screen and a 1024x768 virtual size.
TEST(GfxDrawState, ResetGivesTheDefaults) {
    setDrawColor(1, 2, 3);
    setDrawAlpha(0.25f);
    setBlendMode(kBlendLight);
    setDrawRotation(45);
    setDrawScale(2, 3);
    setClipRect(5, 6, 7, 8);
    setVirtualSize(640, 480);
    resetDrawState();

    int r, g, b, x, y, w, h;
    getDrawColor(r, g, b);
    // Comparing vectors prints all three channels together when the check fails.
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(getDrawAlpha(), 1.0f);
    EXPECT_EQ(getBlendMode(), kBlendMask);
    EXPECT_EQ(getDrawRotation(), 0.0f);
    EXPECT_EQ(getDrawScaleX(), 1.0f);
    EXPECT_EQ(getDrawScaleY(), 1.0f);
    getClipRect(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 1024, 768}));
    EXPECT_EQ(virtualWidth(), 1024);
    EXPECT_EQ(virtualHeight(), 768);
}

// Each channel is clamped to 0..255 on its own. For example, -32 becomes 0, 256 and 300 become
// 255, -1 becomes 0, and in-range values pass through unchanged.
TEST(GfxDrawState, ColourIsClampedWhenSetAlphaIsKeptAsGiven) {
    struct Case {
        int r, g, b;
        int wr, wg, wb;
    } cases[] = {{-32, 256, 100, 0, 255, 100}, {300, -1, 0, 255, 0, 0}, {7, 8, 9, 7, 8, 9}};
    for (const Case& c : cases) {
        setDrawColor(c.r, c.g, c.b);
        int r, g, b;
        getDrawColor(r, g, b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.wr, c.wg, c.wb}));
        // The single-channel getter must agree with the three-channel one.
        EXPECT_EQ(getDrawColorRed(), c.wr);
    }
    // Alpha is stored as given, even outside 0..1. BlendModesOnKnownPixels shows how such values
    // draw.
    for (float a : {1.9f, -0.5f, 0.3f}) {
        setDrawAlpha(a);
        EXPECT_EQ(getDrawAlpha(), a);
    }
    // Draw state is global, so it is reset here to keep these values out of later tests.
    resetDrawState();
}

// With the renderer detached, draws leave no pixels behind, but state setters still take effect. A
// grab still returns pixels, here opaque black.
TEST(GfxDrawState, WithoutADisplayDrawingOnlyTracksTheState) {
    render_core_detach();
    Image img = solidImage(4, 4, kWhite);
    clearBackBuffer();
    setBlendMode(kBlendAlpha);
    drawImageFrame(img, 10, 10, 0);
    EXPECT_EQ(getBlendMode(), kBlendAlpha);
    PixelBuffer grab = grabBackBuffer(0, 0, 2, 1);
    ASSERT_TRUE(grab);
    // Eight bytes make two RGBA pixels.
    EXPECT_EQ((std::vector<uint8_t>(grab->pixels, grab->pixels + 8)),
              (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255}));
    resetDrawState();
}

using GfxDraw = GfxDisplayTest;

// The anchor is subtracted from the position: 50-1=49 and 60-2=58, and the 4x4 size is kept.
TEST_F(GfxDraw, AnchorLandsOnThePosition) {
    Image img = solidImage(4, 4, kWhite);
    setImageAnchor(img, 1, 2);
    drawImageFrame(img, 50, 60, 0);
    expectBox(litBox(40, 50, 20, 20), {49, 58, 4, 4}, "anchor (1,2)");
}

// Each texel edge lands at position + (u - anchor) * scale. For x mirrored, u=0 gives 101 and u=4
// gives 97, so the box starts at 97 and its first column comes from the blue half. For -2 the
// edges are 102 and 94, 8 wide. A negative y scale puts the darker bottom row on top.
TEST_F(GfxDraw, ScaleStretchesAboutTheAnchorAndNegativeMirrors) {
    // Left half red, right half blue; top row brighter than the bottom one.
    Image img = solidImage(4, 2, {255, 0, 0, 255});
    for (int x = 0; x < 4; ++x) {
        setImagePixel(img, x, 0, x < 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255});
        setImagePixel(img, x, 1, x < 2 ? Rgba{128, 0, 0, 255} : Rgba{0, 0, 128, 255});
    }
    setImageAnchor(img, 1, 1);
    struct Case {
        const char* name;
        float sx, sy;
        Box box;
        int leftR;    // red of the top-left drawn pixel
        int topLeftB; // blue of the top-left drawn pixel
    } cases[] = {
        {"plain", 1, 1, {99, 99, 4, 2}, 255, 0},
        {"doubled", 2, 2, {98, 98, 8, 4}, 255, 0},
        {"mirrored x", -1, 1, {97, 99, 4, 2}, 0, 255},
        {"mirrored y", 1, -1, {99, 99, 4, 2}, 128, 0},
        {"mirrored both, wide", -2, -1, {94, 99, 8, 2}, 0, 128},
    };
    // Solid mode copies texels unchanged, so the red and blue checks can be exact.
    setBlendMode(kBlendSolid);
    for (const Case& c : cases) {
        // Clearing per case stops the previous drawing from widening the found box.
        clearBackBuffer();
        setDrawScale(c.sx, c.sy);
        drawImageFrame(img, 100, 100, 0);
        Box box = litBox(80, 80, 40, 40);
        expectBox(box, c.box, c.name);
        Rgba corner = backPixel(box.x, box.y);
        EXPECT_EQ(corner.r, c.leftR) << c.name;
        EXPECT_EQ(corner.b, c.topLeftB) << c.name;
    }
}

// Two texels stretched eight times cover x 0..15. Row 4 is scanned there for any red strictly
// between 20 and 235, which only blending of the black and white texels produces. The cases expect
// flags 0 to give hard edges, and both filtered flags to blend.
TEST_F(GfxDraw, FilteredImagesBlendNeighbouringTexels) {
    // Black beside white, stretched eight times: only a filtered image has
    // grey between the two.
    struct Case {
        int flags;
        bool grey;
    } cases[] = {{0, false}, {kImageFiltered, true}, {kImageDefault, true}};
    setBlendMode(kBlendSolid);
    setDrawScale(8, 8);
    for (const Case& c : cases) {
        Image img = solidImage(2, 1, {255, 255, 255, 255}, c.flags);
        setImagePixel(img, 0, 0, {0, 0, 0, 255});
        clearBackBuffer();
        drawImageFrame(img, 0, 0, 0);
        bool grey = false;
        for (int x = 0; x < 16; ++x) {
            int r = backPixel(x, 4).r;
            grey = grey || (r > 20 && r < 235);
        }
        EXPECT_EQ(grey, c.grey) << "flags " << c.flags;
    }
}

// Unturned, the bar covers x 200..209 and y 199..200, which holds the dark check point (207,200).
// Clockwise on a y-down screen, 90 degrees sends the bar down to (200,207), -90 sends it up to
// (200,192) and 180 sends it left to (192,200). 450 is 360+90, so it matches 90.
TEST_F(GfxDraw, RotationTurnsClockwiseAboutTheAnchor) {
    Image bar = solidImage(10, 2, kWhite);
    setImageAnchor(bar, 0, 1);
    struct Case {
        float degrees;
        int litX, litY;   // a pixel inside the turned bar
        int darkX, darkY; // where the unturned bar would be
    } cases[] = {{90, 200, 207, 207, 200},
                 {-90, 200, 192, 207, 200},
                 {180, 192, 200, 207, 200},
                 {450, 200, 207, 207, 200}};
    setBlendMode(kBlendSolid);
    for (const Case& c : cases) {
        clearBackBuffer();
        setDrawRotation(c.degrees);
        drawImageFrame(bar, 200, 200, 0);
        EXPECT_EQ(backPixel(c.litX, c.litY).r, 255) << c.degrees;
        EXPECT_EQ(backPixel(c.darkX, c.darkY).r, 0) << c.degrees;
    }
}

// No clear is done between cases, so each case must draw nothing at all for the check to hold. An
// 8x8 image at (10,10) would otherwise show inside the 40x40 area searched.
TEST_F(GfxDraw, NothingIsDrawnForZeroScaleEmptyClipOrOtherFrames) {
    Image img = solidImage(8, 8, kWhite);
    struct Case {
        const char* name;
        float sx, sy;
        int clip[4];
        int frame;
    } cases[] = {
        {"scale x 0", 0, 1, {0, 0, 1024, 768}, 0},
        {"scale y 0", 1, 0, {0, 0, 1024, 768}, 0},
        {"clip right of the screen", 1, 1, {1024, 0, 1, 768}, 0},
        {"clip of width 0", 1, 1, {10, 10, 0, 10}, 0},
        {"clip above the screen", 1, 1, {0, -20, 1024, 20}, 0},
        {"frame 1", 1, 1, {0, 0, 1024, 768}, 1},
    };
    setBlendMode(kBlendSolid);
    for (const Case& c : cases) {
        setDrawScale(c.sx, c.sy);
        setClipRect(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        drawImageFrame(img, 10, 10, c.frame);
        EXPECT_EQ(litBox(0, 0, 40, 40).w, 0) << c.name;
    }
    // A null image is passed too, and the test then carries on with a full clip and unit scale.
    drawImageFrame(nullptr, 10, 10, 0);
    setClipRect(0, 0, 1024, 768);
    setDrawScale(1, 1);
    // With rasterising switched off, even an ordinary draw must leave the area unlit.
    render_core_set_rasterize(false);
    drawImageFrame(img, 10, 10, 0);
    EXPECT_EQ(litBox(0, 0, 40, 40).w, 0) << "not rasterising";
}

// The clip is cut to the screen: a top of -5 with height 8 keeps rows 0..2, and 1010+100 stops at
// 1024, leaving 14 columns. Two images, one at each corner, let whichever box is lit be compared.
TEST_F(GfxDraw, ClipCutsDrawsAndClearIgnoresIt) {
    Image img = solidImage(20, 20, kWhite);
    setBlendMode(kBlendSolid);
    struct Case {
        const char* name;
        int clip[4];
        Box box;
    } cases[] = {
        {"inside", {5, 6, 3, 4}, {5, 6, 3, 4}},
        {"negative top", {2, -5, 4, 8}, {2, 0, 4, 3}},
        {"beyond the screen", {1010, 750, 100, 100}, {1010, 750, 14, 18}},
    };
    for (const Case& c : cases) {
        clearBackBuffer();
        setClipRect(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        drawImageFrame(img, 0, 0, 0);
        drawImageFrame(img, 1004, 748, 0);
        Box near = litBox(0, 0, 40, 40), far = litBox(984, 728, 40, 40);
        expectBox(near.w ? near : far, c.box, c.name);
    }
    // Clear is called while a 1x1 clip is set, and the pixel checked afterwards must be black.
    setClipRect(0, 0, 1, 1);
    drawImageFrame(img, 30, 30, 0);
    clearBackBuffer();
    EXPECT_EQ(backPixel(35, 35).r, 0);
}

// A grey 100 background is drawn solid, then a 4x4 texel block at (4,4). (5,5) is inside the block
// and (12,12) outside it. Worked values: alpha half gives 100+(200-100)*0.5=150; light adds
// 100+200 and clamps to 255; light half adds 100*0.5; shade gives 100*128/255≈50. The mask cases
// put the cut between alpha 128 and 127.
TEST_F(GfxDraw, BlendModesOnKnownPixels) {
    Image background = solidImage(16, 16, {100, 100, 100, 255});
    struct Case {
        const char* name;
        int mode;
        Rgba texel;
        int tint[3];
        float alpha;
        Rgba want;
    } cases[] = {
        {"alpha half", kBlendAlpha, {200, 0, 100, 255}, {255, 255, 255}, 0.5f, {150, 50, 100}},
        {"alpha of the texel", kBlendAlpha, {200, 0, 100, 128}, {255, 255, 255}, 1, {150, 50, 100}},
        {"alpha above 1 draws as 1",
         kBlendAlpha,
         {200, 0, 100, 255},
         {255, 255, 255},
         1.9f,
         {200, 0, 100}},
        {"negative alpha draws nothing",
         kBlendAlpha,
         {200, 0, 100, 255},
         {255, 255, 255},
         -0.5f,
         {100, 100, 100}},
        {"tinted", kBlendAlpha, {255, 255, 255, 255}, {255, 128, 0}, 1, {255, 128, 0}},
        {"light adds", kBlendLight, {100, 50, 200, 255}, {255, 255, 255}, 1, {200, 150, 255}},
        {"light half", kBlendLight, {100, 50, 200, 255}, {255, 255, 255}, 0.5f, {150, 125, 200}},
        {"solid ignores alpha", kBlendSolid, {10, 20, 30, 0}, {255, 255, 255}, 0.3f, {10, 20, 30}},
        {"mask writes solid texels",
         kBlendMask,
         {10, 20, 30, 128},
         {255, 255, 255},
         1,
         {10, 20, 30}},
        {"mask skips the others",
         kBlendMask,
         {10, 20, 30, 127},
         {255, 255, 255},
         1,
         {100, 100, 100}},
        {"shade multiplies", kBlendShade, {128, 255, 0, 255}, {255, 255, 255}, 1, {50, 100, 0}},
    };
    for (const Case& c : cases) {
        // Reset before each case so tint, alpha and mode from the previous case do not carry over.
        resetDrawState();
        setBlendMode(kBlendSolid);
        drawImageFrame(background, 0, 0, 0);
        setBlendMode(c.mode);
        setDrawColor(c.tint[0], c.tint[1], c.tint[2]);
        setDrawAlpha(c.alpha);
        drawImageFrame(solidImage(4, 4, c.texel), 4, 4, 0);
        expectNear(backPixel(5, 5), c.want, 2, c.name);
        expectNear(backPixel(12, 12), {100, 100, 100}, 0, c.name); // outside stays
    }
}

// Drawing in both alpha and mask modes first means both forms exist before the lock. Unlocking
// must refresh both, since both modes must then draw the new blue.
TEST_F(GfxDraw, ChangedPixelsAreDrawnAfterUnlock) {
    Image img = solidImage(4, 4, {255, 0, 0, 255});
    setBlendMode(kBlendAlpha);
    drawImageFrame(img, 0, 0, 0);
    setBlendMode(kBlendMask);
    drawImageFrame(img, 10, 0, 0); // makes the mask twin as well
    EXPECT_EQ(backPixel(1, 1).r, 255);

    PixelBuffer px = lockImageFrame(img, 0);
    ASSERT_TRUE(px);
    // The image has one frame, so frame 1 cannot be locked.
    EXPECT_FALSE(lockImageFrame(img, 1));
    // The 16 pixels are treated as one packed RGBA run: byte 0 of each is red, byte 2 is blue.
    for (int i = 0; i < 16; ++i) {
        px->pixels[i * 4] = 0;
        px->pixels[i * 4 + 2] = 255;
    }
    unlockImageFrame(img, 0);
    for (int mode : {kBlendAlpha, kBlendMask}) {
        clearBackBuffer();
        setBlendMode(mode);
        drawImageFrame(img, 0, 0, 0);
        EXPECT_EQ(backPixel(1, 1).b, 255) << "mode " << mode;
        EXPECT_EQ(backPixel(1, 1).r, 0) << "mode " << mode;
    }
}

// Lost textures must be remade from the image on the next draw.
TEST_F(GfxDraw, ImagesSurviveANewRendererAndLostTextures) {
    Image img = solidImage(4, 4, kWhite);
    setBlendMode(kBlendSolid);
    drawImageFrame(img, 0, 0, 0);

    render_core_textures_lost();
    EXPECT_EQ(backPixel(1, 1).r, 0) << "the lost frame's picture is gone";
    drawImageFrame(img, 0, 0, 0);
    EXPECT_EQ(backPixel(1, 1).r, 255);

    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* second = SDL_CreateSoftwareRenderer(other);
    // The core is detached before the old renderer is destroyed. The fixture's members are then
    // pointed at the new surface and renderer, so its teardown frees the current ones.
    render_core_detach();
    SDL_DestroyRenderer(renderer_);
    renderer_ = second;
    SDL_FreeSurface(surface_);
    surface_ = other;
    render_core_attach(second, 1024, 768);
    EXPECT_EQ(backPixel(1, 1).r, 0) << "a new back buffer starts black";
    drawImageFrame(img, 0, 0, 0);
    EXPECT_EQ(backPixel(1, 1).r, 255);
}

// The grab runs from x 1018 to 1025. Columns 1018 and 1019 are untouched black, 1020..1023 hold
// the texel with its alpha 0 given back as 255, and 1024 and 1025 lie beyond the screen and come
// back opaque black.
TEST_F(GfxDraw, GrabGivesOpaquePixelsAndBlackBeyondTheEdge) {
    Image img = solidImage(4, 1, {10, 20, 30, 0});
    setBlendMode(kBlendSolid); // writes the texel's alpha 0 into the back buffer
    drawImageFrame(img, 1020, 0, 0);
    PixelBuffer grab = grabBackBuffer(1018, 0, 8, 1);
    ASSERT_TRUE(grab);
    ASSERT_EQ(grab->width, 8);
    std::vector<uint8_t> want = {0, 0, 0, 255, 0, 0, 0, 255};
    for (int i = 0; i < 4; ++i)
        want.insert(want.end(), {10, 20, 30, 255});
    want.insert(want.end(), {0, 0, 0, 255, 0, 0, 0, 255});
    EXPECT_EQ(std::vector<uint8_t>(grab->pixels, grab->pixels + 32), want);
}
