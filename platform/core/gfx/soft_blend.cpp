/*
 * Carries out the upright scale-1 draws declared in soft_blend.h. Both entry points first cut the
 * draw to its clip with UprightSpan and then walk each target row of the span. Rows are done four
 * pixels a step on the lanes, and any leftover pixels are handled apart. softBlendUpright sends
 * tinted, faded or additive draws to blendModulated and mixes plain ones itself.
 */
#include "platform/core/gfx/soft_blend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// The part of an upright draw that lands inside its clip, row by row.
struct UprightSpan {
    // Half-open bounds in target pixels: right and bottom are one past the last pixel drawn.
    int left, top, right, bottom;

    explicit UprightSpan(const SoftUprightBlend& d)
        : left(std::max(d.dstX, d.clipX)), top(std::max(d.dstY, d.clipY)),
          right(std::min(d.dstX + d.w, d.clipX + d.clipW)),
          bottom(std::min(d.dstY + d.h, d.clipY + d.clipH)) {}
    // Example: dstX 10 with w 5, clipped to clipX 0 and clipW 12, gives left 10 and right 12, so
    // two pixels per row.
    bool empty() const { return left >= right || top >= bottom; }
    // The first texel and the first target pixel of the target's row y.
    const uint32_t* from(const SoftUprightBlend& d, int y) const {
        // Clipping shifts the source by as much as the target start moved. Example: dstX 10, clipX
        // 12 and srcX 3 give a first texel at column 5.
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
    // Only an ARGB8888 target keeps the texel's top byte, so its rows are copied whole. Any other
    // target gets that byte masked to 0.
    const bool keepTop = target->format->format == SDL_PIXELFORMAT_ARGB8888;
    const px::Lanes rgb = px::splat32(0x00ffffff);
    for (int y = span.top; y < span.bottom; ++y) {
        const uint32_t* from = span.from(d, y);
        uint32_t* to = span.to(target, y);
        if (keepTop) {
            std::memcpy(to, from, static_cast<size_t>(n) * 4);
            continue;
        }
        int x = 0;
        for (; x + 4 <= n; x += 4)
            px::store4(to + x, px::bitAnd(px::load4(from + x), rgb));
        for (; x < n; ++x)
            to[x] = from[x] & 0x00ffffffu;
    }
}

namespace {

void blendModulated(const SoftUprightBlend& d, const UprightSpan& span, SDL_Surface* target) {
    const px::ModulatedBlend blend(d.red, d.green, d.blue, d.alpha, d.add, target->format->Amask != 0);
    const int n = span.right - span.left;
    for (int y = span.top; y < span.bottom; ++y) {
        const uint32_t* from = span.from(d, y);
        uint32_t* to = span.to(target, y);
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            const px::Lanes src = px::load4(from + x);
            // Clear texels leave the target's colours and alpha as they are.
            if (px::allClear(src)) continue;
            px::store4(to + x, blend.four(src, px::load4(to + x)));
        }
        if (x == n) continue;
        // The leftover one to three pixels go through the four-lane blend by way of zero-padded
        // copies. Only n - x words are written back, so the padding lanes never reach the target.
        uint32_t srcTail[4] = {0, 0, 0, 0}, dstTail[4] = {0, 0, 0, 0};
        std::memcpy(srcTail, from + x, static_cast<size_t>(n - x) * 4);
        std::memcpy(dstTail, to + x, static_cast<size_t>(n - x) * 4);
        px::store4(dstTail, blend.four(px::load4(srcTail), px::load4(dstTail)));
        std::memcpy(to + x, dstTail, static_cast<size_t>(n - x) * 4);
    }
}

} // namespace

void softBlendUpright(const SoftUprightBlend& d, SDL_Surface* target) {
    const UprightSpan span(d);
    if (span.empty()) return;
    // The AND of the four bytes equals 255 only when every one of them is 255.
    if (d.add || (d.red & d.green & d.blue & d.alpha) != 255) {
        blendModulated(d, span, target);
        return;
    }
    const int n = span.right - span.left;
    const px::Lanes opaque = px::splat32(255);
    for (int y = span.top; y < span.bottom; ++y) {
        const uint32_t* from = span.from(d, y);
        uint32_t* to = span.to(target, y);
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            const px::Lanes src = px::load4(from + x);
            const px::Lanes alpha = px::shiftRight32<24>(src);
            if (px::allClear(src)) continue; // four clear texels
            // Every byte of the compare is set only when all four texels have alpha 255, so they
            // replace the target as they are.
            if (px::byteMask(px::equal32(alpha, opaque)) == 0xffff) {
                px::store4(to + x, src);
                continue;
            }
            px::store4(to + x, px::blendPlain(src, px::load4(to + x)));
        }
        // blendPlainPixel returns early for a clear texel, so those pixels stay untouched.
        for (; x < n; ++x)
            px::blendPlainPixel(from[x], to[x]);
    }
}
