// The one-pass rotated draw against the software renderer's own rotated
// copy, and the upright copies and blends against its blits: for a table
// of angles, pivots, flips, samplings, blend modes, modulations and clips,
// every byte of the target must be the same.
#include "gfx_support.h"

#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/soft_blend.h"
#include "platform/core/gfx/soft_rotate.h"
#include "platform/render2d.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A small fixed-seed generator, so every run draws the same pictures.
struct Noise {
    // The generator's whole state; two Noise values seeded alike give the same sequence, which is
    // what lets two surfaces or pictures be built identically and compared byte for byte.
    uint32_t state;
    // Each call advances the state by a multiply-and-add that wraps modulo 2^32, since the
    // arithmetic is on uint32_t.
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        // Drops the low eight bits, whose cycles are short in a power-of-two-modulus linear
        // congruential step, and returns a value in 0..16777215.
        return state >> 8;
    }
};

// ARGB words: a picture with a clear margin, two corners cut off clear
// along diagonals (so its outline is no rectangle), soft edges and opaque,
// half-clear and clear texels mixed inside.
std::vector<uint32_t> pictureWords(int w, int h, uint32_t seed) {
    // Same seed, same picture: the rotate test seeds 7, the upright test 11, the strip in the
    // forms test 9.
    Noise n{seed};
    std::vector<uint32_t> words(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t rgb = n.next() & 0xffffff;
            // A quarter of the texels come out opaque, a quarter clear and half get a random
            // alpha, so blends meet every kind of coverage.
            uint32_t pick = n.next() % 4;
            uint32_t a = pick == 0 ? 255 : pick == 1 ? 0 : n.next() & 0xff;
            // Only the left three columns, the top two rows and the right two columns are cleared,
            // never the bottom; for w = 61 that clears columns 0..2 and 59..60.
            if (x < 3 || y < 2 || x >= w - 2) a = 0; // the clear border
            // Two diagonal cuts: texel (3,2) gives 0 + 0 < 14 and is cleared, while (17,2) gives
            // 14 and keeps its alpha; the bottom-right cut uses the distance to column w-3 and row
            // h-1.
            if ((x - 3) + (y - 2) < 14 || (w - 3 - x) + (h - 1 - y) < 10) a = 0;
            // Alpha goes in the top byte and the colour in the low 24 bits, the ARGB8888 layout
            // the texture is created with.
            words[static_cast<size_t>(y) * w + x] = a << 24 | rgb;
        }
    return words;
}

// The rectangle of the texels not fully clear, as the texture cache keeps it.
void litRect(const std::vector<uint32_t>& words, int w, int h, SoftRotatedDraw& d) {
    // Starts with an empty box (left past the right edge, right at zero) so the first lit texel
    // sets all four bounds.
    int left = w, top = h, right = 0, bottom = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (words[static_cast<size_t>(y) * w + x] >> 24) {
                // Right and bottom are exclusive; with kW = 61 the last lit column is 58, so right
                // is 59 and litW is 56, which is kW - 5.
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    // Only the lit fields of the draw are written; the rest of d is left as the caller set it.
    d.litX = left, d.litY = top, d.litW = right - left, d.litH = bottom - top;
}

// The outline of the texels not fully clear, as the texture cache keeps it.
TurnOutline outlineOf(const std::vector<uint32_t>& words, int w, int h) {
    // Per-row spans of lit texels; last = -1 marks a row with none, and first stays 0 on such
    // rows.
    std::vector<int> first(static_cast<size_t>(h), 0), last(static_cast<size_t>(h), -1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (words[static_cast<size_t>(y) * w + x] >> 24) {
                // The first column is taken only while the row has no lit texel yet; later lit
                // texels move only the last column.
                if (last[static_cast<size_t>(y)] < 0) first[static_cast<size_t>(y)] = x;
                last[static_cast<size_t>(y)] = x;
            }
    // The spans go to the same builder the texture cache uses, so the test feeds the draw the
    // outline it would get in the game.
    return turnOutlineOf(first, last);
}

// A 320x240 32-bit surface of the given format, filled with noise so that any pixel the draw
// touches or misses shows up as a change.
SDL_Surface* noiseSurface(Uint32 format, uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, format);
    Noise n{seed};
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through the pitch, since a surface row may be longer than w * 4 bytes.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            row[x] = n.next() | n.next() << 24;
    }
    return s;
}

