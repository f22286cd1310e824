#include "platform/render2d.h"

#include "platform/core/gfx/draw_log.h"
#include "platform/core/gfx/draw_state.h"
#include "platform/core/gfx/image_obj.h"
#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/soft_blend.h"
#include "platform/core/gfx/soft_rotate.h"
#include "platform/core/gfx/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

SDL_BlendMode sdlBlendMode(int mode) {
    switch (mode) {
    case kBlendSolid:
        return SDL_BLENDMODE_NONE;
    case kBlendLight:
        return SDL_BLENDMODE_ADD;
    case kBlendShade:
        return SDL_BLENDMODE_MOD;
    default: // Alpha, and Mask through its twin texture
        return SDL_BLENDMODE_BLEND;
    }
}

// An Alpha draw of a fully opaque picture at full alpha, upright and not
// mirrored, covers what lies below: the same picture as a plain copy, which
// costs far less than blending each pixel.
SDL_BlendMode blendFor(const ImageObj& img, int mode, Uint8 alphaMod, const DrawState& st) {
    if (mode == kBlendAlpha && img.textureOpaque && alphaMod == 255 && st.rotation == 0.0f &&
        st.scaleX > 0.0f && st.scaleY > 0.0f)
        return SDL_BLENDMODE_NONE;
    return sdlBlendMode(mode);
}

// A filtered picture drawn upright at scale 1 with its corner on a whole
// pixel samples each texel at its centre, where bilinear filtering gives the
// texel itself: nearest sampling is the same picture for less work.
void chooseSampling(ImageObj& img, SDL_Texture* tex, const SDL_FRect& dst, const DrawState& st) {
    if (!img.filtered()) return;
    bool exact = st.rotation == 0.0f && st.scaleX == 1.0f && st.scaleY == 1.0f &&
                 dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
    if (exact == img.textureNearest) return;
    SDL_SetTextureScaleMode(tex, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    img.textureNearest = exact;
}

// A rotated or mirrored draw on a software renderer drawing straight into
// its output: drawn here in one pass, without the renderer's rotated copy
// of the picture. False when the renderer has to draw it.
bool drawTurnedDirectly(const ImageObj& img, SDL_Texture* tex, const SDL_FRect& dst,
                        const SDL_FPoint& center, int flip, bool smooth, const SDL_Rect& clip,
                        double degrees) {
    // Upright and unmirrored, the renderer does a plain copy.
    if (flip == SDL_FLIP_NONE && static_cast<int>(degrees / 360) == degrees / 360) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &blend);
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    SoftRotatedDraw d;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &d.width, &d.height) != 0) return false;
    d.destX = static_cast<int>(dst.x);
    d.destY = static_cast<int>(dst.y);
    d.destW = static_cast<int>(dst.w);
    d.destH = static_cast<int>(dst.h);
    d.degrees = degrees;
    d.centerX = center.x;
    d.centerY = center.y;
    d.flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    d.flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    d.smooth = smooth;
    d.add = blend == SDL_BLENDMODE_ADD;
    SDL_GetTextureColorMod(tex, &d.red, &d.green, &d.blue);
    SDL_GetTextureAlphaMod(tex, &d.alpha);
    if (tex == img.texture && img.textureVersion == img.version) {
        d.litX = img.litX;
        d.litY = img.litY;
        d.litW = img.litW;
        d.litH = img.litH;
        d.outline = &img.outline;
    }
    d.clipX = clip.x;
    d.clipY = clip.y;
    d.clipW = clip.w;
    d.clipH = clip.h;
    SDL_Surface* target = render_core_direct_surface();
    if (!softRotatedDrawCovers(d, target)) return false;
    void* pixels = nullptr;
    if (SDL_LockTexture(tex, nullptr, &pixels, &d.pitch) != 0) return false;
    d.pixels = static_cast<const uint32_t*>(pixels);
    softRotatedDraw(d, target);
    SDL_UnlockTexture(tex);
    return true;
}

