// The full-screen scaler's row loop, written once against the pixel lanes:
// each unit that includes this builds it with its own lanes (the plain ones
// or SSE2) into the lanes' own namespace.
//
// An output row takes two source rows. Their source pixels are first
// weighed down each column (once a source pixel, not once an output pixel
// as before), into 16-bit sums kept in `down`; then each output pixel weighs
// its two neighbouring column sums across, four output pixels a step, with
// the one rounding shift at the end: the renderer's arithmetic, bit for bit.
#pragma once

#include "platform/core/gfx/letterbox_kernel.h"
#include "platform/core/gfx/pixel_lanes.h"

#include <cstdint>

namespace px {
inline namespace FRIMBEL_LANES_FORM {
namespace letterbox {

// Output pixel `x`'s four channels as 32-bit sums, `down` holding two
// 16-bit sums a word from source column `c0` on.
inline Lanes acrossOf(const LetterboxRow& r, const uint32_t* down, int c0, int x) {
    const Lanes pair = load4(down + 2 * (r.firstColumn[x] - c0));
    return shiftRight32<2 * kLetterboxWeightBits>(
        mulAddPairs16(interleave16(pair, upperHalf(pair)), splat32(r.acrossWeights[x])));
}

inline void scaleRow(const LetterboxRow& r, uint32_t* down) {
    const int c0 = r.firstColumn[r.from], c1 = r.firstColumn[r.to - 1] + 1;
    const Lanes upWeight = splat16(static_cast<uint16_t>(kLetterboxWeightOne - r.downWeight));
    const Lanes lowWeight = splat16(static_cast<uint16_t>(r.downWeight));
    const auto weighDown = [&](Lanes top, Lanes bottom) {
        return add16(mulLow16(top, upWeight), mulLow16(bottom, lowWeight));
    };
    int c = c0;
    for (; c + 3 <= c1; c += 4) {
        const Lanes top = load4(r.upper + c), bottom = load4(r.lower + c);
        store4(down + 2 * (c - c0), weighDown(widenLow(top), widenLow(bottom)));
        store4(down + 2 * (c - c0) + 4, weighDown(widenHigh(top), widenHigh(bottom)));
    }
    // The last few alone; each also writes a zero pixel past itself, which
    // the next overwrites (`down` has room for one more).
    for (; c <= c1; ++c)
        store4(down + 2 * (c - c0), weighDown(widenLow(word(r.upper[c])), widenLow(word(r.lower[c]))));

    const Lanes keep = splat32(r.keep);
    int x = r.from;
    for (; x + 4 <= r.to; x += 4) {
        const Lanes first = pack32(acrossOf(r, down, c0, x), acrossOf(r, down, c0, x + 1));
        const Lanes second = pack32(acrossOf(r, down, c0, x + 2), acrossOf(r, down, c0, x + 3));
        store4(r.out + x, bitAnd(pack(first, second), keep));
    }
    for (; x < r.to; ++x) {
        const Lanes one = pack32(acrossOf(r, down, c0, x), zero());
        r.out[x] = lowWord(pack(one, zero())) & r.keep;
    }
}

} // namespace letterbox
} // namespace FRIMBEL_LANES_FORM
} // namespace px