// How many pixels of got differ from want in what they show (the X byte of
// a surface without alpha shows nothing); the first one's place.
int shownDifferences(const SDL_Surface* want, const SDL_Surface* got, int& firstX, int& firstY) {
    // On a format with no alpha mask (RGB888) the top byte is masked off, so a difference only in
    // that unused byte does not count.
    const uint32_t shown = want->format->Amask ? 0xffffffffu : 0x00ffffffu;
    int differ = 0;
    for (int y = 0; y < want->h; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(want->pixels) +
                                                          y * want->pitch);
        const auto* b =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(got->pixels) + y * got->pitch);
        for (int x = 0; x < want->w; ++x) {
            // XOR sets exactly the bits that differ; the mask keeps only those that show.
            if ((a[x] ^ b[x]) & shown) {
                // The place is written only for the first differing pixel, so with no differences
                // the caller's -1 values stay.
                if (differ++ == 0) firstX = x, firstY = y;
            }
        }
    }
    return differ;
}

// How many rows of the surface differ from the noise it was made of.
int rowsChangedFromNoise(const SDL_Surface* got, uint32_t seed) {
    // Rebuilds the starting noise from the same format and seed instead of keeping a copy of it.
    SDL_Surface* before = noiseSurface(got->format->format, seed);
    int changed = 0;
    // Only w * 4 bytes of each row are compared, so any padding past the pixels is ignored; the
    // count is of rows, not pixels.
    for (int y = 0; y < got->h; ++y)
        changed += std::memcmp(static_cast<uint8_t*>(got->pixels) + y * got->pitch,
                               static_cast<uint8_t*>(before->pixels) + y * before->pitch,
                               static_cast<size_t>(got->w) * 4) != 0;
    SDL_FreeSurface(before);
    return changed;
}

struct Case {
    const char* name;
    double degrees;
    float x, y;   // the upright corner (fractions cut toward zero)
    float cx, cy; // the pivot from the corner; negative: the middle
    // SDL_RendererFlip bits; horizontal and vertical may be combined.
    int flip;
    bool smooth;
    SDL_BlendMode blend;
    // Colour and alpha modulation, 255 leaving the texture unchanged.
    Uint8 r, g, b, a;
    // Clip rectangle in target pixels; the full-surface one clips nothing.
    SDL_Rect clip;
    Uint32 format;
};

// Angles include one past a full turn (400), a negative one and fractions, but no multiple of 90,
// which the covering check would refuse; "over the edges" puts the corner at -40.5, -30.9, drawn
// by the software draw at -40, -30.
const Case kCases[] = {
    {"plain alpha, smooth",
     33.0,
     100,
     60,
     -1,
     -1,
     0,
     true,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"half a degree",
     0.5,
     80.7,
     40.2,
     -1,
     -1,
     0,
     true,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"faded alpha",
     217.5,
     120,
     90,
     -1,
     -1,
     0,
     true,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     101,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"tinted alpha",
     -47.0,
     90,
     70,
     10,
     55,
     0,
     true,
     SDL_BLENDMODE_BLEND,
     200,
     90,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"additive",
     300.25,
     100,
     80,
     -1,
     -1,
     0,
     true,
     SDL_BLENDMODE_ADD,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"additive tinted and faded",
     12.0,
     140,
     50,
     0,
     0,
     0,
     true,
     SDL_BLENDMODE_ADD,
     60,
     255,
     128,
     180,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"nearest",
     71.0,
     110,
     60,
     -1,
     -1,
     0,
     false,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"nearest mirrored both ways",
     150.0,
     100,
     60,
     20,
     5,
     SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL,
     false,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     140,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"smooth mirrored",
     400.0,
     100,
     60,
     -1,
     -1,
     SDL_FLIP_HORIZONTAL,
     true,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"mirrored, nearly upright",
     1.5,
     100,
     60,
     -1,
     -1,
     SDL_FLIP_VERTICAL,
     true,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"clipped",
     20.0,
     100,
     60,
     -1,
     -1,
     0,
     true,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     255,
     {130, 70, 60, 45},
     SDL_PIXELFORMAT_ARGB8888},
    {"over the edges",
     250.0,
     -40.5,
     -30.9,
     -1,
     -1,
     0,
     true,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     200,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"off the far edges",
     5.0,
     290,
     220,
     -1,
     -1,
     0,
     true,
     SDL_BLENDMODE_ADD,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"window surface format",
     123.0,
     100,
     60,
     -1,
     -1,
     0,
     true,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_RGB888},
    {"window surface, faded",
     321.0,
     100,
     60,
     -1,
     -1,
     0,
     true,
     SDL_BLENDMODE_BLEND,
     180,
     255,
     255,
     77,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_RGB888},
};

