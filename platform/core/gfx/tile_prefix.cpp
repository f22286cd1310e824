/*
 * Keeps one output-sized buffer of 32-bit pixels and one digest per tile. keep copies a tile's
 * rectangle from a surface into the buffer and records its digest; restore copies a run of tiles
 * back. resize and useLayoutOf zero the digests when size or pixel format changes, and a zero
 * digest marks a tile with nothing kept. keep and restore read surface pixels unchecked, so they
 * rely on a surface that passed fits.
 */
#include "platform/core/gfx/tile_prefix.h"

#include <algorithm>
#include <cstring>

void TilePrefixes::resize(int width, int height, int tile) {
    if (width == width_ && height == height_ && tile == tile_) return;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    tile_ = std::max(tile, 1);
    // Ceiling division: width 100 with tile 32 gives 4 columns, the last one 4 pixels wide.
    columns_ = (width_ + tile_ - 1) / tile_;
    const int rows = (height_ + tile_ - 1) / tile_;
    // The buffer is remade at the new size on the next keep.
    pixels_.reset();
    digests_.assign(static_cast<size_t>(columns_) * rows, 0);
}

void TilePrefixes::forget() {
    std::fill(digests_.begin(), digests_.end(), 0);
}

bool TilePrefixes::fits(const SDL_Surface* surface) const {
    return surface && surface->pixels && surface->w == width_ && surface->h == height_ &&
           surface->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface) && !digests_.empty();
}

void TilePrefixes::useLayoutOf(const SDL_Surface* surface) {
    // A different format would leave the kept words in another layout, so the prefixes go.
    if (surface->format->format == format_) return;
    forget();
    format_ = surface->format->format;
}

SDL_Rect TilePrefixes::rectOf(size_t tile) const {
    const int x = static_cast<int>(tile % columns_) * tile_;
    const int y = static_cast<int>(tile / columns_) * tile_;
    // Edge tiles are cut short: with width 100 and tile 32, tile 3 at x 96 gets width min(32, 4) =
    // 4.
    return {x, y, std::min(tile_, width_ - x), std::min(tile_, height_ - y)};
}

void TilePrefixes::keep(const SDL_Surface* surface, size_t tile, uint64_t digest) {
    // Made on the first keep and left unset: only tiles kept are ever read.
    if (!pixels_) pixels_.reset(new uint32_t[static_cast<size_t>(width_) * height_]);
    const SDL_Rect r = rectOf(tile);
    const auto* from = static_cast<const uint8_t*>(surface->pixels);
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(y) * width_ + r.x],
                    from + static_cast<size_t>(y) * surface->pitch + static_cast<size_t>(r.x) * 4,
                    static_cast<size_t>(r.w) * 4);
    digests_[tile] = digest;
}

void TilePrefixes::restore(SDL_Surface* surface, size_t first, size_t count) const {
    const SDL_Rect left = rectOf(first), right = rectOf(first + count - 1);
    // The rectangle runs from the first tile's left edge to the last tile's right edge and takes
    // the first tile's height, so every tile must lie in one grid row.
    const SDL_Rect r{left.x, left.y, right.x + right.w - left.x, left.h};
    auto* to = static_cast<uint8_t*>(surface->pixels);
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(to + static_cast<size_t>(y) * surface->pitch + static_cast<size_t>(r.x) * 4,
                    &pixels_[static_cast<size_t>(y) * width_ + r.x], static_cast<size_t>(r.w) * 4);
}
