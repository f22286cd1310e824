#include "platform/core/gfx/soft_rotate.h"

#include "platform/core/gfx/soft_blend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFixedHalf = 1 << 15;

struct Box {
    int x, y, w, h;
};

// The box of target pixels the rotated picture may touch, relative to the
// upright corner, and the sine and cosine the sampling steps use (the angle
// reversed: the steps go from the target back into the picture).
void rotatedBox(const SoftRotatedDraw& d, Box& box, double& cosA, double& sinA) {
    const double rad = d.degrees * (kPi / 180.0);
    const double s = std::sin(rad), c = std::cos(rad);
    double xs[4], ys[4];
    const double cornersX[4] = {0.5, d.destW - 0.5, 0.5, d.destW - 0.5};
    const double cornersY[4] = {0.5, 0.5, d.destH - 0.5, d.destH - 0.5};
    for (int i = 0; i < 4; ++i) {
        double px = cornersX[i], py = cornersY[i];
        px -= d.centerX;
        py -= d.centerY;
        xs[i] = c * px - s * py;
        ys[i] = s * px + c * py;
        xs[i] += d.centerX;
        ys[i] += d.centerY;
    }
    const int minX =
        static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int maxX =
        static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int minY =
        static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int maxY =
        static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    box = {minX, minY, maxX - minX, maxY - minY};
    sinA = -s;
    cosA = c;
}

bool multipleOf90(double degrees) {
    const int quarter = static_cast<int>(degrees / 90);
    return quarter == degrees / 90;
}

// The bilinear sample, each byte lane as the renderer's smoothed rotation
// rounds it: t = lo + ((hi - lo) * f >> 16) across, then down. Sixteen-bit
// lanes give the same: the high half of (hi - lo) * f, where f as a signed
// lane is f - 65536 from 32768 on, is short by exactly (hi - lo) there.
// The sample in the low four 16-bit lanes.
inline __m128i bilinearLanes(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex,
                             int ey) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo =
        _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(c10), static_cast<int>(c00)), zero);
    const __m128i hi =
        _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(c11), static_cast<int>(c01)), zero);
    const __m128i d = _mm_sub_epi16(hi, lo);
    __m128i step = _mm_mulhi_epi16(d, _mm_set1_epi16(static_cast<short>(ex)));
    step = _mm_add_epi16(step, _mm_and_si128(d, _mm_set1_epi16(static_cast<short>(-(ex >> 15)))));
    const __m128i across = _mm_add_epi16(lo, step); // top row, then bottom row
    const __m128i below = _mm_srli_si128(across, 8);
    const __m128i d2 = _mm_sub_epi16(below, across);
    __m128i step2 = _mm_mulhi_epi16(d2, _mm_set1_epi16(static_cast<short>(ey)));
    step2 =
        _mm_add_epi16(step2, _mm_and_si128(d2, _mm_set1_epi16(static_cast<short>(-(ey >> 15)))));
    return _mm_add_epi16(across, step2);
}

inline uint32_t bilinear(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey) {
    const __m128i out = bilinearLanes(c00, c01, c10, c11, ex, ey);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, _mm_setzero_si128())));
}

// How a rotated texel lands on the target: the blit the renderer picks for
// the draw's blend mode and modulation.
struct Blender {
    bool plain;
    ModulatedBlend modulated;

    Blender(const SoftRotatedDraw& d, const SDL_Surface* target)
        : plain(!d.add && (d.red & d.green & d.blue & d.alpha) == 255),
          modulated(d.red, d.green, d.blue, d.alpha, d.add, target->format->Amask != 0) {}

    // Texels of alpha 0 leave the target as it is in every case. Plain
    // tells the blend as known where the call is made.
    template <bool Plain> inline void put(uint32_t src, uint32_t& dst) const {
        if (Plain) {
            blendPlainPixel(src, dst);
            return;
        }
        const __m128i out = modulated.four(_mm_cvtsi32_si128(static_cast<int>(src)),
                                           _mm_cvtsi32_si128(static_cast<int>(dst)));
        dst = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
    }
};

