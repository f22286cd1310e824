// Draws into the software renderer's own output surface, with the clear
// that waits for the next draw, the upright draws cut to their lit
// rectangle and the plain copies: the picture must be the one the
// renderer makes of the whole picture drawn after a clear.
#include "gfx_support.h"

#include "platform/core/gfx/render_core.h"
#include "platform/render2d.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace {

constexpr int kPicW = 40, kPicH = 30;

// A picture with a clear margin of uneven width and soft texels inside;
// with runs, the inside comes in runs of clear, opaque and soft texels of
// uneven length.
Image marginPicture(int flags, bool runs = false) {
    Image img = createBlankImage(kPicW, kPicH, flags);
    PixelBuffer px = lockImageFrame(img, 0);
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x) {
            uint8_t* p = px->pixels + y * px->pitch + x * 4;
            const bool inside = x >= 6 && x < 31 && y >= 4 && y < 27;
            p[0] = uint8_t(x * 6), p[1] = uint8_t(y * 8), p[2] = uint8_t(200 - x - y);
            const int run = (x + y) / 5 % 3;
            const uint8_t soft = uint8_t(60 + (x * 7 + y * 3) % 196);
            p[3] = !inside ? 0 : !runs ? soft : run == 0 ? 0 : run == 1 ? 255 : soft;
        }
    unlockImageFrame(img, 0);
    return img;
}

// The same draw by the renderer itself: the whole picture on a surface
// cleared to black first, then the background.
struct Reference {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Reference() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void draw(const Image& img, SDL_BlendMode blend, Uint8 r, Uint8 a, SDL_Rect at, SDL_Rect clip) {
        const SDL_FRect where{float(at.x), float(at.y), float(at.w), float(at.h)};
        draw(img, blend, r, a, where, clip, false);
    }
    // At a corner that may lie between pixels, sampled as told.
    void draw(const Image& img, SDL_BlendMode blend, Uint8 r, Uint8 a, SDL_FRect at,
              SDL_Rect clip, bool smooth) {
        PixelBuffer px = lockImageFrame(img, 0);
        std::vector<uint32_t> words(static_cast<size_t>(kPicW) * kPicH);
        for (int i = 0; i < kPicW * kPicH; ++i) {
            const uint8_t* p = px->pixels + (i / kPicW) * px->pitch + (i % kPicW) * 4;
            words[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
        unlockImageFrame(img, 0);
        SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kPicW, kPicH);
        SDL_UpdateTexture(tex, nullptr, words.data(), kPicW * 4);
        SDL_SetTextureBlendMode(tex, blend);
        SDL_SetTextureColorMod(tex, r, 255, 255);
        SDL_SetTextureAlphaMod(tex, a);
        SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopyF(renderer, tex, nullptr, &at);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(tex);
    }
};

class GfxDirectDraw : public GfxDisplayTest {
  protected:
    void SetUp() override {
        GfxDisplayTest::SetUp();
        SDL_Surface* s = surface_;
        render_core_draw_to_output(true, [s] { return s; });
        ASSERT_TRUE(render_core_drawing_to_output());
    }
};

// The screen's pixels against the reference surface: how many differ.
int pixelsThatDiffer(SDL_Surface* want) {
    PixelBuffer got = render_core_read_backbuffer(0, 0, 1024, 768);
    int differ = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const uint32_t w = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(want->pixels) + y * want->pitch)[x];
            const uint8_t* g = got->pixels + y * got->pitch + x * 4;
            differ += g[0] != ((w >> 16) & 0xff) || g[1] != ((w >> 8) & 0xff) || g[2] != (w & 0xff);
        }
    return differ;
}

