/*
 * Builds and manages the picture objects behind Image handles. A file is loaded by reading through
 * the whole stream once, either by taking a prefetched decode or by decoding with PictureCheck for
 * the size and alpha alone. The bytes that were consumed are then copied into a memory stream that
 * the ImageObj keeps. CPU pixels appear only when they are asked for, or stand in for the bytes
 * when a prefetched decode is kept. Locking hands out a view over those pixels. Unlocking tells
 * the redraw about the change and bumps the version that the caches compare against.
 */
#include "platform/image.h"

#include "platform/core/base/byte_stream_obj.h"
#include "platform/core/gfx/image_obj.h"
#include "platform/core/gfx/picture_codec.h"
#include "platform/core/gfx/prefetched_pictures.h"
#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/texture_cache.h"
#include "platform/filesystem.h"

#include <atomic>
#include <cstring>

namespace {
// Pre-incremented by each constructor, so serials start at 1 and no two pictures of the run share
// one.
std::atomic<uint64_t> gPicturesMade{0};
} // namespace

ImageObj::ImageObj(int width, int height, ByteStream encoded, bool maskBlack, int fl)
    : flags(fl), serial(++gPicturesMade), width_(width), height_(height),
      encoded_(std::move(encoded)), maskBlack_(maskBlack) {
    // Joins the list of live images; the destructor leaves it only after releasing its textures.
    registerImage(*this);
}

ImageObj::ImageObj(PixelBuffer px, int fl)
    : flags(fl), serial(++gPicturesMade), width_(px->width), height_(px->height),
      pixels_(std::move(px)), maskBlack_(false) {
    registerImage(*this);
}

ImageObj::~ImageObj() {
    releaseImageTextures(*this);
    unregisterImage(*this);
}

namespace {

// Decodes the file's bytes from their start.
bool decodeEncoded(const ByteStream& encoded, bool maskBlack, PictureRows& rows) {
    // The encoded stream holds exactly the file's bytes, so decoding restarts at 0; a failed seek
    // fails the decode.
    return streamSeek(encoded, 0) && decodePicture(encoded, rows, maskBlack);
}

// Keeps only the size and the file's own transparency of a picture as it is
// decoded: loading checks the whole picture but keeps none of its pixels.
class PictureCheck final : public PictureRows {
  public:
    bool begin(int w, int h, bool alpha) override {
        width = w;
        height = h;
        hasAlpha = alpha;
        return true;
    }
    // Rows are ignored, so the check reads the whole file but keeps no pixels.
    void row(int, uint8_t*) override {}

    int width = 0, height = 0;
    bool hasAlpha = false;
};

// The bytes the stream held from `start` up to its position, as a memory
// stream; the position stays where it was.
ByteStream bytesSince(const ByteStream& stream, int64_t start) {
    const int64_t end = streamPosition(stream);
    if (end < start || !streamSeek(stream, start)) return nullptr;
    std::vector<uint8_t> bytes(static_cast<size_t>(end - start));
    const size_t got = readBytes(stream, bytes.data(), bytes.size());
    // Fails unless the read lands exactly back on the end, which leaves the stream where it was.
    // For example, start 100 and position 1300 give a 1200-byte memory stream.
    if (got != bytes.size() || streamPosition(stream) != end) return nullptr;
    return openMemoryStream(std::move(bytes));
}

int resolveFlags(int flags) {
    // Only kImageDefault is replaced (by masked and filtered); any other value, even 0, is kept as
    // given.
    return flags == kImageDefault ? kImageMasked | kImageFiltered : flags;
}

} // namespace

const PixelBuffer& ImageObj::cpuPixels() {
    if (decodedAhead_) { // from now on the pixels are the picture
        decodedAhead_ = false;
        encoded_ = nullptr;
    }
    DecodedPicture decoded;
    // If decoding fails, pixels_ stays null and encoded_ is kept, so the next call tries again.
    if (!pixels_ && encoded_ && streamSeek(encoded_, 0) &&
        decodePicture(encoded_, decoded, maskBlack_)) {
        pixels_ = std::move(decoded.pixels);
        encoded_ = nullptr;
    }
    return pixels_;
}