// Runs one instance of the rotate test for each row of kCases.
class SoftRotate : public ::testing::TestWithParam<Case> {};

// The same picture is drawn twice onto identical noise: once by SDL's software renderer into want,
// once by softRotatedDraw into got.
TEST_P(SoftRotate, SameBytesAsTheRenderersRotatedCopy) {
    const Case& c = GetParam();
    // Odd sizes make the default pivot fractional (30.5, 23.5), so half-texel placement is
    // exercised.
    constexpr int kW = 61, kH = 47;
    std::vector<uint32_t> words = pictureWords(kW, kH, 7);

    SDL_Surface* want = noiseSurface(c.format, 3);
    SDL_Surface* got = noiseSurface(c.format, 3);
    ASSERT_NE(want, nullptr);
    ASSERT_NE(got, nullptr);

    // The software renderer draws straight into want, so its result can be read from that
    // surface's pixels.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(want);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    ASSERT_NE(tex, nullptr);
    SDL_UpdateTexture(tex, nullptr, words.data(), kW * 4);
    // Linear or nearest sampling must match the draw's smooth flag, set below.
    SDL_SetTextureScaleMode(tex, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(tex, c.blend);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    const SDL_FRect dst{c.x, c.y, float(kW), float(kH)};
    // A negative cx selects the middle of the picture, 30.5, 23.5 here; otherwise the pivot is
    // taken as given, relative to the corner.
    const SDL_FPoint center = c.cx < 0 ? SDL_FPoint{kW / 2.0f, kH / 2.0f} : SDL_FPoint{c.cx, c.cy};
    SDL_RenderSetClipRect(renderer, &c.clip);
    // SDL_RenderCopyExF returns 0 on success; any other value means nothing was drawn to compare.
    ASSERT_EQ(SDL_RenderCopyExF(renderer, tex, nullptr, &dst, c.degrees, &center,
                                static_cast<SDL_RendererFlip>(c.flip)),
              0);
    // The renderer may batch its commands; the flush makes them land in want before the bytes are
    // compared.
    SDL_RenderFlush(renderer);

    SoftRotatedDraw d;
    d.pixels = words.data();
    d.pitch = kW * 4;
    d.width = kW;
    d.height = kH;
    // The int casts cut fractions toward zero: a corner at 80.7, 40.2 becomes 80, 40.
    d.destX = int(dst.x), d.destY = int(dst.y), d.destW = kW, d.destH = kH;
    d.degrees = c.degrees;
    d.centerX = center.x, d.centerY = center.y;
    d.flipX = (c.flip & SDL_FLIP_HORIZONTAL) != 0;
    d.flipY = (c.flip & SDL_FLIP_VERTICAL) != 0;
    d.smooth = c.smooth;
    // Only SDL_BLENDMODE_ADD sets add; every other mode in the table is the alpha blend.
    d.add = c.blend == SDL_BLENDMODE_ADD;
    d.red = c.r, d.green = c.g, d.blue = c.b, d.alpha = c.a;
    d.clipX = c.clip.x, d.clipY = c.clip.y, d.clipW = c.clip.w, d.clipH = c.clip.h;
    litRect(words, kW, kH, d);
    const TurnOutline outline = outlineOf(words, kW, kH);
    // The cut corners give the outline more sides than the lit rectangle.
    ASSERT_GT(outline.edges.size(), 4u);
    // The draw keeps a pointer to the local outline, which lives until the end of this test.
    d.outline = &outline;
    // The clear border is uneven, so a mirrored bound would show.
    ASSERT_EQ(d.litX, 3);
    ASSERT_EQ(d.litY, 2);
    ASSERT_EQ(d.litW, kW - 5);
    ASSERT_EQ(d.litH, kH - 2);
    // Without this, softRotatedDraw's result would not be the one the game uses; the cases avoid
    // scaling, quarter turns and 16-bit targets, which the cover test below shows are refused.
    ASSERT_TRUE(softRotatedDrawCovers(d, got));
    softRotatedDraw(d, got);

    int firstX = -1, firstY = -1;
    EXPECT_EQ(shownDifferences(want, got, firstX, firstY), 0)
        << c.name << ": first at " << firstX << "," << firstY;
    // The draw must have done something, or the comparison proves nothing.
    EXPECT_GT(rowsChangedFromNoise(got, 3), 0) << c.name;

    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
}

// Test parameter names may hold only letters, digits and underscores, so everything else is
// dropped: "plain alpha, smooth" becomes "plainalphasmooth"; the table names stay distinct after
// this.
template <class C> std::string caseName(const ::testing::TestParamInfo<C>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, SoftRotate, ::testing::ValuesIn(kCases), caseName<Case>);

// A soft glow: a disc whose alpha and colours fall off toward its edge, with
// rays, as the menu's glow is made.
std::vector<uint32_t> glowWords(int size) {
    std::vector<uint32_t> words(static_cast<size_t>(size) * size);
    // The middle texel position; for size 160 it is 79.5.
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the middle as a fraction of the radius: 0 at the middle, 1 at the
            // disc's edge, about 1.41 in the square's corners.
            const double r = std::hypot(x - c, y - c) / c;
            // cos(12θ) gives twelve bright rays around the disc; the value ranges from 0 to 1.
            const double ray = 0.5 + 0.5 * std::cos(12 * std::atan2(y - c, x - c));
            // Alpha is 0 outside the disc and falls linearly to the edge; at the middle it lies
            // between 0.4 and 1 depending on the ray.
            const double a = r >= 1 ? 0 : (1 - r) * (0.4 + 0.6 * ray);
            // Rounds a level in 0..1 to a byte; even in the corners (r ≈ 1.41) green stays at
            // about 0.19, so no channel goes negative.
            const auto level = [&](double v) { return static_cast<uint32_t>(v * 255 + 0.5); };
            // Packed as ARGB, alpha in the top byte as the draw expects.
            words[static_cast<size_t>(y) * size + x] = level(a) << 24 | level(1 - r / 3) << 16 |
                                                       level(0.9 - r / 2) << 8 |
                                                       level(r < 1 ? 1 - r * r : 0);
        }
    return words;
}