TEST_F(GfxDirectDraw, UprightDrawsCutToTheirLitPartGiveTheWholePicturesPixels) {
    struct Case {
        const char* name;
        int mode, flags;
        bool runs;
        Uint8 red, alpha;
        SDL_Rect clip;
    } cases[] = {
        {"alpha", kBlendAlpha, 0, false, 255, 255, {0, 0, 1024, 768}},
        {"alpha, runs of clear and opaque texels",
         kBlendAlpha,
         0,
         true,
         255,
         255,
         {0, 0, 1024, 768}},
        {"alpha, filtered, tinted, faded",
         kBlendAlpha,
         kImageFiltered,
         false,
         90,
         140,
         {0, 0, 1024, 768}},
        {"light", kBlendLight, 0, false, 255, 200, {0, 0, 1024, 768}},
        {"alpha, clipped through the picture", kBlendAlpha, 0, true, 255, 255, {110, 52, 17, 100}},
        {"light, tinted, clipped", kBlendLight, 0, true, 70, 255, {104, 51, 21, 100}},
        {"solid", kBlendSolid, 0, true, 255, 255, {0, 0, 1024, 768}},
        {"solid, clipped through the picture", kBlendSolid, 0, false, 255, 255, {110, 52, 17, 9}},
        {"solid, tinted", kBlendSolid, 0, false, 120, 255, {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        Image img = marginPicture(c.flags, c.runs);
        Image ground = solidImage(64, 48, {30, 160, 90, 255});
        Reference ref;
        ref.draw(ground, SDL_BLENDMODE_NONE, 255, 255, {90, 40, 64, 48}, {0, 0, 1024, 768});
        const SDL_BlendMode blend = c.mode == kBlendLight   ? SDL_BLENDMODE_ADD
                                    : c.mode == kBlendSolid ? SDL_BLENDMODE_NONE
                                                            : SDL_BLENDMODE_BLEND;
        ref.draw(img, blend, c.red, c.alpha, {100, 50, kPicW, kPicH}, c.clip);

        resetDrawState();
        clearBackBuffer();
        drawImageFrame(ground, 90, 40, 0);
        setBlendMode(c.mode);
        setDrawColor(c.red, 255, 255);
        setDrawAlpha(c.alpha / 255.0f);
        setClipRect(c.clip.x, c.clip.y, c.clip.w, c.clip.h);
        drawImageFrame(img, 100, 50, 0);
        EXPECT_EQ(pixelsThatDiffer(ref.surface), 0) << c.name;
        // The picture showed: its lit middle is not the ground's colour.
        if (c.clip.w == 1024) {
            EXPECT_NE(backPixel(120, 56).g, 160) << c.name;
        }
    }
}

// Upright draws at scale 1 whose corner lies between pixels (a bobbing
// holder, an effect on its way) against the renderer drawing the same
// corner: every pixel the same, past the screen's top-left corner too,
// where cutting toward zero and rounding down part.
TEST_F(GfxDirectDraw, DrawsBetweenPixelsGiveTheRenderersPixels) {
    struct Case {
        const char* name;
        float x, y;
        int mode, flags;
        bool runs;
        Uint8 red, alpha;
        SDL_Rect clip;
    } cases[] = {
        {"alpha", 100.7f, 50.25f, kBlendAlpha, 0, false, 255, 255, {0, 0, 1024, 768}},
        {"alpha, filtered, runs", 99.5f, 49.999f, kBlendAlpha, kImageFiltered, true, 255, 255,
         {0, 0, 1024, 768}},
        {"alpha, filtered, tinted, faded", 100.3f, 51.6f, kBlendAlpha, kImageFiltered, false, 90,
         140, {0, 0, 1024, 768}},
        {"light, faded", 101.9f, 50.5f, kBlendLight, kImageFiltered, true, 255, 200,
         {0, 0, 1024, 768}},
        {"alpha, clipped through the picture", 100.6f, 50.4f, kBlendAlpha, kImageFiltered, true,
         255, 255, {110, 52, 17, 100}},
        {"alpha, past the top-left corner", -3.5f, -2.75f, kBlendAlpha, kImageFiltered, true, 255,
         255, {0, 0, 1024, 768}},
        {"light, tinted, past the top edge", 20.25f, -0.5f, kBlendLight, 0, true, 70, 255,
         {0, 0, 1024, 768}},
        {"solid, past the left edge", -0.75f, 60.5f, kBlendSolid, kImageFiltered, false, 255, 255,
         {0, 0, 1024, 768}},
        {"solid, tinted", 100.5f, 50.5f, kBlendSolid, 0, false, 120, 255, {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        Image img = marginPicture(c.flags, c.runs);
        Image ground = solidImage(64, 48, {30, 160, 90, 255});
        Reference ref;
        ref.draw(ground, SDL_BLENDMODE_NONE, 255, 255, {0, 0, 64, 48}, {0, 0, 1024, 768});
        ref.draw(ground, SDL_BLENDMODE_NONE, 255, 255, {90, 40, 64, 48}, {0, 0, 1024, 768});
        const SDL_BlendMode blend = c.mode == kBlendLight   ? SDL_BLENDMODE_ADD
                                    : c.mode == kBlendSolid ? SDL_BLENDMODE_NONE
                                                            : SDL_BLENDMODE_BLEND;
        ref.draw(img, blend, c.red, c.alpha, SDL_FRect{c.x, c.y, float(kPicW), float(kPicH)},
                 c.clip, (c.flags & kImageFiltered) != 0);

        resetDrawState();
        clearBackBuffer();
        drawImageFrame(ground, 0, 0, 0);
        drawImageFrame(ground, 90, 40, 0);
        setBlendMode(c.mode);
        setDrawColor(c.red, 255, 255);
        setDrawAlpha(c.alpha / 255.0f);
        setClipRect(c.clip.x, c.clip.y, c.clip.w, c.clip.h);
        drawImageFrame(img, c.x, c.y, 0);
        EXPECT_EQ(pixelsThatDiffer(ref.surface), 0) << c.name;
        // The picture showed: its lit middle is not the ground's colour.
        const int midX = int(c.x) + 20, midY = int(c.y) + 6;
        if (c.clip.w == 1024) {
            EXPECT_NE(backPixel(midX, midY).g, 160) << c.name;
        }
    }
}

TEST_F(GfxDirectDraw, AWaitingClearIsDoneUnlessAPlainCopyCoversEverything) {
    Image white = solidImage(8, 8, {255, 255, 255, 255});
    Image full = solidImage(1024, 768, {20, 40, 60, 255});
    Image halfClear = solidImage(1030, 770, {200, 100, 50, 0}); // Solid keeps its colours
    setBlendMode(kBlendSolid);
    drawImageFrame(white, 0, 0, 0);

    clearBackBuffer();
    EXPECT_EQ(backPixel(3, 3).r, 0) << "a read after the clear sees black";

    drawImageFrame(white, 0, 0, 0);
    clearBackBuffer();
    drawImageFrame(white, 500, 500, 0); // covers little: the clear is done first
    EXPECT_EQ(backPixel(3, 3).r, 0);
    EXPECT_EQ(backPixel(503, 503).r, 255);

    clearBackBuffer();
    setClipRect(0, 0, 1024, 700); // clipped: it does not cover all
    drawImageFrame(full, 0, 0, 0);
    EXPECT_EQ(backPixel(503, 730).r, 0) << "below the clip the clear shows";
    resetDrawState();

    clearBackBuffer();
    setBlendMode(kBlendSolid);
    drawImageFrame(halfClear, -3, -1, 0); // covers all with a plain copy
    EXPECT_EQ(backPixel(503, 503).r, 200);
    EXPECT_EQ(backPixel(0, 767).g, 100);

    clearBackBuffer();
    setBlendMode(kBlendAlpha);
    drawImageFrame(halfClear, -3, -1, 0); // blended: the clear must be under it
    EXPECT_EQ(backPixel(503, 503).r, 0);
}

} // namespace
