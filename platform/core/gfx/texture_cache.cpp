#include "platform/core/gfx/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Head of the list of live images. A plain pointer, so images destroyed
// during program exit never touch a destroyed container.
ImageObj* gFirstImage = nullptr;

struct Lit {
    int left, top, right, bottom; // right and bottom past the last
};

// ARGB8888 words from the RGBA bytes; the twin gets alpha 0 or 255. Tells
// whether every alpha came out 255, and where the texels not fully clear lie.
std::vector<uint32_t> argbPixels(const PixelBufferObj& buf, bool maskTwin, bool& opaque, Lit& lit) {
    std::vector<uint32_t> out(static_cast<size_t>(buf.width) * buf.height);
    uint32_t* to = out.data();
    uint32_t allAlpha = 255;
    lit = {buf.width, buf.height, 0, 0};
    for (int y = 0; y < buf.height; ++y) {
        const uint8_t* p = buf.pixels + static_cast<size_t>(y) * buf.pitch;
        int first = -1, last = -1;
        for (int x = 0; x < buf.width; ++x, p += 4) {
            uint32_t a = p[3];
            if (maskTwin) a = a >= kSolidAlpha ? 255 : 0;
            allAlpha &= a;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
            *to++ = a << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        }
        if (first < 0) continue;
        lit.left = std::min(lit.left, first);
        lit.right = std::max(lit.right, last + 1);
        lit.top = std::min(lit.top, y);
        lit.bottom = y + 1;
    }
    opaque = allAlpha == 255;
    return out;
}

// On a software renderer a streaming texture is the same surface as a
// static one, and its pixels can be read in place (see draw.cpp).
int textureAccess(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
    return software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

} // namespace

void registerImage(ImageObj& img) {
    img.prevImage = nullptr;
    img.nextImage = gFirstImage;
    if (gFirstImage) gFirstImage->prevImage = &img;
    gFirstImage = &img;
}

void unregisterImage(ImageObj& img) {
    if (img.prevImage)
        img.prevImage->nextImage = img.nextImage;
    else if (gFirstImage == &img)
        gFirstImage = img.nextImage;
    if (img.nextImage) img.nextImage->prevImage = img.prevImage;
    img.prevImage = img.nextImage = nullptr;
}

SDL_Texture* imageTexture(ImageObj& img, SDL_Renderer* renderer, bool maskTwin) {
    if (!renderer || img.width() <= 0 || img.height() <= 0) return nullptr;
    SDL_Texture*& tex = maskTwin ? img.maskTexture : img.texture;
    uint32_t& made = maskTwin ? img.maskTextureVersion : img.textureVersion;
    bool upload = false;
    if (!tex) {
        tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, textureAccess(renderer),
                                img.width(), img.height());
        if (!tex) return nullptr;
        SDL_SetTextureScaleMode(tex, img.filtered() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        if (!maskTwin) img.textureNearest = !img.filtered();
        upload = true;
    }
    if (upload || made != img.version) {
        bool opaque = false;
        Lit lit{};
        std::vector<uint32_t> words = argbPixels(*img.pixels, maskTwin, opaque, lit);
        SDL_UpdateTexture(tex, nullptr, words.data(), img.width() * 4);
        made = img.version;
        if (!maskTwin) {
            img.textureOpaque = opaque;
            const bool any = lit.left < lit.right;
            img.litX = any ? lit.left : 0;
            img.litY = any ? lit.top : 0;
            img.litW = any ? lit.right - lit.left : 0;
            img.litH = any ? lit.bottom - lit.top : 0;
        }
    }
    return tex;
}

void releaseImageTextures(ImageObj& img) {
    if (img.texture) SDL_DestroyTexture(img.texture);
    if (img.maskTexture) SDL_DestroyTexture(img.maskTexture);
    img.texture = img.maskTexture = nullptr;
}

void releaseAllImageTextures() {
    for (ImageObj* img = gFirstImage; img; img = img->nextImage)
        releaseImageTextures(*img);
}
