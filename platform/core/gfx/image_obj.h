// The inside of an image: the CPU copy of its pixels plus the caches made
// from it (textures on the attached renderer, the collision map).
#pragma once

#include "platform/image.h"

#include <cstdint>
#include <vector>

struct SDL_Texture;

class ImageObj {
  public:
    ImageObj(PixelBuffer pixels, int flags);
    ~ImageObj();
    ImageObj(const ImageObj&) = delete;
    ImageObj& operator=(const ImageObj&) = delete;

    int width() const { return pixels->width; }
    int height() const { return pixels->height; }
    bool filtered() const { return (flags & (kImageFiltered | 4)) != 0; }

    PixelBuffer pixels; // RGBA, tightly packed; never nothing
    int flags;
    float anchorX = 0;
    float anchorY = 0;
    // The file path the picture was loaded from, as the caller named it;
    // empty for pictures made from memory.
    Text source;
    // Bumped by every unlock; each cache remembers the version it was made of.
    uint32_t version = 0;

    // Textures on the attached renderer, or null. The mask twin holds the
    // same colours with alpha cut to 0 or 255 at 128.
    SDL_Texture* texture = nullptr;
    uint32_t textureVersion = 0;
    // Every texel of the texture has alpha 255 (as of its last upload).
    bool textureOpaque = false;
    // The texture samples its nearest texel at the moment (see draw.cpp).
    bool textureNearest = false;
    SDL_Texture* maskTexture = nullptr;
    uint32_t maskTextureVersion = 0;

    // One byte per texel, 1 where alpha >= 128; made on first use.
    std::vector<uint8_t> solid;
    bool solidValid = false;
    uint32_t solidVersion = 0;

    // ---- Kept by the texture cache: the smallest rectangle holding every
    // texel whose alpha is above 0, as of the texture's last upload (all
    // zero when every texel is clear). Upright draws at scale 1 draw only
    // this part, since clear texels change nothing when blended or added.
    int litX = 0, litY = 0, litW = 0, litH = 0;
    // ----

    // Links of the list of every live image (see texture_cache.h).
    ImageObj* prevImage = nullptr;
    ImageObj* nextImage = nullptr;
};

// Texels with alpha at or above this count as solid (collision and Mask).
constexpr uint8_t kSolidAlpha = 128;