// The columns [first, last] of a row whose fixed-point source position
// pos0 + x * step has its whole part in [lo, hi], widened by one either way
// (the exact test is made per pixel).
void columnsWithin(int64_t pos0, int64_t step, int64_t lo, int64_t hi, int& first, int& last) {
    const int64_t minPos = lo << 16, maxPos = ((hi + 1) << 16) - 1;
    if (step == 0) {
        if (pos0 < minPos || pos0 > maxPos) first = 1, last = 0;
        return;
    }
    double a = static_cast<double>(minPos - pos0) / static_cast<double>(step);
    double b = static_cast<double>(maxPos - pos0) / static_cast<double>(step);
    if (a > b) std::swap(a, b);
    constexpr double kFar = 1e9;
    first = std::max(first, static_cast<int>(std::clamp(std::floor(a) - 1.0, -kFar, kFar)));
    last = std::min(last, static_cast<int>(std::clamp(std::ceil(b) + 1.0, -kFar, kFar)));
}

// Cuts the whole parts [lo, hi] a sample may start from (before mirroring)
// to those whose texels reach [lit, lit + size).
void narrowToLit(int lit, int size, int last, bool smooth, bool flip, int& lo, int& hi) {
    if (size < 0) return; // not known: every texel counts
    int first = smooth ? lit - 1 : lit, end = lit + size - 1;
    if (flip) {
        const int a = last - end, b = last - first;
        first = a;
        end = b;
    }
    lo = std::max(lo, first);
    hi = std::min(hi, end);
}

// One row of a turned draw: the target pixels row[first..last], whose
// fixed-point source positions start at (sdx, sdy) and step by (icos,
// isin). The sampling, the mirroring and the blend are known here, so the
// loop holds no test of them.
template <bool Smooth, bool FlipX, bool FlipY, bool Plain>
void turnRow(const SoftRotatedDraw& d, const Blender& blender, uint32_t* row, int first, int last,
             int sdx, int sdy, int icos, int isin) {
    const int lastX = d.width - 1, lastY = d.height - 1;
    const int wordsPerRow = d.pitch / 4;
    for (int x = first; x <= last; ++x, sdx += icos, sdy += isin) {
        int dx = sdx >> 16, dy = sdy >> 16;
        uint32_t texel;
        if (Smooth) {
            if (FlipX) dx = lastX - dx;
            if (FlipY) dy = lastY - dy;
            if (dx <= -1 || dy <= -1 || dx >= lastX || dy >= lastY) continue;
            const uint32_t* p = d.pixels + static_cast<size_t>(dy) * wordsPerRow + dx;
            uint32_t c00 = p[0], c01 = p[1], c10 = p[wordsPerRow], c11 = p[wordsPerRow + 1];
            if (((c00 | c01 | c10 | c11) >> 24) == 0) continue; // all clear: no effect
            if (FlipX) {
                std::swap(c00, c01);
                std::swap(c10, c11);
            }
            if (FlipY) {
                std::swap(c00, c10);
                std::swap(c01, c11);
            }
            if (Plain) {
                // Blended straight from the sample's lanes.
                const __m128i lanes = bilinearLanes(c00, c01, c10, c11, sdx & 0xffff, sdy & 0xffff);
                blendPlainLanes(lanes, static_cast<uint32_t>(_mm_extract_epi16(lanes, 3)), row[x]);
                continue;
            }
            texel = bilinear(c00, c01, c10, c11, sdx & 0xffff, sdy & 0xffff);
        } else {
            if (static_cast<unsigned>(dx) >= static_cast<unsigned>(d.width) ||
                static_cast<unsigned>(dy) >= static_cast<unsigned>(d.height))
                continue;
            if (FlipX) dx = lastX - dx;
            if (FlipY) dy = lastY - dy;
            texel = d.pixels[static_cast<size_t>(dy) * wordsPerRow + dx];
        }
        if ((texel >> 24) == 0) continue;
        blender.put<Plain>(texel, row[x]);
    }
}

