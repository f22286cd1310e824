#include "platform/core/gfx/shot_grab.h"

#include "platform/core/gfx/render_core.h"

#include <SDL.h>

#include <algorithm>

namespace {

// The pixel format the back buffer is drawn in: the output surface's when
// drawing goes straight into it, the back-buffer texture's otherwise; 0 when
// neither is known.
uint32_t backBufferFormat() {
    if (render_core_drawing_to_output()) {
        SDL_Surface* surface = render_core_direct_surface();
        return surface ? surface->format->format : 0;
    }
    uint32_t format = 0;
    SDL_Texture* target = render_core_backbuffer();
    if (!target || SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr) != 0) return 0;
    return format;
}

// Reads the part of the back buffer `into` covers in `format`; the rest of
// `into` is zero.
void readBackBuffer(PixelBufferObj& into, int x, int y, uint32_t format) {
    render_core_settle_clear();
    SDL_Renderer* renderer = render_core_renderer();
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right =
        static_cast<int>(std::min<int64_t>(int64_t{x} + into.width, render_core_width()));
    const int bottom =
        static_cast<int>(std::min<int64_t>(int64_t{y} + into.height, render_core_height()));
    const bool inside = left < right && top < bottom;
    // A reused buffer holds an older picture where this one does not reach.
    if (!renderer || !inside || right - left < into.width || bottom - top < into.height)
        std::fill(into.storage.begin(), into.storage.end(), 0);
    if (!renderer || !inside) return;
    const SDL_Rect rect{left, top, right - left, bottom - top};
    uint8_t* at = into.pixels + static_cast<size_t>(top - y) * into.pitch + (left - x) * 4;
    SDL_RenderReadPixels(renderer, &rect, format, at, into.pitch);
}

} // namespace

void copyBackBufferInto(PixelBufferObj& into, int x, int y) {
    readBackBuffer(into, x, y, SDL_PIXELFORMAT_RGBA32);
}

ShotLayout copyBackBufferRaw(PixelBufferObj& into, int x, int y) {
    const uint32_t format = backBufferFormat();
    const bool bgrx = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    if (bgrx && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        readBackBuffer(into, x, y, format);
        return ShotLayout::Bgrx;
    }
    readBackBuffer(into, x, y, SDL_PIXELFORMAT_RGBA32);
    return ShotLayout::Rgba;
}

void shotPixelsToOpaqueRgba(PixelBufferObj& buf, ShotLayout layout) {
    for (int row = 0; row < buf.height; ++row) {
        uint8_t* p = buf.pixels + static_cast<size_t>(row) * buf.pitch;
        for (int i = 0; i < buf.width; ++i, p += 4) {
            if (layout == ShotLayout::Bgrx) std::swap(p[0], p[2]);
            p[3] = 255;
        }
    }
}
