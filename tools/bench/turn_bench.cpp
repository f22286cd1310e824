// The cost of the turned smoothed draw that the menu's glow takes, per
// target pixel, in every form this machine runs: a 420x420 sunburst whose
// rays reach its edge, turned a little further each draw, blended at full
// alpha onto a 1024x768 surface in the window surface's layout. The figure
// is the draws' CPU time (this thread's) over the picture's pixel count,
// the median of the rounds.
//
// Usage: frimbel-turn-bench [--rounds N] [--draws N]
#include "platform/core/gfx/soft_rotate.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kSize = 420;

// The sunburst: alpha falls off toward the edge, twelve rays reach it.
std::vector<uint32_t> glowPicture() {
    std::vector<uint32_t> words(static_cast<size_t>(kSize) * kSize);
    const double c = (kSize - 1) / 2.0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double r = std::hypot(x - c, y - c) / c;
            const double ray = 0.5 + 0.5 * std::cos(12 * std::atan2(y - c, x - c));
            const double a = r >= 1 ? 0 : (1 - r) * (0.25 + 0.75 * ray);
            const auto level = [](double v) {
                return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
            };
            words[static_cast<size_t>(y) * kSize + x] =
                level(a) << 24 | level(1 - r / 4) << 16 | level(0.95 - r / 3) << 8 | level(0.8);
        }
    return words;
}

// The outline and lit rectangle, as the texture cache keeps them.
void describe(const std::vector<uint32_t>& words, SoftRotatedDraw& d, TurnOutline& outline) {
    std::vector<int> first(kSize, 0), last(kSize, -1);
    int top = kSize, bottom = 0, left = kSize, right = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (words[static_cast<size_t>(y) * kSize + x] >> 24) {
                if (last[y] < 0) first[y] = x;
                last[y] = x;
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
                left = std::min(left, x), right = std::max(right, x + 1);
            }
    outline = turnOutlineOf(first, last);
    d.outline = &outline;
    d.litX = left, d.litY = top, d.litW = right - left, d.litH = bottom - top;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int argValue(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argValue(argc, argv, "--rounds", 7);
    const int draws = argValue(argc, argv, "--draws", 60);
    const std::vector<uint32_t> glow = glowPicture();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGB888);
    if (!target) {
        std::fprintf(stderr, "frimbel-turn-bench: no surface: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(target, nullptr, 0x203040);

    SoftRotatedDraw d;
    TurnOutline outline;
    d.pixels = glow.data();
    d.pitch = kSize * 4;
    d.width = d.destW = kSize;
    d.height = d.destH = kSize;
    d.destX = 512 - kSize / 2;
    d.destY = 384 - kSize / 2;
    d.centerX = d.centerY = kSize / 2.0f;
    d.smooth = true;
    d.clipW = 1024;
    d.clipH = 768;
    describe(glow, d, outline);

    std::printf("turned smoothed draw, %dx%d glow, alpha blend onto 1024x768 XRGB8888, "
                "%d rounds of %d draws (the plain form a tenth); CPU time per target pixel "
                "(median, range):\n",
                kSize, kSize, rounds, draws);
    for (TurnForm form : {TurnForm::Plain, TurnForm::Four, TurnForm::Eight}) {
        if (!turnFormRuns(form)) {
            std::printf("  %-20s not run on this processor\n", turnFormName(form));
            continue;
        }
        // The plain form, some thirty times slower, with a tenth of the draws.
        const int formDraws = form == TurnForm::Plain ? std::max(1, draws / 10) : draws;
        const double pixels = static_cast<double>(kSize) * kSize * formDraws;
        std::vector<double> perPixel;
        for (int r = 0; r < rounds; ++r) {
            const double start = threadSeconds();
            for (int i = 0; i < formDraws; ++i) {
                d.degrees = 0.7 + 3.1 * (r * draws + i);
                softRotatedDrawAs(form, d, target);
            }
            perPixel.push_back((threadSeconds() - start) * 1e9 / pixels);
        }
        std::sort(perPixel.begin(), perPixel.end());
        std::printf("  %-20s %6.2f ns (%.2f-%.2f)%s\n", turnFormName(form),
                    perPixel[perPixel.size() / 2], perPixel.front(), perPixel.back(),
                    form == turnFormChosen() ? "   <- the game's" : "");
    }
    SDL_FreeSurface(target);
    return 0;
}
