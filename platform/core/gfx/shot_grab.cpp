#include "platform/core/gfx/shot_grab.h"

#include "platform/core/gfx/render_core.h"

#include <SDL.h>

#include <algorithm>

void copyBackBufferInto(PixelBufferObj& into, int x, int y) {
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
    SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, at, into.pitch);
}