void ImageObj::keepDecodedAhead(PixelBuffer decoded) {
    // Ignored when there are pixels already, no bytes, or a size that differs from the loaded one
    // (say 64x64 decoded for a 64x32 picture).
    if (pixels_ || !encoded_ || !decoded || decoded->width != width_ || decoded->height != height_)
        return;
    if (maskBlack_) maskBlackPixels(*decoded);
    pixels_ = std::move(decoded);
    decodedAhead_ = true;
}

void ImageObj::dropDecodedAhead() {
    if (!decodedAhead_) return;
    pixels_ = nullptr;
    decodedAhead_ = false;
}

bool ImageObj::readRows(PictureRows& rows) {
    if (!pixels_) return encoded_ && decodeEncoded(encoded_, maskBlack_, rows);
    // Pixels are always RGBA, so alpha is reported as present.
    if (!rows.begin(width_, height_, true)) return false;
    // The receiver may change a row it is given; the pixels stay as they are.
    std::vector<uint8_t> row(static_cast<size_t>(width_) * 4);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(row.data(), pixels_->pixels + static_cast<size_t>(y) * pixels_->pitch,
                    row.size());
        rows.row(y, row.data());
    }
    return true;
}

Image loadImageFrom(const ByteStream& stream, int flags) {
    if (!stream) return nullptr;
    // The picture's bytes are cut from this position to wherever decoding stops.
    const int64_t start = streamPosition(stream);
    DecodedPicture ahead;
    int64_t end = 0;
    int width = 0, height = 0;
    bool hasAlpha = false;
    if (takePrefetchedPicture(stream->path(), start, ahead, end)) {
        if (!streamSeek(stream, end)) return nullptr;
        width = ahead.width;
        height = ahead.height;
        hasAlpha = ahead.hasAlpha;
    } else {
        PictureCheck picture;
        if (!decodePicture(stream, picture)) return nullptr;
        width = picture.width;
        height = picture.height;
        hasAlpha = picture.hasAlpha;
    }
    ByteStream encoded = bytesSince(stream, start);
    if (!encoded) return nullptr;
    flags = resolveFlags(flags);
    // Black is masked only for masked flags when the file has no alpha of its own.
    const bool maskBlack = (flags & kImageMasked) && !hasAlpha;
    Image img = std::make_shared<ImageObj>(width, height, std::move(encoded), maskBlack, flags);
    // The pixels decoded ahead stand in for the bytes until the first texture or lock.
    if (ahead.pixels) img->keepDecodedAhead(std::move(ahead.pixels));
    img->source = stream->path();
    return img;
}

Image loadImageFrom(const Text& path, int flags) {
    ByteStream in = openFileForRead(path);
    if (!in) return nullptr;
    Image img = loadImageFrom(in, flags);
    // The image keeps its own copy of the bytes, so the file stream can be closed.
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
    // The anchor is the exact centre, fractions included: 33x20 gives 16.5, 10.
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

void releaseImageTexture(const Image& img) {
    if (!img) return;
    releaseImageTextures(*img);
    // Pixels decoded ahead are let go together with the textures.
    img->dropDecodedAhead();
}

PixelBuffer lockImageFrame(const Image& img, int frame) {
    if (!img || frame != 0) return nullptr;
    // Locking decodes the pixels for good, so the bytes are gone after this.
    const PixelBuffer& pixels = img->cpuPixels();
    if (!pixels) return nullptr;
    auto view = std::make_shared<PixelBufferObj>();
    view->width = img->width();
    view->height = img->height();
    view->pitch = pixels->pitch;
    view->pixels = pixels->pixels;
    // The view points into the image's pixels, so it keeps the image alive for as long as the view
    // lives.
    view->keepAlive = img;
    return view;
}

void unlockImageFrame(const Image& img, int frame) {
    if (!img || frame != 0) return;
    // Draws of it still kept show it as it was.
    render_core_redraw().pictureChanging(*img);
    ++img->version;
}
