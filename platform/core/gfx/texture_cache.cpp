#include "platform/core/gfx/texture_cache.h"

#include "platform/core/gfx/picture_codec.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Head of the list of live images. A plain pointer, so images destroyed
// during program exit never touch a destroyed container.
ImageObj* gFirstImage = nullptr;

// Rows of a picture into its texture as ARGB8888 words, a strip at a time;
// the twin gets alpha 0 or 255. Tells whether every alpha came out 255, and
// where the texels not fully clear lie.
class TextureUpload final : public PictureRows {
  public:
    static constexpr int kStripRows = 32;

    TextureUpload(SDL_Texture* tex, bool maskTwin) : tex_(tex), maskTwin_(maskTwin) {}

    bool begin(int width, int height, bool) override {
        width_ = width;
        height_ = height;
        left_ = width;
        top_ = height;
        if (!maskTwin_) {
            firstOfRow_.assign(static_cast<size_t>(height), 0);
            lastOfRow_.assign(static_cast<size_t>(height), -1);
        }
        strip_.resize(static_cast<size_t>(width) * std::min(height, kStripRows));
        return true;
    }
    void row(int y, uint8_t* rgba) override {
        uint32_t* to = strip_.data() + static_cast<size_t>(y % kStripRows) * width_;
        int first = -1, last = -1;
        for (int x = 0; x < width_; ++x, rgba += 4) {
            uint32_t a = rgba[3];
            if (maskTwin_) a = a >= kSolidAlpha ? 255 : 0;
            allAlpha_ &= a;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
            *to++ = a << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
        }
        if (first >= 0 && !maskTwin_) {
            firstOfRow_[static_cast<size_t>(y)] = first;
            lastOfRow_[static_cast<size_t>(y)] = last;
        }
        if (first >= 0) {
            left_ = std::min(left_, first);
            right_ = std::max(right_, last + 1);
            top_ = std::min(top_, y);
            bottom_ = y + 1;
        }
        if (y % kStripRows == kStripRows - 1 || y == height_ - 1) {
            const int top = y - y % kStripRows;
            const SDL_Rect rect{0, top, width_, y + 1 - top};
            SDL_UpdateTexture(tex_, &rect, strip_.data(), width_ * 4);
        }
    }
    bool opaque() const { return allAlpha_ == 255; }
    // Writes the lit rectangle and the outline into the image (all zero and
    // empty when nothing is lit).
    void storeLit(ImageObj& img) const {
        img.outline = turnOutlineOf(firstOfRow_, lastOfRow_);
        const bool any = left_ < right_;
        img.litX = any ? left_ : 0;
        img.litY = any ? top_ : 0;
        img.litW = any ? right_ - left_ : 0;
        img.litH = any ? bottom_ - top_ : 0;
    }

  private:
    SDL_Texture* tex_;
    bool maskTwin_;
    int width_ = 0, height_ = 0;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0; // right and bottom past the last
    uint32_t allAlpha_ = 255;
    std::vector<uint32_t> strip_;
    std::vector<int> firstOfRow_, lastOfRow_; // of the picture, not the twin
};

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
        ++img.texturesMade;
        SDL_SetTextureScaleMode(tex, img.filtered() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        if (!maskTwin) img.textureNearest = !img.filtered();
        upload = true;
    }
    if (upload || made != img.version) {
        TextureUpload rows(tex, maskTwin);
        if (!img.readRows(rows)) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
            return nullptr;
        }
        made = img.version;
        if (!maskTwin) {
            img.textureOpaque = rows.opaque();
            rows.storeLit(img);
            img.dropDecodedAhead();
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

void dropAllDecodedAhead() {
    for (ImageObj* img = gFirstImage; img; img = img->nextImage)
        img->dropDecodedAhead();
}
