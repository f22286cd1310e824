#include "platform/core/gfx/soft_blend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// Four texels onto four target pixels, the same as blendPlainPixel on each.
inline __m128i blendFour(__m128i src, __m128i dst) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i low = _mm_set1_epi16(0xff);
    auto half = [&](__m128i s, __m128i t) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        const __m128i inv = _mm_xor_si128(a, low);
        a = _mm_or_si128(a, alphaLane);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(t, inv), 8));
    };
    const __m128i mixed =
        _mm_packus_epi16(half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero)),
                         half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero)));
    const __m128i alpha = _mm_srli_epi32(src, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    __m128i out = _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, mixed));
    return _mm_or_si128(_mm_and_si128(clear, dst), _mm_andnot_si128(clear, out));
}

// The part of an upright draw that lands inside its clip, row by row.
struct UprightSpan {
    int left, top, right, bottom;

    explicit UprightSpan(const SoftUprightBlend& d)
        : left(std::max(d.dstX, d.clipX)), top(std::max(d.dstY, d.clipY)),
          right(std::min(d.dstX + d.w, d.clipX + d.clipW)),
          bottom(std::min(d.dstY + d.h, d.clipY + d.clipH)) {}
    bool empty() const { return left >= right || top >= bottom; }
    // The first texel and the first target pixel of the target's row y.
    const uint32_t* from(const SoftUprightBlend& d, int y) const {
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(d.pixels) +
                                                 static_cast<size_t>(d.srcY + y - d.dstY) *
                                                     d.pitch) +
               (d.srcX + left - d.dstX);
    }
    uint32_t* to(SDL_Surface* target, int y) const {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                           static_cast<size_t>(y) * target->pitch) +
               left;
    }
};

} // namespace

void softCopyUpright(const SoftUprightBlend& d, SDL_Surface* target) {
    const UprightSpan span(d);
    if (span.empty()) return;
    const int n = span.right - span.left;
    const bool keepTop = target->format->format == SDL_PIXELFORMAT_ARGB8888;
    const __m128i rgb = _mm_set1_epi32(0x00ffffff);
    for (int y = span.top; y < span.bottom; ++y) {
        const uint32_t* from = span.from(d, y);
        uint32_t* to = span.to(target, y);
        if (keepTop) {
            std::memcpy(to, from, static_cast<size_t>(n) * 4);
            continue;
        }
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_and_si128(src, rgb));
        }
        for (; x < n; ++x)
            to[x] = from[x] & 0x00ffffffu;
    }
}

namespace {

void blendModulated(const SoftUprightBlend& d, const UprightSpan& span, SDL_Surface* target) {
    const ModulatedBlend blend(d.red, d.green, d.blue, d.alpha, d.add, target->format->Amask != 0);
    const int n = span.right - span.left;
    const __m128i zero = _mm_setzero_si128();
    for (int y = span.top; y < span.bottom; ++y) {
        const uint32_t* from = span.from(d, y);
        uint32_t* to = span.to(target, y);
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            // Clear texels leave the target's colours and alpha as they are.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), zero)) == 0xffff)
                continue;
            __m128i* at = reinterpret_cast<__m128i*>(to + x);
            _mm_storeu_si128(at, blend.four(src, _mm_loadu_si128(at)));
        }
        if (x == n) continue;
        uint32_t srcTail[4] = {0, 0, 0, 0}, dstTail[4] = {0, 0, 0, 0};
        std::memcpy(srcTail, from + x, static_cast<size_t>(n - x) * 4);
        std::memcpy(dstTail, to + x, static_cast<size_t>(n - x) * 4);
        const __m128i out = blend.four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(srcTail)),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(dstTail)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dstTail), out);
        std::memcpy(to + x, dstTail, static_cast<size_t>(n - x) * 4);
    }
}

} // namespace

void softBlendUpright(const SoftUprightBlend& d, SDL_Surface* target) {
    const UprightSpan span(d);
    if (span.empty()) return;
    if (d.add || (d.red & d.green & d.blue & d.alpha) != 255) {
        blendModulated(d, span, target);
        return;
    }
    const int n = span.right - span.left;
    const __m128i zero = _mm_setzero_si128();
    for (int y = span.top; y < span.bottom; ++y) {
        const uint32_t* from = span.from(d, y);
        uint32_t* to = span.to(target, y);
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            const __m128i alpha = _mm_srli_epi32(src, 24);
            const int clearMask = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
            if (clearMask == 0xffff) continue; // four clear texels
            __m128i* at = reinterpret_cast<__m128i*>(to + x);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
                _mm_storeu_si128(at, src);
                continue;
            }
            _mm_storeu_si128(at, blendFour(src, _mm_loadu_si128(at)));
        }
        for (; x < n; ++x)
            blendPlainPixel(from[x], to[x]);
    }
}
