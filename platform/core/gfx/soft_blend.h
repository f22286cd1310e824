// Alpha blending of ARGB8888 texels onto a 32-bit surface as the software
// renderer's blits do it. Its plain per-pixel alpha blit (no colour or
// alpha modulation): a clear texel leaves the target, an opaque one
// replaces it, others mix in 16-bit lanes, each product shifted down by 8.
// With a tint, a fade or adding, every product is divided by 255 instead.
#pragma once

#include "platform/core/gfx/pixel_lanes.h"

#include <cstdint>

struct SDL_Surface;

namespace px {
inline namespace FRIMBEL_LANES_FORM {

// Four texels (one a lane; eight on Wide lanes) onto four target pixels as
// the plain alpha blit: a clear texel leaves its pixel, an opaque one
// replaces it, the others mix each channel as (s * a >> 8) + (t * (255 - a)
// >> 8), alpha taken as s + (t * (255 - a) >> 8). Lanes of alpha 0 change
// nothing, so one pixel goes through it as well as four.
template <class L> inline L blendPlain(L src, L dst) {
    const L alphaLane = repeat<L>(set16(0, 0, 0, 255, 0, 0, 0, 255));
    const L low = repeat<L>(splat16(0xff));
    auto half = [&](L s, L t) {
        L a = spreadLane3(s);
        const L inv = bitXor(a, low);
        a = bitOr(a, alphaLane);
        return add16(shiftRight16<8>(mulLow16(s, a)), shiftRight16<8>(mulLow16(t, inv)));
    };
    const L mixed = pack(half(widenLow(src), widenLow(dst)), half(widenHigh(src), widenHigh(dst)));
    const L alpha = shiftRight32<24>(src);
    const L clear = equal32(alpha, repeat<L>(zero()));
    const L opaque = equal32(alpha, repeat<L>(splat32(255)));
    const L out = bitOr(bitAnd(opaque, src), andNot(opaque, mixed));
    return bitOr(bitAnd(clear, dst), andNot(clear, out));
}

// One texel onto one target pixel.
inline void blendPlainPixel(uint32_t src, uint32_t& dst) {
    if ((src >> 24) == 0) return;
    dst = lowWord(blendPlain(word(src), word(dst)));
}

// x / 255 for every x up to 255 * 255, in each 16-bit lane.
template <class L> inline L div255(L x) {
    return shiftRight16<8>(add16(add16(x, repeat<L>(splat16(1))), shiftRight16<8>(x)));
}

// Four texels onto four target pixels (eight on Wide lanes) with a tint, a
// fade or adding, as the renderer's modulating blit: the texel's lanes
// times the tint and fade over 255, its colours times its alpha over 255,
// then the target times what the alpha leaves over 255 added (or the
// colours added, saturating). A target without alpha gets 0 in its unused
// top byte.
struct ModulatedBlend {
    Lanes tint;        // the tint and fade per lane, two texels
    bool add, keepTop; // keepTop: the target has an alpha byte

    ModulatedBlend(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, bool adds,
                   bool targetHasAlpha)
        : tint(set16(blue, green, red, alpha, blue, green, red, alpha)), add(adds),
          keepTop(targetHasAlpha) {}

    template <class L> inline L four(L src, L dst) const {
        const L alphaLane = repeat<L>(set16(0, 0, 0, 255, 0, 0, 0, 255));
        const L low = repeat<L>(splat16(0xff));
        const L by = repeat<L>(tint);
        auto half = [&](L s, L t) {
            s = div255(mulLow16(s, by));
            const L a = spreadLane3(s);
            // The colours times alpha; the alpha lane stays.
            s = div255(mulLow16(s, bitOr(a, alphaLane)));
            if (add) return andNot(alphaLane, s); // the target's alpha stays
            return add16(s, div255(mulLow16(t, bitXor(a, low))));
        };
        L out = pack(half(widenLow(src), widenLow(dst)), half(widenHigh(src), widenHigh(dst)));
        if (add) out = addSaturated8(out, dst);
        return keepTop ? out : bitAnd(out, repeat<L>(splat32(0x00ffffff)));
    }
};

} // namespace FRIMBEL_LANES_FORM
} // namespace px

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
