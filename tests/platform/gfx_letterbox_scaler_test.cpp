// The full-screen scaler gives the renderer's own linear stretch, pixel for
// pixel, and a part of the letterbox scaled alone is that part of the whole.
#include "platform/core/gfx/letterbox_scaler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Sizes {
    int srcW, srcH, outW, outH;
};

// The back buffer stretched by SDL's software renderer into an output of
// the window's format, as a full-screen frame was presented by the renderer.
std::vector<uint32_t> rendererStretch(const std::vector<uint32_t>& src, const Sizes& s) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s.outW, s.outH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, s.srcW, s.srcH);
    SDL_UpdateTexture(tex, nullptr, src.data(), s.srcW * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer, tex, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> pixels(static_cast<size_t>(s.outW) * s.outH);
    for (int y = 0; y < s.outH; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(out->pixels) +
                                                            static_cast<ptrdiff_t>(y) * out->pitch);
        std::copy(row, row + s.outW, pixels.begin() + static_cast<ptrdiff_t>(y) * s.outW);
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(out);
    return pixels;
}

std::vector<uint32_t> noise(int w, int h, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (uint32_t& p : px)
        p = 0xff000000u | (gen() & 0xffffffu);
    return px;
}

class LetterboxScalerSizes : public ::testing::TestWithParam<Sizes> {};

TEST_P(LetterboxScalerSizes, GivesTheRenderersStretchWholeAndInParts) {
    const Sizes s = GetParam();
    const std::vector<uint32_t> src = noise(s.srcW, s.srcH, 7);
    const std::vector<uint32_t> want = rendererStretch(src, s);
    LetterboxScaler scaler;
    scaler.setSizes(s.srcW, s.srcH, s.outW, s.outH);

    std::vector<uint32_t> whole(want.size(), 0);
    scaler.scale(src.data(), s.srcW * 4, whole.data(), s.outW * 4, {0, 0, s.outW, s.outH},
                 false);
    for (size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ(whole[i], want[i])
            << "at (" << i % s.outW << ", " << i / s.outW << ")";

    // Tiles scaled one by one in their reach, in a scrambled order, make the
    // same output, and every output pixel is reached by some tile.
    std::vector<uint32_t> parts(want.size(), 0x00abcdefu);
    std::vector<ScaleRect> tiles;
    for (int y = 0; y < s.srcH; y += 32)
        for (int x = 0; x < s.srcW; x += 32)
            tiles.push_back({x, y, std::min(32, s.srcW - x), std::min(32, s.srcH - y)});
    std::shuffle(tiles.begin(), tiles.end(), std::mt19937(3));
    for (const ScaleRect& t : tiles)
        scaler.scale(src.data(), s.srcW * 4, parts.data(), s.outW * 4, scaler.reach(t), false);
    ASSERT_EQ(parts, whole);
}

// A pixel changed in the source changes output pixels inside its reach only.
TEST_P(LetterboxScalerSizes, AChangedPixelChangesNothingOutsideItsReach) {
    const Sizes s = GetParam();
    std::vector<uint32_t> src = noise(s.srcW, s.srcH, 11);
    LetterboxScaler scaler;
    scaler.setSizes(s.srcW, s.srcH, s.outW, s.outH);
    std::vector<uint32_t> before(static_cast<size_t>(s.outW) * s.outH), after(before.size());
    scaler.scale(src.data(), s.srcW * 4, before.data(), s.outW * 4, {0, 0, s.outW, s.outH}, true);
    for (const auto& [x, y] : {std::pair{0, 0}, {s.srcW - 1, s.srcH - 1}, {s.srcW / 2, 5}}) {
        src[static_cast<size_t>(y) * s.srcW + x] ^= 0x00ffffffu;
        scaler.scale(src.data(), s.srcW * 4, after.data(), s.outW * 4, {0, 0, s.outW, s.outH},
                     true);
        const ScaleRect r = scaler.reach({x, y, 1, 1});
        ASSERT_GT(r.w, 0);
        for (int oy = 0; oy < s.outH; ++oy)
            for (int ox = 0; ox < s.outW; ++ox) {
                const size_t i = static_cast<size_t>(oy) * s.outW + ox;
                const bool inside = ox >= r.x && ox < r.x + r.w && oy >= r.y && oy < r.y + r.h;
                if (!inside) {
                    ASSERT_EQ(after[i], before[i]) << "at (" << ox << ", " << oy << ")";
                }
            }
        before = after;
    }
}

// The build's own form (four output pixels a step on its lanes) gives the
// plain form's bytes: every channel including alpha, both output kinds, and
// rectangles of every width a step leaves over, at every offset.
TEST_P(LetterboxScalerSizes, TheBuildsFormGivesThePlainFormsBytes) {
    const Sizes s = GetParam();
    std::mt19937 gen(5);
    std::vector<uint32_t> src(static_cast<size_t>(s.srcW) * s.srcH);
    for (uint32_t& p : src)
        p = gen();
    // The extremes too, where a sum could overflow its lanes.
    for (size_t i = 0; i < src.size(); i += 7)
        src[i] = i % 2 ? 0xffffffffu : 0u;
    LetterboxScaler scaler;
    scaler.setSizes(s.srcW, s.srcH, s.outW, s.outH);
    std::vector<ScaleRect> rects{{0, 0, s.outW, s.outH}};
    for (int w = 1; w <= 9; ++w)
        rects.push_back({s.outW - w - w % 3, w * 3 % s.outH, w, 2});
    rects.push_back({s.outW - 5, s.outH - 3, 5, 3});
    for (const bool alpha : {false, true})
        for (const ScaleRect& r : rects) {
            std::vector<uint32_t> built(static_cast<size_t>(s.outW) * s.outH, 0x12345678u);
            std::vector<uint32_t> plain = built;
            scaler.scale(src.data(), s.srcW * 4, built.data(), s.outW * 4, r, alpha);
            scaler.scalePlain(src.data(), s.srcW * 4, plain.data(), s.outW * 4, r, alpha);
            ASSERT_EQ(built, plain) << "alpha " << alpha << ", rectangle " << r.x << "," << r.y
                                    << " " << r.w << "x" << r.h;
            ASSERT_NE(built[static_cast<size_t>(r.y) * s.outW + r.x], 0x12345678u);
        }
}

const Sizes kSizes[] = {
    {1024, 768, 1440, 1080}, // a 1920x1080 desktop
    {1024, 768, 1280, 960},  // 1280x1024
    {1024, 768, 1024, 768},  // one to one
    {1024, 768, 1366, 1024}, // steps that do not divide evenly
    {64, 48, 200, 150},
};

INSTANTIATE_TEST_SUITE_P(Outputs, LetterboxScalerSizes, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Sizes>& info) {
                             return std::to_string(info.param.outW) + "x" +
                                    std::to_string(info.param.outH);
                         });

} // namespace