struct FormPicture {
    const char* name;
    int w, h;
    std::vector<uint32_t> words;
};

// Every form of the turned draw this machine runs against the plain one, on
// a table of pictures, angles, pivots, flips, blends, alphas, clips (so
// rows end at every place within eight pixels) and both target formats.
TEST(TurnForms, EveryFormThisMachineRunsGivesThePlainFormsBytes) {
    // A picture with cut corners, a large soft one with rays, and a strip only 12 texels wide.
    const FormPicture pictures[] = {
        {"cut noise", 61, 47, pictureWords(61, 47, 7)},
        {"glow", 160, 160, glowWords(160)},
        {"narrow strip", 12, 41, pictureWords(12, 41, 9)},
    };
    // flip uses bit 1 for horizontal and bit 2 for vertical, read below as flipX and flipY.
    struct Turn {
        double degrees;
        int flip;
        bool smooth;
        bool add;
        Uint8 r, g, b, a;
    };
    const Turn turns[] = {
        {33.0, 0, true, false, 255, 255, 255, 255},   {0.5, 0, true, false, 255, 255, 255, 255},
        {217.5, 0, true, false, 255, 255, 255, 101},  {-47.0, 0, true, false, 200, 90, 255, 255},
        {300.25, 0, true, true, 255, 255, 255, 255},  {12.0, 0, true, true, 60, 255, 128, 180},
        {150.0, 3, true, false, 255, 255, 255, 140},  {400.0, 1, true, false, 255, 255, 255, 255},
        {91.5, 2, true, true, 255, 255, 255, 40},      {71.0, 0, false, false, 255, 255, 255, 255},
        {-123.0, 1, false, true, 255, 128, 255, 200},
    };
    // Clip widths of 13 (8 + 5) and 201 (25 * 8 + 1) make rows end at different places within a
    // group of eight pixels.
    const SDL_Rect clips[] = {{0, 0, 320, 240}, {155, 37, 13, 170}, {60, 117, 201, 9}};
    std::vector<TurnForm> forms;
    // Forms the processor cannot run are left out; Plain is never in the list since it is the
    // reference.
    for (TurnForm f : {TurnForm::Four, TurnForm::Eight})
        if (turnFormRuns(f)) forms.push_back(f);
    std::string tested;
    for (TurnForm f : forms)
        tested += std::string(tested.empty() ? "" : "; ") + turnFormName(f);
    // The four-a-step form runs on every machine; the AVX2 one where the
    // processor has it.
    ASSERT_FALSE(forms.empty());
    // The list of forms is saved into the test's XML output as well as printed.
    RecordProperty("forms", tested);
    std::printf("turned-draw forms compared with the plain one here: %s\n", tested.c_str());

    int cases = 0;
    for (const FormPicture& pic : pictures) {
        SoftRotatedDraw base;
        base.pixels = pic.words.data();
        base.pitch = pic.w * 4;
        base.width = base.destW = pic.w;
        base.height = base.destH = pic.h;
        litRect(pic.words, pic.w, pic.h, base);
        const TurnOutline outline = outlineOf(pic.words, pic.w, pic.h);
        base.outline = &outline;
        // Centres the picture on the 320x240 target: the glow's corner lands at 80, 40 and the cut
        // noise's at 130, 97.
        base.destX = 160 - pic.w / 2;
        base.destY = 120 - pic.h / 2;
        base.centerX = pic.w / 2.0f;
        base.centerY = pic.h / 2.0f;
        for (const Turn& t : turns)
            for (const SDL_Rect& clip : clips)
                for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
                    // Each combination starts from the shared picture, outline and placement and
                    // overrides only the turn, blend, modulation and clip.
                    SoftRotatedDraw d = base;
                    d.degrees = t.degrees;
                    d.flipX = (t.flip & 1) != 0;
                    d.flipY = (t.flip & 2) != 0;
                    d.smooth = t.smooth;
                    d.add = t.add;
                    d.red = t.r, d.green = t.g, d.blue = t.b, d.alpha = t.a;
                    d.clipX = clip.x, d.clipY = clip.y, d.clipW = clip.w, d.clipH = clip.h;
                    SDL_Surface* want = noiseSurface(format, 21);
                    // ASSERT inside the loops stops the whole test at the first refused or empty
                    // case.
                    ASSERT_TRUE(softRotatedDrawCovers(d, want));
                    softRotatedDrawAs(TurnForm::Plain, d, want);
                    // The plain form drew something, or the comparison proves nothing.
                    ASSERT_GT(rowsChangedFromNoise(want, 21), 0)
                        << pic.name << " at " << t.degrees << " degrees";
                    for (TurnForm f : forms) {
                        // Every form draws onto a fresh copy of the same seed-21 noise, so only
                        // its own bytes can differ from Plain's.
                        SDL_Surface* got = noiseSurface(format, 21);
                        softRotatedDrawAs(f, d, got);
                        int differ = 0;
                        // Whole rows are compared, the unused byte of RGB888 included, which is
                        // stricter than shownDifferences.
                        for (int y = 0; y < want->h; ++y)
                            differ += std::memcmp(static_cast<uint8_t*>(want->pixels) +
                                                      y * want->pitch,
                                                  static_cast<uint8_t*>(got->pixels) +
                                                      y * got->pitch,
                                                  static_cast<size_t>(want->w) * 4) != 0;
                        EXPECT_EQ(differ, 0)
                            << turnFormName(f) << ": " << pic.name << " at " << t.degrees
                            << " degrees, flip " << t.flip << ", alpha " << int(t.a) << ", clip "
                            << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h
                            << ": rows that differ";
                        SDL_FreeSurface(got);
                    }
                    SDL_FreeSurface(want);
                    ++cases;
                }
    }
    // 3 pictures times 11 turns times 3 clips times 2 formats is 198 combinations.
    EXPECT_EQ(cases, 3 * 11 * 3 * 2);
}