// An alpha blend, an add or a plain copy (no tint, no fade) of the
// picture's part at scale 1 on a software renderer drawing straight into
// its output: done here, four texels at a time (a copy row by row). False
// when the renderer has to draw it.
bool drawUprightDirectly(SDL_Texture* tex, const SDL_Rect& part, int x, int y, const SDL_Rect& clip,
                         SDL_BlendMode blend) {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    // A tinted or faded copy is the renderer's.
    if (blend == SDL_BLENDMODE_NONE && (r & g & b & a) != 255) return false;
    SDL_Surface* target = render_core_direct_surface();
    if (!target || (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                    target->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    void* pixels = nullptr;
    SoftUprightBlend d;
    if (SDL_LockTexture(tex, nullptr, &pixels, &d.pitch) != 0) return false;
    d.pixels = static_cast<const uint32_t*>(pixels);
    d.srcX = part.x;
    d.srcY = part.y;
    d.w = part.w;
    d.h = part.h;
    d.dstX = x + part.x;
    d.dstY = y + part.y;
    d.clipX = clip.x;
    d.clipY = clip.y;
    d.clipW = clip.w;
    d.clipH = clip.h;
    d.red = r, d.green = g, d.blue = b, d.alpha = a;
    d.add = blend == SDL_BLENDMODE_ADD;
    if (blend == SDL_BLENDMODE_NONE)
        softCopyUpright(d, target);
    else
        softBlendUpright(d, target);
    SDL_UnlockTexture(tex);
    return true;
}

// An upright draw at scale 1 whose picture reaches past every edge of the
// back buffer, unclipped.
bool coversBackBuffer(const SDL_FRect& dst, const SDL_Rect& clip) {
    const float w = static_cast<float>(render_core_width());
    const float h = static_cast<float>(render_core_height());
    return clip.x == 0 && clip.y == 0 && clip.w == render_core_width() &&
           clip.h == render_core_height() && dst.x <= 0.0f && dst.y <= 0.0f && dst.x + dst.w >= w &&
           dst.y + dst.h >= h;
}

// The drawing alpha as it takes part in drawing: clamped to 0..1.
float drawingAlpha(const DrawState& st) {
    float a = st.alpha;
    return a > 0.0f ? std::min(a, 1.0f) : 0.0f; // NaN counts as 0
}

// Where a picture lands as the renderer takes it: its upright rectangle,
// the pivot inside it and the mirroring.
struct Placement {
    SDL_FRect dst;
    SDL_FPoint center;
    int flip;
};

Placement placementOf(const ImageObj& img, float x, float y, const DrawState& st,
                      const PictureAnchor& anchor) {
    // A mirrored axis flips the texture and measures the anchor from the
    // other edge, so the anchor still lands on (x, y).
    float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    float sx = std::fabs(st.scaleX), sy = std::fabs(st.scaleY);
    float ax = st.scaleX < 0 ? w - anchor.x : anchor.x;
    float ay = st.scaleY < 0 ? h - anchor.y : anchor.y;
    return {{x - sx * ax, y - sy * ay, sx * w, sy * h},
            {sx * ax, sy * ay},
            (st.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (st.scaleY < 0 ? SDL_FLIP_VERTICAL : 0)};
}

bool exactUpright(const SDL_FRect& dst, const DrawState& st) {
    return st.rotation == 0.0f && st.scaleX == 1.0f && st.scaleY == 1.0f &&
           dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
}

// Upright, unmirrored and at scale 1, wherever its corner lies (within
// reach of whole pixels).
bool uprightAtOwnSize(const SDL_FRect& dst, const DrawState& st) {
    constexpr float kFar = 1 << 30;
    return st.rotation == 0.0f && st.scaleX == 1.0f && st.scaleY == 1.0f && dst.x > -kFar &&
           dst.x < kFar && dst.y > -kFar && dst.y < kFar;
}

// Every pixel the draw may change, cut to the clip; false when none. Wide
// by a pixel or two, as the renderer rounds the rectangle and turns about
// the pivot.
bool reachOf(const Placement& p, const DrawState& st, const SDL_Rect& clip, SDL_Rect& box) {
    double left = p.dst.x, top = p.dst.y, right = p.dst.x + p.dst.w, bottom = p.dst.y + p.dst.h;
    if (st.rotation != 0.0f) {
        const double cx = p.dst.x + p.center.x, cy = p.dst.y + p.center.y;
        const double r = std::hypot(std::max<double>(p.center.x, p.dst.w - p.center.x),
                                    std::max<double>(p.center.y, p.dst.h - p.center.y));
        left = cx - r, right = cx + r, top = cy - r, bottom = cy + r;
    }
    constexpr double kMargin = 2.0;
    const double x0 = std::max<double>(std::floor(left - kMargin), clip.x);
    const double y0 = std::max<double>(std::floor(top - kMargin), clip.y);
    const double x1 = std::min<double>(std::ceil(right + kMargin), clip.x + clip.w);
    const double y1 = std::min<double>(std::ceil(bottom + kMargin), clip.y + clip.h);
    if (!(x0 < x1 && y0 < y1)) return false; // NaN too
    box = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
           static_cast<int>(y1 - y0)};
    return true;
}

// Draws one picture now with the given state, anchor and clip; also how the
// tile redraw replays a kept draw (a DrawNow).
void drawPictureNow(ImageObj& img, float x, float y, const DrawState& st, const SDL_Rect& clip,
                    const PictureAnchor& anchor) {
    SDL_Renderer* renderer = render_core_renderer();
    const int mode = st.blendMode;
    const bool mask = mode == kBlendMask;
    SDL_Texture* tex = imageTexture(img, renderer, mask);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, static_cast<Uint8>(st.red), static_cast<Uint8>(st.green),
                           static_cast<Uint8>(st.blue));
    const Uint8 alphaMod = mask ? 255 : static_cast<Uint8>(std::lround(drawingAlpha(st) * 255.0f));
    SDL_SetTextureAlphaMod(tex, alphaMod);
    SDL_SetTextureBlendMode(tex, mask ? sdlBlendMode(mode) : blendFor(img, mode, alphaMod, st));

    const Placement p = placementOf(img, x, y, st, anchor);
    const SDL_FRect& dst = p.dst;
    if (!mask) chooseSampling(img, tex, dst, st);
    const bool exact = exactUpright(dst, st);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &blend);
    if (render_core_clear_waits()) {
        if (exact && blend == SDL_BLENDMODE_NONE && coversBackBuffer(dst, clip))
            render_core_drop_clear(); // every pixel is replaced anyway
        else
            render_core_settle_clear();
    }
    const bool smooth = mask ? img.filtered() : !img.textureNearest;
    if (drawTurnedDirectly(img, tex, dst, p.center, p.flip, smooth, clip, st.rotation)) return;
    // Upright at scale 1 the renderer copies texel for pixel with the corner
    // cut toward zero, also where it lies between pixels (whatever the
    // sampling), and so does the draw here.
    const bool ownSize = uprightAtOwnSize(dst, st);
    const int cornerX = ownSize ? static_cast<int>(dst.x) : 0;
    const int cornerY = ownSize ? static_cast<int>(dst.y) : 0;
    if (ownSize && blend == SDL_BLENDMODE_NONE) {
        const SDL_Rect whole{0, 0, img.width(), img.height()};
        if (drawUprightDirectly(tex, whole, cornerX, cornerY, clip, blend)) return;
    }

    SDL_RenderSetClipRect(renderer, &clip);
    // The rectangle is the picture's own; its mask twin's texels are clear
    // wherever the picture's are.
    const bool litKnown = !mask || (img.texture && img.textureVersion == img.version);
    if (ownSize && litKnown && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD)) {
        // Clear texels change nothing there: only the rectangle around the
        // others is drawn, texel for pixel as in the whole picture.
        if (img.litW <= 0 || img.litH <= 0) return;
        const SDL_Rect src{img.litX, img.litY, img.litW, img.litH};
        if (drawUprightDirectly(tex, src, cornerX, cornerY, clip, blend)) return;
    }
    if (exact && litKnown && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD)) {
        const SDL_Rect src{img.litX, img.litY, img.litW, img.litH};
        const SDL_FRect part{dst.x + static_cast<float>(img.litX),
                             dst.y + static_cast<float>(img.litY), static_cast<float>(img.litW),
                             static_cast<float>(img.litH)};
        SDL_RenderCopyF(renderer, tex, &src, &part);
        return;
    }
    SDL_RenderCopyExF(renderer, tex, nullptr, &dst, st.rotation, &p.center,
                      static_cast<SDL_RendererFlip>(p.flip));
}

} // namespace

