// Pixel-exact overlap of two placed images. Every screen pixel inside both
// transformed bounding boxes is mapped back, through its centre, into each
// image; the images overlap when some pixel hits a solid texel in both.
#include "platform/render2d.h"

#include "platform/core/gfx/image_obj.h"
#include "platform/core/gfx/picture_codec.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Sets the bit of every solid texel of the rows it is given.
class SolidRows final : public PictureRows {
  public:
    explicit SolidRows(SolidMask& mask) : mask_(mask) {}
    bool begin(int width, int, bool) override {
        width_ = width;
        return true;
    }
    void row(int y, uint8_t* rgba) override {
        uint64_t* words = mask_.bits.data() + static_cast<size_t>(y) * mask_.words;
        for (int x = 0; x < width_; ++x)
            if (rgba[x * 4 + 3] >= kSolidAlpha) words[x / 64] |= uint64_t{1} << (x % 64);
    }

  private:
    SolidMask& mask_;
    int width_ = 0;
};

// The image's collision map, made again when its pixels changed; a picture
// that cannot be read has no solid texel.
const SolidMask& solidMap(ImageObj& img) {
    SolidMask& mask = img.solid;
    if (!mask.valid || mask.version != img.version) {
        mask.words = (static_cast<size_t>(img.width()) + 63) / 64;
        mask.bits.assign(mask.words * img.height(), 0);
        SolidRows rows(mask);
        if (!img.readRows(rows)) std::fill(mask.bits.begin(), mask.bits.end(), 0);
        mask.valid = true;
        mask.version = img.version;
    }
    return mask;
}

// Sine and cosine of an angle in degrees, exact at multiples of 90 so that
// quarter turns map pixel centres without rounding noise.
void sinCosDeg(double deg, double& s, double& c) {
    double turn = std::fmod(deg, 360.0);
    if (turn < 0) turn += 360.0;
    if (turn == 0.0 || turn == 90.0 || turn == 180.0 || turn == 270.0) {
        int q = static_cast<int>(turn / 90.0);
        const double sines[4] = {0, 1, 0, -1};
        s = sines[q];
        c = sines[(q + 1) % 4];
        return;
    }
    const double rad = deg * (std::numbers::pi / 180.0);
    s = std::sin(rad);
    c = std::cos(rad);
}

struct Placement {
    int width = 0, height = 0;
    const SolidMask* solid = nullptr;
    double x = 0, y = 0, ax = 0, ay = 0, sx = 1, sy = 1, sin = 0, cos = 1;
    // Integer pixels whose centres lie inside the transformed image.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    bool place(const Image& img, float px, float py, int frame, float rot, float scx, float scy) {
        if (!img || frame != 0 || img->width() <= 0 || img->height() <= 0) return false;
        if (scx == 0.0f || scy == 0.0f) return false;
        width = img->width();
        height = img->height();
        solid = &solidMap(*img);
        x = px;
        y = py;
        ax = img->anchorX;
        ay = img->anchorY;
        sx = scx;
        sy = scy;
        sinCosDeg(rot, sin, cos);
        minX = minY = INFINITY;
        maxX = maxY = -INFINITY;
        const double corners[4][2] = {
            {0, 0}, {double(width), 0}, {0, double(height)}, {double(width), double(height)}};
        for (const auto& k : corners) {
            double dx = sx * (k[0] - ax), dy = sy * (k[1] - ay);
            double cx = x + cos * dx - sin * dy, cy = y + sin * dx + cos * dy;
            minX = std::min(minX, cx);
            maxX = std::max(maxX, cx);
            minY = std::min(minY, cy);
            maxY = std::max(maxY, cy);
        }
        return std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) &&
               std::isfinite(maxY);
    }

    // Is the texel under the centre of screen pixel (px, py) solid?
    bool solidAt(double px, double py) const {
        double dx = px + 0.5 - x, dy = py + 0.5 - y;
        double u = std::floor(ax + (cos * dx + sin * dy) / sx);
        double v = std::floor(ay + (cos * dy - sin * dx) / sy);
        if (u < 0 || v < 0 || u >= width || v >= height) return false;
        return solid->at(static_cast<size_t>(u), static_cast<size_t>(v));
    }
};

bool overlap(const Placement& a, const Placement& b) {
    // Pixels p with p + 0.5 inside both boxes.
    double left = std::ceil(std::max(a.minX, b.minX) - 0.5);
    double right = std::floor(std::min(a.maxX, b.maxX) - 0.5);
    double top = std::ceil(std::max(a.minY, b.minY) - 0.5);
    double bottom = std::floor(std::min(a.maxY, b.maxY) - 0.5);
    for (double py = top; py <= bottom; ++py)
        for (double px = left; px <= right; ++px)
            if (a.solidAt(px, py) && b.solidAt(px, py)) return true;
    return false;
}

} // namespace

bool imagesOverlap(const Image& a, float ax, float ay, int af, const Image& b, float bx, float by,
                   int bf) {
    return imagesOverlapTransformed(a, ax, ay, af, 0, 1, 1, b, bx, by, bf, 0, 1, 1);
}

bool imagesOverlapTransformed(const Image& a, float ax, float ay, int af, float arot, float asx,
                              float asy, const Image& b, float bx, float by, int bf, float brot,
                              float bsx, float bsy) {
    Placement pa, pb;
    if (!pa.place(a, ax, ay, af, arot, asx, asy) || !pb.place(b, bx, by, bf, brot, bsx, bsy))
        return false;
    return overlap(pa, pb);
}