// Whether (x, y) lies inside the outline.
bool insideOutline(const TurnOutline& o, double x, double y) {
    // Each edge is a half-plane nx*x + ny*y <= c; the 1e-9 slack keeps points lying exactly on an
    // edge inside.
    for (const TurnOutline::Edge& e : o.edges)
        if (e.nx * x + e.ny * y > e.c + 1e-9) return false;
    // An outline without edges contains no point, not every point.
    return !o.edges.empty();
}

TEST(TurnOutline, HoldsEveryTexelThatIsNotClearAndNotTheClearCorners) {
    // A disc of radius 20 in a 48x48 picture: its outline must hold each of
    // its texels whole and leave out the clear corners of its square.
    constexpr int kSize = 48;
    std::vector<int> first(kSize, 0), last(kSize, -1);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if ((x - 24) * (x - 24) + (y - 24) * (y - 24) <= 400) {
                if (last[y] < 0) first[y] = x;
                last[y] = x;
            }
    const TurnOutline outline = turnOutlineOf(first, last);
    // All four corners of each lit texel are tested, so the whole texel square must lie inside,
    // not just its centre.
    for (int y = 0; y < kSize; ++y)
        for (int x = first[y]; x <= last[y]; ++x)
            for (const auto& [cx, cy] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}})
                EXPECT_TRUE(insideOutline(outline, x + cx, y + cy)) << x << "," << y;
    // These points lie about 25.5 from the middle, outside the disc but inside its 48x48 square.
    for (const auto& [x, y] : {std::pair{6.0, 6.0}, {42.0, 6.0}, {6.0, 42.0}, {42.0, 42.0}})
        EXPECT_FALSE(insideOutline(outline, x, y)) << x << "," << y;
    // A picture with nothing lit has no outline at all.
    EXPECT_TRUE(turnOutlineOf(std::vector<int>(8, 0), std::vector<int>(8, -1)).edges.empty());
}

