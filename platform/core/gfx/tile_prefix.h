// The pixels each tile of the output held part-way through its draws,
// kept from an earlier frame for the tile redraw (tile_redraw.cpp): a tile
// whose first draws are again the ones that made them starts from them and
// replays only the draws after. One tile's worth of pixels a tile, so all of
// it fits in one picture of the output's size.
//
// A kept prefix is known by the digest chain of the draws that made it,
// from a clear to black on; the caller keeps only pixels a chain like that
// made, so equal digests mean equal pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

class TilePrefixes {
  public:
    // Sets the output's size, width x height in tiles of `tile` pixels;
    // every kept prefix goes when the size changes.
    void resize(int width, int height, int tile);
    // Every kept prefix goes.
    void forget();
    // Whether prefixes can be kept from and put back into the surface: 32-bit
    // pixels of the output's size the core may write itself.
    bool fits(const SDL_Surface* surface) const;
    // The surface's pixel layout becomes the one prefixes are kept in; kept
    // prefixes of another layout go. Only for a surface that fits.
    void useLayoutOf(const SDL_Surface* surface);
    // The digest of the draws whose pixels the tile keeps, 0 for none.
    uint64_t digest(size_t tile) const { return digests_[tile]; }
    // Keeps the tile's pixels as the surface holds them now, as made by the
    // draws of `digest`.
    void keep(const SDL_Surface* surface, size_t tile, uint64_t digest);
    // Puts the kept pixels of `count` tiles side by side in a row, from
    // `first` on, back into the surface.
    void restore(SDL_Surface* surface, size_t first, size_t count) const;

  private:
    SDL_Rect rectOf(size_t tile) const;

    int width_ = 0, height_ = 0, tile_ = 1, columns_ = 0;
    Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
    // Laid out as the output, each tile's pixels where the tile is; pages
    // of tiles never kept are never touched.
    std::unique_ptr<uint32_t[]> pixels_;
    std::vector<uint64_t> digests_;
};
