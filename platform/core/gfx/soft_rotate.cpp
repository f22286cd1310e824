#include "platform/core/gfx/soft_rotate.h"

#include "platform/core/gfx/soft_rotate_forms.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFixedHalf = 1 << 15;

struct Box {
    int x, y, w, h;
};

// The box of target pixels the rotated picture may touch, relative to the
// upright corner, and the sine and cosine the sampling steps use (the angle
// reversed: the steps go from the target back into the picture).
void rotatedBox(const SoftRotatedDraw& d, Box& box, double& cosA, double& sinA) {
    const double rad = d.degrees * (kPi / 180.0);
    const double s = std::sin(rad), c = std::cos(rad);
    double xs[4], ys[4];
    const double cornersX[4] = {0.5, d.destW - 0.5, 0.5, d.destW - 0.5};
    const double cornersY[4] = {0.5, 0.5, d.destH - 0.5, d.destH - 0.5};
    for (int i = 0; i < 4; ++i) {
        double px = cornersX[i], py = cornersY[i];
        px -= d.centerX;
        py -= d.centerY;
        xs[i] = c * px - s * py;
        ys[i] = s * px + c * py;
        xs[i] += d.centerX;
        ys[i] += d.centerY;
    }
    const int minX =
        static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int maxX =
        static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int minY =
        static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int maxY =
        static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    box = {minX, minY, maxX - minX, maxY - minY};
    sinA = -s;
    cosA = c;
}

bool multipleOf90(double degrees) {
    const int quarter = static_cast<int>(degrees / 90);
    return quarter == degrees / 90;
}

int64_t floorDiv(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return n % d != 0 && (n < 0) != (d < 0) ? q - 1 : q;
}

// The columns [first, last] of a row whose fixed-point source position
// pos0 + x * step has its whole part in [lo, hi], exactly: the row drawer
// tests no bound of its own.
void columnsWithin(int64_t pos0, int64_t step, int64_t lo, int64_t hi, int& first, int& last) {
    const int64_t minPos = lo << 16, maxPos = ((hi + 1) << 16) - 1;
    if (step == 0) {
        if (pos0 < minPos || pos0 > maxPos) first = 1, last = 0;
        return;
    }
    const int64_t from = step > 0 ? minPos : maxPos, to = step > 0 ? maxPos : minPos;
    const int64_t a = -floorDiv(pos0 - from, step), b = floorDiv(to - pos0, step);
    constexpr int64_t kFar = 1000000000;
    first = std::max<int64_t>(first, std::clamp<int64_t>(a, -kFar, kFar));
    last = std::min<int64_t>(last, std::clamp<int64_t>(b, -kFar, kFar));
}

// Cuts the whole parts [lo, hi] a sample may start from (before mirroring)
// to those whose texels reach [lit, lit + size).
void narrowToLit(int lit, int size, int last, bool smooth, bool flip, int& lo, int& hi) {
    if (size < 0) return; // not known: every texel counts
    int first = smooth ? lit - 1 : lit, end = lit + size - 1;
    if (flip) {
        const int a = last - end, b = last - first;
        first = a;
        end = b;
    }
    lo = std::max(lo, first);
    hi = std::min(hi, end);
}

// Samples this far from the outline (in texels, along x and y) may still
// reach a texel inside it: a smoothed sample reads its right and lower
// neighbours, a mirrored one counts from the far edge.
constexpr double kOutlineMargin = 2.0;

// The outline as one draw meets it: each edge in the coordinates the source
// positions are given in (before mirroring), widened by the margin, and
// how fast a row's positions cross it.
struct OutlineEdges {
    struct Edge {
        double nx, ny, c, slope;
    };
    std::vector<Edge> edges;

    OutlineEdges(const SoftRotatedDraw& d, double stepX, double stepY) {
        for (const TurnOutline::Edge& e : d.outline->edges) {
            double nx = e.nx, ny = e.ny;
            double c = e.c + kOutlineMargin * (std::fabs(nx) + std::fabs(ny));
            if (d.flipX) c -= nx * d.width, nx = -nx;
            if (d.flipY) c -= ny * d.height, ny = -ny;
            edges.push_back({nx, ny, c, nx * stepX + ny * stepY});
        }
    }

    // Cuts [first, last] to the columns whose position, (x0, y0) plus the
    // column times the step, may fall near the outline.
    void cut(double x0, double y0, int& first, int& last) const {
        double lo = first, hi = last;
        for (const Edge& e : edges) {
            const double at = e.nx * x0 + e.ny * y0 - e.c;
            if (e.slope > 0.0)
                hi = std::min(hi, -at / e.slope);
            else if (e.slope < 0.0)
                lo = std::max(lo, -at / e.slope);
            else if (at > 0.0)
                hi = lo - 1;
            if (lo > hi) {
                last = first - 1;
                return;
            }
        }
        first = std::max(first, static_cast<int>(std::floor(lo)) - 1);
        last = std::min(last, static_cast<int>(std::ceil(hi)) + 1);
    }
};

bool machineHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init(); // may run before the constructors that set it up
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// The widest form this machine runs, chosen once when the program starts.
const TurnForm kChosenForm = turnFormRuns(TurnForm::Eight) && kTurnEightIsAvx2 ? TurnForm::Eight
                                                                                : TurnForm::Four;

TurnSpansFn spansOf(TurnForm form) {
    switch (form) {
    case TurnForm::Plain:
        return turnSpansPlain;
    case TurnForm::Eight:
        return turnSpansEight;
    case TurnForm::Four:
        break;
    }
    return turnSpansFour;
}

// The rows of the draw, kept from draw to draw (the main thread draws).
std::vector<TurnSpan> gSpans;

} // namespace