TEST(SoftRotateCover, LeavesScaledAndQuarterTurnDrawsToTheRenderer) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* rgb565 = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    // Only sizes and the angle are set; the check needs no pixels.
    SoftRotatedDraw d;
    d.width = d.destW = 10;
    d.height = d.destH = 12;
    d.degrees = 10;
    // An unscaled 10-degree turn onto a 32-bit ARGB target is accepted.
    EXPECT_TRUE(softRotatedDrawCovers(d, argb));
    // A 16-bit target and a null target are refused.
    EXPECT_FALSE(softRotatedDrawCovers(d, rgb565));
    EXPECT_FALSE(softRotatedDrawCovers(d, nullptr));
    d.destW = 11; // scaled: the renderer scales before it turns
    EXPECT_FALSE(softRotatedDrawCovers(d, argb));
    d.destW = 10;
    // Zero, -180 and 720 count as quarter turns too; all are refused.
    for (double quarter : {0.0, 90.0, -180.0, 270.0, 720.0}) {
        d.degrees = quarter;
        EXPECT_FALSE(softRotatedDrawCovers(d, argb)) << quarter;
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(rgb565);
}

// An upright draw at scale 1: the renderer's blit against ours.
struct UprightCase {
    // The name also names the generated test, after caseName strips it.
    const char* name;
    int x, y; // the picture's corner
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
    SDL_Rect clip;
    Uint32 format;
};

