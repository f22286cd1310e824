// Alpha blending of ARGB8888 texels onto a 32-bit surface as the software
// renderer's blits do it. Its plain per-pixel alpha blit (no colour or
// alpha modulation): a clear texel leaves the target, an opaque one
// replaces it, others mix in 16-bit lanes, each product shifted down by 8.
// With a tint, a fade or adding, every product is divided by 255 instead.
#pragma once

#include <emmintrin.h>

#include <cstdint>

struct SDL_Surface;

// One texel, its bytes widened to 16-bit lanes (blue, green, red, alpha
// low first), onto one target pixel; alpha is the texel's.
inline void blendPlainLanes(__m128i s, uint32_t alpha, uint32_t& dst) {
    const __m128i zero = _mm_setzero_si128();
    if (alpha == 0) return;
    if (alpha == 255) {
        dst = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(s, zero)));
        return;
    }
    const __m128i t = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst)), zero);
    const short a16 = static_cast<short>(alpha), inv16 = static_cast<short>(alpha ^ 0xff);
    // The texel's own alpha lane is taken at 255.
    const __m128i sa = _mm_set_epi16(0, 0, 0, 0, 255, a16, a16, a16);
    const __m128i ta = _mm_set1_epi16(inv16);
    const __m128i sum = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sa), 8),
                                      _mm_srli_epi16(_mm_mullo_epi16(t, ta), 8));
    dst = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
}

// One texel onto one target pixel.
inline void blendPlainPixel(uint32_t src, uint32_t& dst) {
    const uint32_t alpha = src >> 24;
    if (alpha == 0) return;
    const __m128i s =
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(src)), _mm_setzero_si128());
    blendPlainLanes(s, alpha, dst);
}

// x / 255 for every x up to 255 * 255, in each 16-bit lane.
inline __m128i div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

// Four texels onto four target pixels with a tint, a fade or adding, as the
// renderer's modulating blit: the texel's lanes times the tint and fade over
// 255, its colours times its alpha over 255, then the target times what
// the alpha leaves over 255 added (or the colours added, saturating). A
// target without alpha gets 0 in its unused top byte.
struct ModulatedBlend {
    __m128i tint;      // the tint and fade per lane, two texels
    bool add, keepTop; // keepTop: the target has an alpha byte

    ModulatedBlend(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, bool adds,
                   bool targetHasAlpha)
        : tint(_mm_set_epi16(alpha, red, green, blue, alpha, red, green, blue)), add(adds),
          keepTop(targetHasAlpha) {}

    inline __m128i four(__m128i src, __m128i dst) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        const __m128i low = _mm_set1_epi16(0xff);
        auto half = [&](__m128i s, __m128i t) {
            s = div255(_mm_mullo_epi16(s, tint));
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
            // The colours times alpha; the alpha lane stays.
            s = div255(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLane)));
            if (add) return _mm_andnot_si128(alphaLane, s); // the target's alpha stays
            return _mm_add_epi16(s, div255(_mm_mullo_epi16(t, _mm_xor_si128(a, low))));
        };
        const __m128i lowDst = _mm_unpacklo_epi8(dst, zero), highDst = _mm_unpackhi_epi8(dst, zero);
        __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(src, zero), lowDst),
                                       half(_mm_unpackhi_epi8(src, zero), highDst));
        if (add) out = _mm_adds_epu8(out, dst);
        return keepTop ? out : _mm_and_si128(out, _mm_set1_epi32(0x00ffffff));
    }
};

// An upright draw at scale 1: the part (srcX, srcY, w, h) of the picture
// with its corner at (dstX, dstY), cut to the clip (inside the target).
struct SoftUprightBlend {
    const uint32_t* pixels = nullptr;
    int pitch = 0; // bytes
    int srcX = 0, srcY = 0, w = 0, h = 0;
    int dstX = 0, dstY = 0;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    // The tint and fade, and whether the texels are added rather than
    // blended: drawn as the renderer's modulating blit does it (each
    // product divided by 255, the colours taken times their alpha).
    uint8_t red = 255, green = 255, blue = 255, alpha = 255;
    bool add = false;
};
void softBlendUpright(const SoftUprightBlend& draw, SDL_Surface* target);
// The same draw with no blending at all (an opaque picture or a Solid
// draw, no tint, no fade): each row copied as it is onto an ARGB8888
// target; onto an XRGB8888 one the unused top byte comes out 0, as the
// renderer's own copy between the two formats leaves it.
void softCopyUpright(const SoftUprightBlend& draw, SDL_Surface* target);