using TurnRow = void (*)(const SoftRotatedDraw&, const Blender&, uint32_t*, int, int, int, int, int,
                         int);

template <bool Smooth, bool FlipX> TurnRow pickTurnRow(bool flipY, bool plain) {
    if (flipY)
        return plain ? turnRow<Smooth, FlipX, true, true> : turnRow<Smooth, FlipX, true, false>;
    return plain ? turnRow<Smooth, FlipX, false, true> : turnRow<Smooth, FlipX, false, false>;
}

// The row drawer for the draw's sampling, mirroring and blend.
TurnRow pickTurnRow(const SoftRotatedDraw& d, bool plain) {
    if (d.smooth)
        return d.flipX ? pickTurnRow<true, true>(d.flipY, plain)
                       : pickTurnRow<true, false>(d.flipY, plain);
    return d.flipX ? pickTurnRow<false, true>(d.flipY, plain)
                   : pickTurnRow<false, false>(d.flipY, plain);
}

} // namespace

bool softRotatedDrawCovers(const SoftRotatedDraw& d, const SDL_Surface* target) {
    if (!target || d.width <= 0 || d.height <= 0) return false;
    if (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
        target->format->format != SDL_PIXELFORMAT_RGB888)
        return false;
    if (d.destW != d.width || d.destH != d.height) return false;
    return !multipleOf90(d.degrees);
}

void softRotatedDraw(const SoftRotatedDraw& d, SDL_Surface* target) {
    Box box{};
    double cosA = 0, sinA = 0;
    rotatedBox(d, box, cosA, sinA);
    // The rotated picture's place on the target, cut to the clip.
    const int left = std::max(d.destX + box.x, d.clipX);
    const int top = std::max(d.destY + box.y, d.clipY);
    const int right = std::min(d.destX + box.x + box.w, d.clipX + d.clipW);
    const int bottom = std::min(d.destY + box.y + box.h, d.clipY + d.clipH);
    if (left >= right || top >= bottom) return;

    const int isin = static_cast<int>(sinA * 65536.0), icos = static_cast<int>(cosA * 65536.0);
    const int cx = static_cast<int>(d.centerX * 65536.0),
              cy = static_cast<int>(d.centerY * 65536.0);
    const int lastX = d.width - 1, lastY = d.height - 1;
    const Blender blender(d, target);
    const TurnRow turn = pickTurnRow(d, blender.plain);
    // The whole parts a sample may start from (before mirroring): the
    // smoothed one needs its right and lower neighbours too.
    int loX = d.smooth && d.flipX ? 1 : 0, hiX = d.smooth && !d.flipX ? lastX - 1 : lastX;
    int loY = d.smooth && d.flipY ? 1 : 0, hiY = d.smooth && !d.flipY ? lastY - 1 : lastY;
    // Samples whose texels are all clear change nothing: only those that
    // reach the lit rectangle count (a smoothed one from the texel before).
    narrowToLit(d.litX, d.litW, lastX, d.smooth, d.flipX, loX, hiX);
    narrowToLit(d.litY, d.litH, lastY, d.smooth, d.flipY, loY, hiY);
    if (loX > hiX || loY > hiY) return;

    for (int ty = top; ty < bottom; ++ty) {
        const int y = ty - d.destY - box.y;
        const double srcX = box.x + 0 + 0.5 - d.centerX;
        const double srcY = box.y + y + 0.5 - d.centerY;
        const int rowX = static_cast<int>((icos * srcX - isin * srcY) + cx - kFixedHalf);
        const int rowY = static_cast<int>((isin * srcX + icos * srcY) + cy - kFixedHalf);
        int first = left - d.destX - box.x, last = right - d.destX - box.x - 1;
        columnsWithin(rowX, icos, loX, hiX, first, last);
        columnsWithin(rowY, isin, loY, hiY, first, last);
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                    static_cast<size_t>(ty) * target->pitch);
        turn(d, blender, row + d.destX + box.x, first, last, rowX + first * icos,
             rowY + first * isin, icos, isin);
    }
}
