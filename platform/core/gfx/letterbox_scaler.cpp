#include "platform/core/gfx/letterbox_scaler.h"

// Chooses the scaler's form as every pixel routine's: SSE2 where the lanes
// are SSE2 (FRIMBEL_SSE2_PIXELS), the plain form under FRIMBEL_PLAIN_PIXELS
// or without SSE2. Both give the same bytes.
#include "platform/core/gfx/pixel_lanes.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kWeightBits = 7;
constexpr uint32_t kWeightOne = 1u << kWeightBits;

#if !defined(FRIMBEL_SSE2_PIXELS)
// One channel (0..255, at bit `shift`) of four source pixels weighted: a, b
// the upper row's, c, d the lower row's.
inline uint32_t channel(uint32_t a, uint32_t b, uint32_t c, uint32_t d, int shift, uint32_t wx,
                        uint32_t wy) {
    // Down each column first, then across, with one shift at the end.
    const uint32_t left = ((a >> shift) & 0xff) * (kWeightOne - wy) + ((c >> shift) & 0xff) * wy;
    const uint32_t right = ((b >> shift) & 0xff) * (kWeightOne - wy) + ((d >> shift) & 0xff) * wy;
    return ((left * (kWeightOne - wx) + right * wx) >> (2 * kWeightBits)) << shift;
}
#endif

// The four channels of an output pixel at once: `upper` and `lower` point at
// the left one of two neighbouring source pixels in each row.
inline uint32_t pixel(const uint32_t* upper, const uint32_t* lower, uint32_t wx, uint32_t wy) {
#if defined(FRIMBEL_SSE2_PIXELS)
    // Down both columns in 16-bit lanes (at most 255 * 128), then across
    // with the two columns' lanes side by side in 32-bit sums.
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper)), zero);
    const __m128i bottom =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower)), zero);
    const __m128i down =
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(kWeightOne - wy))),
                      _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(wy))));
    const __m128i across = _mm_set1_epi32(static_cast<int>(wx << 16 | (kWeightOne - wx)));
    __m128i sum = _mm_madd_epi16(_mm_unpacklo_epi16(down, _mm_srli_si128(down, 8)), across);
    sum = _mm_srli_epi32(sum, 2 * kWeightBits);
    sum = _mm_packs_epi32(sum, sum);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
    const uint32_t a = upper[0], b = upper[1], c = lower[0], d = lower[1];
    return channel(a, b, c, d, 0, wx, wy) | channel(a, b, c, d, 8, wx, wy) |
           channel(a, b, c, d, 16, wx, wy) | channel(a, b, c, d, 24, wx, wy);
#endif
}

} // namespace

std::vector<LetterboxScaler::Tap> LetterboxScaler::taps(int srcCount, int outCount) {
    // Source positions in 16.16 fixed point: the step truncated, the first
    // output pixel's centre mapped with rounding, less half a pixel.
    const int64_t step = (int64_t{srcCount} << 16) / outCount;
    const int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<Tap> out(static_cast<size_t>(outCount));
    for (int i = 0; i < outCount; ++i) {
        const int64_t at = start + step * i;
        Tap& t = out[static_cast<size_t>(i)];
        // Before the first pixel's centre, the first pixel; past the last
        // one's, the last (both weighed wholly, beside their neighbours).
        if (at < 0) {
            t = {0, std::min(1, srcCount - 1), 0};
            continue;
        }
        const int index = static_cast<int>(at >> 16);
        if (index > srcCount - 2) {
            t = {std::max(srcCount - 2, 0), srcCount - 1, kWeightOne};
            continue;
        }
        t = {index, index + 1, static_cast<uint32_t>(at >> (16 - kWeightBits)) & (kWeightOne - 1)};
    }
    return out;
}

void LetterboxScaler::setSizes(int srcW, int srcH, int outW, int outH) {
    if (srcW == srcW_ && srcH == srcH_ && outW == outWidth() && outH == outHeight()) return;
    srcW_ = srcW;
    srcH_ = srcH;
    cols_ = taps(srcW, outW);
    rows_ = taps(srcH, outH);
}

bool LetterboxScaler::span(const std::vector<Tap>& taps, int from, int to, int& first, int& last) {
    // Taps move forward with the output: the ones reaching [from, to] are a run.
    first = -1;
    for (size_t i = 0; i < taps.size(); ++i) {
        const Tap& t = taps[i];
        if (t.second < from || t.first > to) {
            if (first >= 0) break;
            continue;
        }
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
    }
    return first >= 0;
}

ScaleRect LetterboxScaler::reach(const ScaleRect& src) const {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (src.w <= 0 || src.h <= 0 || !span(cols_, src.x, src.x + src.w - 1, x0, x1) ||
        !span(rows_, src.y, src.y + src.h - 1, y0, y1))
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void LetterboxScaler::scale(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch,
                            const ScaleRect& out, bool outAlpha) const {
    const auto rowOf = [](const uint32_t* base, int pitch, int row) {
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(base) +
                                                 static_cast<ptrdiff_t>(row) * pitch);
    };
    const auto outRow = [dst, dstPitch](int row) {
        return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) +
                                           static_cast<ptrdiff_t>(row) * dstPitch);
    };
    const uint32_t keep = outAlpha ? 0xffffffffu : 0x00ffffffu;
    const int right = std::min(out.x + out.w, outWidth());
    const int bottom = std::min(out.y + out.h, outHeight());
    for (int y = std::max(out.y, 0); y < bottom; ++y) {
        const Tap& ty = rows_[static_cast<size_t>(y)];
        const uint32_t* upper = rowOf(src, srcPitch, ty.first);
        const uint32_t* lower = rowOf(src, srcPitch, ty.second);
        uint32_t* to = outRow(y);
        for (int x = std::max(out.x, 0); x < right; ++x) {
            const Tap& tx = cols_[static_cast<size_t>(x)];
            to[x] = pixel(upper + tx.first, lower + tx.first, tx.weight, ty.weight) & keep;
        }
    }
}