void clearBackBuffer() {
    render_core_request_clear();
}

void drawImageFrame(const Image& img, float x, float y, int frame) {
    draw_log_picture(img, x, y, frame);
    SDL_Renderer* renderer = render_core_renderer();
    if (!img || frame != 0 || !renderer || !render_core_rasterize()) return;
    const DrawState& st = gDrawState;
    if (st.scaleX == 0.0f || st.scaleY == 0.0f) return;
    const int mode = st.blendMode;
    if (drawingAlpha(st) == 0.0f && (mode == kBlendAlpha || mode == kBlendLight)) return;
    SDL_Rect clip;
    if (!effectiveClip(clip.x, clip.y, clip.w, clip.h)) return;
    const PictureAnchor anchor{img->anchorX, img->anchorY};
    TileRedraw& redraw = render_core_redraw();
    if (!redraw.keeping()) {
        drawPictureNow(*img, x, y, st, clip, anchor);
        return;
    }
    // Kept for the frame's settle. The texture is made (or brought up to
    // the picture's version) now, as a draw made now would.
    if (!imageTexture(*img, renderer, mode == kBlendMask)) return;
    const Placement p = placementOf(*img, x, y, st, anchor);
    SDL_Rect box;
    if (!reachOf(p, st, clip, box)) return;
    const bool opaqueCopy = mode == kBlendSolid || (mode == kBlendAlpha && img->textureOpaque &&
                                                    std::lround(drawingAlpha(st) * 255.0f) == 255);
    const bool coversAll = opaqueCopy && exactUpright(p.dst, st) && coversBackBuffer(p.dst, clip);
    // Drawn by the renderer scaled or turned, a draw is replayed whole: the
    // renderer's scaled upright blit samples from where the clip cuts it,
    // and its turned draws make their whole turned copy however little of
    // it a tile takes. Upright draws at scale 1 and the turns drawn here
    // directly are cut to the tiles.
    const bool upright = std::fmod(static_cast<double>(st.rotation), 360.0) == 0.0 && p.flip == 0;
    const bool ownSize = std::fabs(st.scaleX) == 1.0f && std::fabs(st.scaleY) == 1.0f;
    const bool turnedHere = ownSize && mode != kBlendSolid && mode != kBlendShade &&
                            std::fmod(static_cast<double>(st.rotation), 90.0) != 0.0;
    const bool clipShapesIt = upright ? !ownSize : !turnedHere;
    redraw.keepDraw(img, x, y, st, anchor, clip, box, coversAll, clipShapesIt, &drawPictureNow);
}

PixelBuffer grabBackBuffer(int x, int y, int w, int h) {
    return render_core_read_backbuffer(x, y, w, h);
}

void drawTextBuiltinFont(const Text&, float, float) {}
