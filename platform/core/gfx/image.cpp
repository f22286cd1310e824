#include "platform/image.h"

#include "platform/core/base/byte_stream_obj.h"
#include "platform/core/gfx/image_obj.h"
#include "platform/core/gfx/picture_codec.h"
#include "platform/core/gfx/prefetched_pictures.h"
#include "platform/core/gfx/texture_cache.h"
#include "platform/filesystem.h"

ImageObj::ImageObj(PixelBuffer px, int fl) : pixels(std::move(px)), flags(fl) {
    registerImage(*this);
}

ImageObj::~ImageObj() {
    releaseImageTextures(*this);
    unregisterImage(*this);
}

namespace {

int resolveFlags(int flags) {
    return flags == kImageDefault ? kImageMasked | kImageFiltered : flags;
}

} // namespace

Image loadImageFrom(const ByteStream& stream, int flags) {
    DecodedPicture picture;
    int64_t end = 0;
    if (stream && takePrefetchedPicture(stream->path(), streamPosition(stream), picture, end))
        streamSeek(stream, end);
    else if (!decodePicture(stream, picture))
        return nullptr;
    flags = resolveFlags(flags);
    if ((flags & kImageMasked) && !picture.hasAlpha) maskBlackPixels(*picture.pixels);
    Image img = std::make_shared<ImageObj>(std::move(picture.pixels), flags);
    img->source = stream->path();
    return img;
}

Image loadImageFrom(const Text& path, int flags) {
    ByteStream in = openFileForRead(path);
    if (!in) return nullptr;
    Image img = loadImageFrom(in, flags);
    closeByteStream(in);
    return img;
}

Image loadImageFrom(const PixelBuffer& pixels, int flags) {
    if (!pixels) return nullptr;
    // The buffer brings its own alpha, so it is taken as it is.
    PixelBuffer copy = newPixelBuffer(pixels->width, pixels->height);
    pastePixelBuffer(pixels, copy, 0, 0);
    return std::make_shared<ImageObj>(std::move(copy), resolveFlags(flags));
}

Image createBlankImage(int width, int height, int flags) {
    PixelBuffer pixels = newPixelBuffer(width, height);
    if (!pixels) return nullptr;
    return std::make_shared<ImageObj>(std::move(pixels), resolveFlags(flags));
}

void setImageAnchor(const Image& img, float x, float y) {
    if (!img) return;
    img->anchorX = x;
    img->anchorY = y;
}

void centerImageAnchor(const Image& img) {
    if (!img) return;
    img->anchorX = img->width() / 2.0f;
    img->anchorY = img->height() / 2.0f;
}

float imageAnchorX(const Image& img) {
    return img ? img->anchorX : 0.0f;
}
float imageAnchorY(const Image& img) {
    return img ? img->anchorY : 0.0f;
}
int imagePixelWidth(const Image& img) {
    return img ? img->width() : 0;
}
int imagePixelHeight(const Image& img) {
    return img ? img->height() : 0;
}
int imageFlags(const Image& img) {
    return img ? img->flags : 0;
}

PixelBuffer lockImageFrame(const Image& img, int frame) {
    if (!img || frame != 0) return nullptr;
    auto view = std::make_shared<PixelBufferObj>();
    view->width = img->width();
    view->height = img->height();
    view->pitch = img->pixels->pitch;
    view->pixels = img->pixels->pixels;
    view->keepAlive = img;
    return view;
}

void unlockImageFrame(const Image& img, int frame) {
    if (!img || frame != 0) return;
    ++img->version;
}