bool turnFormRuns(TurnForm form) {
    if (form == TurnForm::Eight && kTurnEightIsAvx2) {
        static const bool has = machineHasAvx2();
        return has;
    }
    return true;
}

TurnForm turnFormChosen() {
    return kChosenForm;
}

const char* turnFormName(TurnForm form) {
    switch (form) {
    case TurnForm::Plain:
        return "plain";
    case TurnForm::Eight:
        return kTurnEightIsAvx2 ? "avx2" : "plain, eight a step";
    case TurnForm::Four:
        break;
    }
    return kTurnFourIsSse2 ? "sse2" : "plain, four a step";
}

bool softRotatedDrawCovers(const SoftRotatedDraw& d, const SDL_Surface* target) {
    if (!target || d.width <= 0 || d.height <= 0) return false;
    if (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
        target->format->format != SDL_PIXELFORMAT_RGB888)
        return false;
    if (d.destW != d.width || d.destH != d.height) return false;
    return !multipleOf90(d.degrees);
}

void softRotatedDraw(const SoftRotatedDraw& d, SDL_Surface* target) {
    softRotatedDrawAs(kChosenForm, d, target);
}

void softRotatedDrawAs(TurnForm form, const SoftRotatedDraw& d, SDL_Surface* target) {
    Box box{};
    double cosA = 0, sinA = 0;
    rotatedBox(d, box, cosA, sinA);
    // The rotated picture's place on the target, cut to the clip.
    const int left = std::max(d.destX + box.x, d.clipX);
    const int top = std::max(d.destY + box.y, d.clipY);
    const int right = std::min(d.destX + box.x + box.w, d.clipX + d.clipW);
    const int bottom = std::min(d.destY + box.y + box.h, d.clipY + d.clipH);
    if (left >= right || top >= bottom) return;

    const int isin = static_cast<int>(sinA * 65536.0), icos = static_cast<int>(cosA * 65536.0);
    const int cx = static_cast<int>(d.centerX * 65536.0),
              cy = static_cast<int>(d.centerY * 65536.0);
    const int lastX = d.width - 1, lastY = d.height - 1;
    // The whole parts a sample may start from (before mirroring): the
    // smoothed one needs its right and lower neighbours too.
    int loX = d.smooth && d.flipX ? 1 : 0, hiX = d.smooth && !d.flipX ? lastX - 1 : lastX;
    int loY = d.smooth && d.flipY ? 1 : 0, hiY = d.smooth && !d.flipY ? lastY - 1 : lastY;
    // Samples whose texels are all clear change nothing: only those that
    // reach the lit rectangle count (a smoothed one from the texel before).
    narrowToLit(d.litX, d.litW, lastX, d.smooth, d.flipX, loX, hiX);
    narrowToLit(d.litY, d.litH, lastY, d.smooth, d.flipY, loY, hiY);
    if (loX > hiX || loY > hiY) return;
    if (d.outline && d.outline->edges.empty()) return; // every texel clear
    std::optional<OutlineEdges> outline;
    if (d.outline) outline.emplace(d, icos / 65536.0, isin / 65536.0);

    gSpans.clear();
    for (int ty = top; ty < bottom; ++ty) {
        const int y = ty - d.destY - box.y;
        const double srcX = box.x + 0 + 0.5 - d.centerX;
        const double srcY = box.y + y + 0.5 - d.centerY;
        const int rowX = static_cast<int>((icos * srcX - isin * srcY) + cx - kFixedHalf);
        const int rowY = static_cast<int>((isin * srcX + icos * srcY) + cy - kFixedHalf);
        int first = left - d.destX - box.x, last = right - d.destX - box.x - 1;
        columnsWithin(rowX, icos, loX, hiX, first, last);
        columnsWithin(rowY, isin, loY, hiY, first, last);
        if (outline && first <= last) outline->cut(rowX / 65536.0, rowY / 65536.0, first, last);
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                    static_cast<size_t>(ty) * target->pitch);
        if (first <= last)
            gSpans.push_back({row + d.destX + box.x, first, last, rowX + first * icos,
                              rowY + first * isin});
    }
    spansOf(form)(d, target->format->Amask != 0, gSpans.data(), static_cast<int>(gSpans.size()),
                  icos, isin);
}

TurnOutline turnOutlineOf(const std::vector<int>& firstOfRow, const std::vector<int>& lastOfRow) {
    // The corners of every row's run of texels that are not clear.
    std::vector<std::pair<double, double>> points;
    for (size_t y = 0; y < firstOfRow.size() && y < lastOfRow.size(); ++y) {
        if (firstOfRow[y] > lastOfRow[y]) continue;
        const double left = firstOfRow[y], right = lastOfRow[y] + 1.0;
        const double top = static_cast<double>(y), bottom = top + 1.0;
        points.insert(points.end(), {{left, top}, {right, top}, {left, bottom}, {right, bottom}});
    }
    TurnOutline outline;
    if (points.empty()) return outline;
    // Their convex hull (monotone chain), then its edges as half-planes.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    auto cross = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                    const std::pair<double, double>& b) {
        return (a.first - o.first) * (b.second - o.second) -
               (a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<double, double>> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    double cx = 0, cy = 0;
    for (const auto& p : hull)
        cx += p.first, cy += p.second;
    cx /= static_cast<double>(hull.size());
    cy /= static_cast<double>(hull.size());
    for (size_t i = 0; i < hull.size(); ++i) {
        const auto& a = hull[i];
        const auto& b = hull[(i + 1) % hull.size()];
        TurnOutline::Edge e{b.second - a.second, a.first - b.first, 0};
        e.c = e.nx * a.first + e.ny * a.second;
        if (e.nx * cx + e.ny * cy > e.c) e = {-e.nx, -e.ny, -e.c}; // outward
        outline.edges.push_back(e);
    }
    return outline;
}
