// The row loops of the one-pass turned draw, written once against the pixel
// lanes: each unit that includes this builds them with its own lanes (the
// plain ones, SSE2 or AVX2) into the lanes' own namespace. Only the lanes
// and plain C++ are used here, so a unit built for a wider vector unit
// shares no inline routine with the others.
#pragma once

#include "platform/core/gfx/pixel_lanes.h"
#include "platform/core/gfx/soft_blend.h"
#include "platform/core/gfx/soft_rotate_forms.h"

#include <cstddef>
#include <cstdint>

// The per-sample steps are small and run for every pixel: always inlined.
#if defined(__GNUC__)
#define FRIMBEL_TURN_INLINE inline __attribute__((always_inline))
#else
#define FRIMBEL_TURN_INLINE inline
#endif

namespace px {
inline namespace FRIMBEL_LANES_FORM {
namespace turn {

// (hi - lo) * f >> 16 in each 16-bit lane, f from 0 to 65535 as the lanes
// of `f` hold it: the high half of the signed product, where f as a signed
// lane is f - 65536 from 32768 on, is short by exactly (hi - lo) there.
template <class L> inline L fractionOf(L d, L f) {
    return add16(mulHighSigned16(d, f), bitAnd(d, signMask16(f)));
}

// The bilinear sample of the four texels whose lanes are in `quad` (c00,
// c01, c10, c11 after mirroring, each half of a Wide its own sample), each
// byte lane as the renderer's smoothed rotation rounds it: t = lo + ((hi -
// lo) * f >> 16) across, then down. The sample comes in the low four
// 16-bit lanes of each half.
template <bool FlipX, class L> FRIMBEL_TURN_INLINE L bilinearOf(L quad, L ex, L ey) {
    const L lo = FlipX ? widenHigh(quad) : widenLow(quad);
    const L hi = FlipX ? widenLow(quad) : widenHigh(quad);
    const L across = add16(lo, fractionOf(sub16(hi, lo), ex)); // top row, then bottom row
    const L below = upperHalf(across);
    return add16(across, fractionOf(sub16(below, across), ey));
}

// The four texels at p (p[0], p[1] and the two below, mirrored as told),
// as bilinearOf takes them.
template <bool FlipY> FRIMBEL_TURN_INLINE Lanes quadAt(const uint32_t* p, int wordsPerRow) {
    const Lanes top = loadPair(p), bottom = loadPair(p + wordsPerRow);
    return FlipY ? interleave(bottom, top) : interleave(top, bottom);
}

// How a turned texel lands on the target: the blit the renderer picks for
// the draw's blend mode and modulation.
struct Blender {
    bool plain;
    ModulatedBlend modulated;

    Blender(const SoftRotatedDraw& d, bool targetHasAlpha)
        : plain(!d.add && (d.red & d.green & d.blue & d.alpha) == 255),
          modulated(d.red, d.green, d.blue, d.alpha, d.add, targetHasAlpha) {}

    // Texels of alpha 0 leave the target as it is in every case. Plain
    // tells the blend as known where the call is made.
    template <bool Plain> inline void put(uint32_t src, uint32_t& dst) const {
        if (Plain) {
            blendPlainPixel(src, dst);
            return;
        }
        dst = lowWord(modulated.four(word(src), word(dst)));
    }
    // Four (eight) texels onto as many pixels, each as put() would do it.
    template <bool Plain, class L> inline L four(L src, L dst) const {
        if (Plain) return blendPlain(src, dst);
        const L clear = equal32(shiftRight32<24>(src), repeat<L>(zero()));
        return bitOr(bitAnd(clear, dst), andNot(clear, modulated.four(src, dst)));
    }
};

// Where the smoothed samples of a row come from: the next position, as
// texel address and fractions.
template <bool FlipX, bool FlipY> struct SampleWalk {
    const uint32_t* pixels;
    int wordsPerRow, lastX, lastY;
    int sdx, sdy, icos, isin;

    // The texel address of the sample at sdx, sdy and its fractions; then
    // one step on.
    FRIMBEL_TURN_INLINE const uint32_t* next(int& ex, int& ey) {
        int dx = sdx >> 16, dy = sdy >> 16;
        ex = sdx & 0xffff;
        ey = sdy & 0xffff;
        sdx += icos;
        sdy += isin;
        if (FlipX) dx = lastX - dx;
        if (FlipY) dy = lastY - dy;
        return pixels + static_cast<size_t>(dy) * wordsPerRow + dx;
    }
    // The next smoothed sample, zero when its texels are all clear.
    FRIMBEL_TURN_INLINE Lanes smoothed() {
        int ex = 0, ey = 0;
        const Lanes quad = quadAt<FlipY>(next(ex, ey), wordsPerRow);
        if (allClear(quad)) return zero();
        return bilinearOf<FlipX>(quad, splat16(static_cast<uint16_t>(ex)),
                                 splat16(static_cast<uint16_t>(ey)));
    }
    // Samples K and K + 4 of the next eight, one a half (each in the low
    // four 16-bit lanes of its half); the walk does not move. The fractions
    // of all eight come in fx and fy, each in both 16-bit lanes of its pixel
    // (samples 0 to 3 in the low half, 4 to 7 in the high one).
    template <int K> FRIMBEL_TURN_INLINE Wide pairAt(Wide fx, Wide fy) const {
        SampleWalk a = *this, b = *this;
        a.sdx += K * icos, a.sdy += K * isin;
        b.sdx += (K + 4) * icos, b.sdy += (K + 4) * isin;
        int ex = 0, ey = 0;
        const uint32_t* p0 = a.next(ex, ey);
        const uint32_t* p1 = b.next(ex, ey);
        const Wide quad = wide(quadAt<FlipY>(p0, wordsPerRow), quadAt<FlipY>(p1, wordsPerRow));
        if (allClear(quad)) return repeat<Wide>(zero());
        return bilinearOf<FlipX>(quad, spread32<K>(fx), spread32<K>(fy));
    }
};

// One row of a turned draw (see TurnSpan). The sampling, the mirroring and
// the blend are known here, so the loop holds no test of them. A smoothed
// draw goes eight pixels at a time when EightAtOnce (eight samples, one
// blend), then four at a time, then one by one.
template <bool EightAtOnce, bool Smooth, bool FlipX, bool FlipY, bool Plain>
void turnRow(const SoftRotatedDraw& d, const Blender& blender, const TurnSpan& span, int icos,
             int isin) {
    SampleWalk<FlipX, FlipY> walk{d.pixels, d.pitch / 4, d.width - 1, d.height - 1,
                                  span.sdx, span.sdy, icos, isin};
    uint32_t* row = span.row;
    const int last = span.last;
    int x = span.first;
    if (Smooth && EightAtOnce && x + 7 <= last) {
        // The source positions of the next eight pixels, and their step.
        Wide posX = wide(words(walk.sdx, walk.sdx + icos, walk.sdx + 2 * icos, walk.sdx + 3 * icos),
                         words(walk.sdx + 4 * icos, walk.sdx + 5 * icos, walk.sdx + 6 * icos,
                               walk.sdx + 7 * icos));
        Wide posY = wide(words(walk.sdy, walk.sdy + isin, walk.sdy + 2 * isin, walk.sdy + 3 * isin),
                         words(walk.sdy + 4 * isin, walk.sdy + 5 * isin, walk.sdy + 6 * isin,
                               walk.sdy + 7 * isin));
        const Wide stepX = repeat<Wide>(splat32(8 * icos)), stepY = repeat<Wide>(splat32(8 * isin));
        const Wide low16 = repeat<Wide>(splat32(0xffff));
        for (; x + 7 <= last; x += 8) {
            Wide fx = bitAnd(posX, low16), fy = bitAnd(posY, low16);
            fx = bitOr(fx, shiftLeft32<16>(fx));
            fy = bitOr(fy, shiftLeft32<16>(fy));
            posX = add32(posX, stepX);
            posY = add32(posY, stepY);
            // Samples 0 and 4, 1 and 5...: packed, they come out in order.
            const Wide a = walk.template pairAt<0>(fx, fy), b = walk.template pairAt<1>(fx, fy),
                       c = walk.template pairAt<2>(fx, fy), e = walk.template pairAt<3>(fx, fy);
            walk.sdx += 8 * icos;
            walk.sdy += 8 * isin;
            const Wide src = pack(lowHalves(a, b), lowHalves(c, e));
            if (allClear(src)) continue;
            store8(row + x, blender.four<Plain>(src, load8(row + x)));
        }
    }
    if (Smooth) {
        for (; x + 3 <= last; x += 4) {
            const Lanes a = walk.smoothed(), b = walk.smoothed(), c = walk.smoothed(),
                        e = walk.smoothed();
            const Lanes src = pack(lowHalves(a, b), lowHalves(c, e));
            if (allClear(src)) continue;
            store4(row + x, blender.four<Plain>(src, load4(row + x)));
        }
    }
    for (; x <= last; ++x) {
        uint32_t texel;
        if (Smooth) {
            texel = lowWord(pack(walk.smoothed(), zero()));
        } else {
            int ex = 0, ey = 0;
            texel = *walk.next(ex, ey);
        }
        if ((texel >> 24) == 0) continue;
        blender.put<Plain>(texel, row[x]);
    }
}

using TurnRow = void (*)(const SoftRotatedDraw&, const Blender&, const TurnSpan&, int, int);

template <bool EightAtOnce, bool Smooth, bool FlipX> TurnRow pickTurnRow(bool flipY, bool plain) {
    if (flipY)
        return plain ? turnRow<EightAtOnce, Smooth, FlipX, true, true>
                     : turnRow<EightAtOnce, Smooth, FlipX, true, false>;
    return plain ? turnRow<EightAtOnce, Smooth, FlipX, false, true>
                 : turnRow<EightAtOnce, Smooth, FlipX, false, false>;
}

// Every span of one draw with the row drawer for its sampling, mirroring
// and blend.
template <bool EightAtOnce>
void turnSpans(const SoftRotatedDraw& d, bool targetHasAlpha, const TurnSpan* spans, int count,
               int icos, int isin) {
    const Blender blender(d, targetHasAlpha);
    TurnRow turn = nullptr;
    if (d.smooth)
        turn = d.flipX ? pickTurnRow<EightAtOnce, true, true>(d.flipY, blender.plain)
                       : pickTurnRow<EightAtOnce, true, false>(d.flipY, blender.plain);
    else
        turn = d.flipX ? pickTurnRow<false, false, true>(d.flipY, blender.plain)
                       : pickTurnRow<false, false, false>(d.flipY, blender.plain);
    for (int i = 0; i < count; ++i)
        if (spans[i].first <= spans[i].last) turn(d, blender, spans[i], icos, isin);
}

} // namespace turn
} // namespace FRIMBEL_LANES_FORM
} // namespace px
