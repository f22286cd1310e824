/*
 * Reads the back buffer for screenshots in whatever 32-bit layout is cheapest: its own byte order
 * when that is B, G, R, X in memory, RGBA otherwise, with shotPixelsToOpaqueRgba turning either
 * into opaque RGBA later, away from the frame.
 */
#include "platform/core/gfx/shot_grab.h"

#include "platform/core/gfx/render_core.h"

#include <SDL.h>

#include <utility>

namespace {

// The pixel format the back buffer is drawn in: the output surface's when
// drawing goes straight into it, the back-buffer texture's otherwise; 0 when
// neither is known.
uint32_t backBufferFormat() {
    if (render_core_drawing_to_output()) {
        SDL_Surface* surface = render_core_direct_surface();
        // Null when the output surface is not of the back buffer's size; the format 0 then takes
        // the RGBA path.
        return surface ? surface->format->format : 0;
    }
    uint32_t format = 0;
    SDL_Texture* target = render_core_backbuffer();
    if (!target || SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr) != 0) return 0;
    return format;
}

} // namespace

void copyBackBufferInto(PixelBufferObj& into, int x, int y) {
    render_core_read_pixels(into, x, y, SDL_PIXELFORMAT_RGBA32);
}

ShotLayout copyBackBufferRaw(PixelBufferObj& into, int x, int y) {
    const uint32_t format = backBufferFormat();
    const bool bgrx = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    // On little-endian machines these 32-bit formats store B, G, R and X bytes in that order, so
    // no conversion is needed.
    if (bgrx && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        render_core_read_pixels(into, x, y, format);
        return ShotLayout::Bgrx;
    }
    render_core_read_pixels(into, x, y, SDL_PIXELFORMAT_RGBA32);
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
