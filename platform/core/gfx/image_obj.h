// The inside of an image: the picture, held either as the bytes of the file
// it was read from or as pixels on the CPU, plus the caches made from it
// (textures on the attached renderer, the collision map).
//
// A picture read from a file keeps only the file's bytes: drawing decodes
// them straight into its texture, collision into its one-bit map, so a
// picture that is only drawn has no CPU pixels at all. The first lock
// decodes the pixels for good; from then on they are the picture, which the
// game may change. Pictures made from memory (blank or from a pixel buffer)
// hold pixels from the start.
#pragma once

#include "platform/core/gfx/soft_rotate.h"
#include "platform/image.h"
#include "platform/stream.h"

#include <cstdint>
#include <vector>

struct SDL_Texture;
class PictureRows;

// One bit per texel, set where alpha >= 128, rows `words` 64-bit words apart.
struct SolidMask {
    std::vector<uint64_t> bits;
    size_t words = 0;
    bool valid = false;
    uint32_t version = 0; // the image version it was made of

    bool at(size_t u, size_t v) const { return (bits[v * words + u / 64] >> (u % 64)) & 1; }
};

class ImageObj {
  public:
    // A picture held as the bytes of its file (a memory stream over exactly
    // them), `maskBlack` when decoding is to make its black transparent.
    ImageObj(int width, int height, ByteStream encoded, bool maskBlack, int flags);
    // A picture whose pixels are given (RGBA, tightly packed).
    ImageObj(PixelBuffer pixels, int flags);
    ~ImageObj();
    ImageObj(const ImageObj&) = delete;
    ImageObj& operator=(const ImageObj&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool filtered() const { return (flags & (kImageFiltered | 4)) != 0; }

    // The CPU pixels: decoded from the file's bytes on the first call, which
    // then lets the bytes go; nothing when they cannot be decoded.
    const PixelBuffer& cpuPixels();
    // True while the picture has CPU pixels.
    bool hasCpuPixels() const { return pixels_ != nullptr; }
    // Hands the picture to `rows` row by row (RGBA), from the CPU pixels or
    // decoded from the file's bytes; false when neither gives it.
    bool readRows(PictureRows& rows);
    // Pixels decoded ahead of the load (on the prefetch pool): they stand in
    // for the file's bytes until the picture's texture is first made, so
    // that upload needs no decode, and are let go by dropDecodedAhead().
    void keepDecodedAhead(PixelBuffer decoded);
    void dropDecodedAhead();

    int flags;
    float anchorX = 0;
    float anchorY = 0;
    // The file path the picture was loaded from, as the caller named it;
    // empty for pictures made from memory.
    Text source;
    // Bumped by every unlock; each cache remembers the version it was made of.
    uint32_t version = 0;
    // Told apart from every other picture of the run, even one made later at
    // the same address.
    const uint64_t serial;
    // Draws of it kept for the next settle (tile_redraw.h).
    uint32_t keptDraws = 0;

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
    // How many textures (of either kind) have been made of it so far.
    uint32_t texturesMade = 0;

    // Made on the first overlap test (see collision.cpp).
    SolidMask solid;

    // ---- Kept by the texture cache: the smallest rectangle holding every
    // texel whose alpha is above 0, as of the texture's last upload (all
    // zero when every texel is clear). Upright draws at scale 1 draw only
    // this part, since clear texels change nothing when blended or added.
    int litX = 0, litY = 0, litW = 0, litH = 0;
    // A convex outline around those texels, for turned draws.
    TurnOutline outline;
    // ----

    // Links of the list of every live image (see texture_cache.h).
    ImageObj* prevImage = nullptr;
    ImageObj* nextImage = nullptr;

  private:
    int width_;
    int height_;
    PixelBuffer pixels_; // null while the picture is held as its file's bytes
    ByteStream encoded_; // the file's bytes; null once there are pixels
    bool maskBlack_;     // decoding the bytes masks black
    bool decodedAhead_ = false; // pixels_ only stand in for encoded_
};

// Texels with alpha at or above this count as solid (collision and Mask).
constexpr uint8_t kSolidAlpha = 128;