// Corners such as -7, -5 and 290, 221 put the 61x47 picture past the target's edges (290 + 61 =
// 351 > 320); an alpha modulation of 1 nearly hides it.
const UprightCase kUprightCases[] = {
    {"copy",
     100,
     60,
     SDL_BLENDMODE_NONE,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"copy, window surface, clipped through",
     100,
     60,
     SDL_BLENDMODE_NONE,
     255,
     255,
     255,
     255,
     {113, 70, 23, 31},
     SDL_PIXELFORMAT_RGB888},
    {"copy, window surface, past the corner",
     -7,
     -5,
     SDL_BLENDMODE_NONE,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_RGB888},
    {"copy, past the far corner",
     290,
     221,
     SDL_BLENDMODE_NONE,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"alpha",
     101,
     60,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"alpha, window surface",
     101,
     60,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_RGB888},
    {"alpha, tinted",
     100,
     61,
     SDL_BLENDMODE_BLEND,
     90,
     200,
     30,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"alpha, faded, window surface",
     99,
     60,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     77,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_RGB888},
    {"alpha, tinted and faded, clipped",
     100,
     60,
     SDL_BLENDMODE_BLEND,
     255,
     0,
     128,
     254,
     {103, 58, 29, 17},
     SDL_PIXELFORMAT_ARGB8888},
    {"alpha, faded to nearly nothing",
     100,
     60,
     SDL_BLENDMODE_BLEND,
     255,
     255,
     255,
     1,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"light",
     100,
     60,
     SDL_BLENDMODE_ADD,
     255,
     255,
     255,
     255,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_ARGB8888},
    {"light, tinted and faded, window surface",
     100,
     60,
     SDL_BLENDMODE_ADD,
     200,
     90,
     255,
     150,
     {0, 0, 320, 240},
     SDL_PIXELFORMAT_RGB888},
    {"light, faded, clipped, past the corner",
     -9,
     -3,
     SDL_BLENDMODE_ADD,
     255,
     255,
     255,
     99,
     {0, 1, 45, 37},
     SDL_PIXELFORMAT_ARGB8888},
};

// Runs one instance of the upright test for each row of kUprightCases.
class SoftUpright : public ::testing::TestWithParam<UprightCase> {};

TEST_P(SoftUpright, SameBytesAsTheRenderersBlit) {
    const UprightCase& c = GetParam();
    // Same size as the rotate test, but seed 11 gives a different picture.
    constexpr int kW = 61, kH = 47;
    std::vector<uint32_t> words = pictureWords(kW, kH, 11);
    // Both targets start from the same seed-5 noise.
    SDL_Surface* want = noiseSurface(c.format, 5);
    SDL_Surface* got = noiseSurface(c.format, 5);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(want);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
    ASSERT_NE(tex, nullptr);
    SDL_UpdateTexture(tex, nullptr, words.data(), kW * 4);
    SDL_SetTextureBlendMode(tex, c.blend);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // A whole-pixel rectangle of the picture's own size, so the renderer blits without scaling.
    const SDL_Rect at{c.x, c.y, kW, kH};
    SDL_RenderSetClipRect(renderer, &c.clip);
    ASSERT_EQ(SDL_RenderCopy(renderer, tex, nullptr, &at), 0);
    SDL_RenderFlush(renderer);

    SoftUprightBlend d;
    d.pixels = words.data();
    d.pitch = kW * 4;
    // A copy (SDL_BLENDMODE_NONE) takes the whole picture, because it writes clear texels over the
    // target as well.
    d.w = kW, d.h = kH;
    if (c.blend != SDL_BLENDMODE_NONE) {
        // Blends draw only the lit part, as the drawing core asks them to.
        SoftRotatedDraw lit;
        // A scratch draw is used only to get the lit rectangle; here it is 3, 2, 56 wide and 45
        // high.
        litRect(words, kW, kH, lit);
        d.srcX = lit.litX, d.srcY = lit.litY, d.w = lit.litW, d.h = lit.litH;
    }
    // The destination shifts by the same offset as the source, so the lit part lands where the
    // renderer puts it: the "alpha" case at 101, 60 draws from 104, 62.
    d.dstX = c.x + d.srcX, d.dstY = c.y + d.srcY;
    d.clipX = c.clip.x, d.clipY = c.clip.y, d.clipW = c.clip.w, d.clipH = c.clip.h;
    d.red = c.r, d.green = c.g, d.blue = c.b, d.alpha = c.a;
    d.add = c.blend == SDL_BLENDMODE_ADD;
    // Copies and blends go through separate routines.
    if (c.blend == SDL_BLENDMODE_NONE)
        softCopyUpright(d, got);
    else
        softBlendUpright(d, got);

    int firstX = -1, firstY = -1;
    EXPECT_EQ(shownDifferences(want, got, firstX, firstY), 0)
        << c.name << ": first at " << firstX << "," << firstY;
    // A draw that changed nothing would make the byte comparison above pass with nothing proved.
    EXPECT_GT(rowsChangedFromNoise(got, 5), 0) << c.name;
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
}

INSTANTIATE_TEST_SUITE_P(Table, SoftUpright, ::testing::ValuesIn(kUprightCases),
                         caseName<UprightCase>);

} // namespace
