#include "platform/core/gfx/tile_redraw.h"

#include "platform/core/gfx/draw_state_fields.h"
#include "platform/core/gfx/image_obj.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Digests start from this after a clear.
constexpr uint64_t kClearedSeed = 0x243f6a8885a308d3ull;
// The digest no frame gives: the tile is drawn whatever its draws are.
constexpr uint64_t kUnknown = 0;

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 29;
    return h == kUnknown ? 1 : h;
}

uint64_t bitsOf(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

uint64_t pairOf(int a, int b) {
    return uint64_t{static_cast<uint32_t>(a)} << 32 | static_cast<uint32_t>(b);
}

// What decides the pixels a draw gives, from the picture's content to its clip.
uint64_t drawDigest(const ImageObj& img, float x, float y, const DrawState& st,
                    const PictureAnchor& anchor, const SDL_Rect& clip) {
    uint64_t h = mix(img.serial, img.version);
    h = mix(h, pairOf(img.flags, static_cast<int>(bitsOf(anchor.x))));
    h = mix(h, bitsOf(anchor.y) << 32 | bitsOf(x));
    h = mix(h, bitsOf(y) << 32 | bitsOf(st.alpha));
    h = mix(h, pairOf(st.red << 16 | st.green << 8 | st.blue, st.blendMode));
    h = mix(h, bitsOf(st.rotation) << 32 | bitsOf(st.scaleX));
    h = mix(h, bitsOf(st.scaleY));
    h = mix(h, pairOf(clip.x, clip.y));
    return mix(h, pairOf(clip.w, clip.h));
}

bool wholeFramesAsked() {
    const char* v = std::getenv("FRIMBEL_WHOLE_FRAMES");
    return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (left >= right || top >= bottom) return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

} // namespace

struct TileRedraw::KeptDraw {
    Image img; // null: a clear
    float x = 0, y = 0;
    DrawState state;
    PictureAnchor anchor;
    SDL_Rect clip{}, box{};
    bool clearNeedless = false; // a clear covered by the draw after it
    bool wholeOnly = false;     // drawn with its own clip only (see keepDraw)
    bool coversAll = false;     // a plain copy over the whole back buffer
    DrawNow drawNow = nullptr;
};

TileRedraw::TileRedraw(RedrawOutput& output) : output_(output), wholeFrames_(wholeFramesAsked()) {}

TileRedraw::~TileRedraw() = default;

void TileRedraw::sizeTiles() {
    const int width = output_.width(), height = output_.height();
    prefixes_.resize(width, height, kRedrawTile);
    const int columns = (width + kRedrawTile - 1) / kRedrawTile;
    const int rows = (height + kRedrawTile - 1) / kRedrawTile;
    if (columns == columns_ && rows == rows_) return;
    columns_ = columns;
    rows_ = rows;
    now_.assign(static_cast<size_t>(columns) * rows, kUnknown);
    shown_.assign(now_.size(), kUnknown);
    changed_.assign(now_.size(), false);
    changedAll_ = true;
    steps_.assign(now_.size(), {});
    lastSteps_.assign(now_.size(), {});
    wholeNext_ = true;
}

// Settling drew these tiles (all of them when `whole`).
void TileRedraw::noteChanged(const std::vector<bool>& dirty, bool whole) {
    changedAll_ = changedAll_ || whole;
    if (changedAll_) return;
    for (size_t i = 0; i < dirty.size(); ++i)
        if (dirty[i]) changed_[i] = true;
}

// The tiles a box reaches, of a grid `columns` x `rows` tiles.
struct TileRedraw::TileSpan {
    int firstCol, lastCol, firstRow, lastRow, columns;

    TileSpan(const SDL_Rect& box, int columns, int rows)
        : firstCol(std::max(box.x / kRedrawTile, 0)),
          lastCol(std::min((box.x + box.w - 1) / kRedrawTile, columns - 1)),
          firstRow(std::max(box.y / kRedrawTile, 0)),
          lastRow(std::min((box.y + box.h - 1) / kRedrawTile, rows - 1)), columns(columns) {}

    template <typename F> void each(F f) const {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col)
                f(static_cast<size_t>(row) * columns + col);
    }
    bool any(const std::vector<bool>& dirty) const {
        bool found = false;
        each([&](size_t i) { found = found || dirty[i]; });
        return found;
    }
};

// What a settle draws: the tiles drawn again, each from which kept draw on,
// and the prefixes kept on the way.
struct TileRedraw::Plan {
    std::vector<bool> changed;           // its digest is not the one it shows
    std::vector<bool> dirty;             // changed, or drawn again with a draw drawn whole
    std::vector<uint32_t> firstReplayed; // the first kept draw replayed in the tile
    std::vector<int> prefixStep; // the step whose kept prefix it starts from, or -1 for none
    struct Keep {
        uint32_t kept;
        size_t tile;
        uint64_t digest;
    };
    std::vector<Keep> keeps; // by kept draw
    bool prefixes = false;   // prefixes are put back and kept
};

// Where a tile drawn again starts: from its kept prefix when its steps
// lead to the prefix's digest again before the kept draw `limit`, from the
// settle's last clear (or start) otherwise.
void TileRedraw::planTile(Plan& plan, size_t tile, uint32_t limit) const {
    plan.firstReplayed[tile] = lastClear_;
    plan.prefixStep[tile] = -1;
    if (!plan.prefixes) return;
    const uint64_t kept = prefixes_.digest(tile);
    if (kept == kUnknown) return;
    const std::vector<Step>& steps = steps_[tile];
    for (size_t j = 0; j < steps.size() && steps[j].kept < limit; ++j)
        if (steps[j].digest == kept) {
            plan.firstReplayed[tile] = steps[j].kept + 1;
            plan.prefixStep[tile] = static_cast<int>(j);
            return;
        }
}

// A draw that is drawn with its own clip only draws all its tiles at once:
// whenever it is replayed in one of them, every one of them is drawn again
// with it replayed, none starting from a prefix it is part of.
void TileRedraw::spreadOverWholeDraws(Plan& plan) const {
    for (bool grew = true; grew;) {
        grew = false;
        for (uint32_t k = 0; k < kept_.size(); ++k) {
            const KeptDraw& d = kept_[k];
            if (!d.img || !d.wholeOnly) continue;
            const TileSpan span(d.box, columns_, rows_);
            bool replayed = false;
            span.each([&](size_t i) {
                replayed = replayed || (plan.dirty[i] && plan.firstReplayed[i] <= k);
            });
            if (!replayed) continue;
            span.each([&](size_t i) {
                if (plan.dirty[i] && plan.firstReplayed[i] <= k) return;
                plan.dirty[i] = true;
                planTile(plan, i, k);
                grew = true;
            });
        }
    }
}

// The prefixes to keep: a tile drawn again keeps its pixels after the last
// of its draws that were the same in the settle before, when that is past
// the prefix it started from and its pixels there are known to be made from
// a clear on. A tile drawn again only for a draw drawn whole keeps what lies
// below that draw, which is what it will want the next time.
void TileRedraw::planKeeps(Plan& plan) const {
    if (!plan.prefixes) return;
    for (size_t t = 0; t < plan.dirty.size(); ++t) {
        if (!plan.dirty[t] || !(plan.prefixStep[t] >= 0 || hasClear_ || outputMatchesShown_))
            continue;
        const std::vector<Step>& now = steps_[t];
        const std::vector<Step>& before = lastSteps_[t];
        size_t same = 0;
        while (same < now.size() && same < before.size() && now[same].digest == before[same].digest)
            ++same;
        int last = static_cast<int>(same) - 1;
        if (!plan.changed[t])
            for (int j = plan.prefixStep[t] + 1; j <= last; ++j)
                if (kept_[now[j].kept].wholeOnly) last = j - 1;
        // Pixels a plain copy alone made cost as much to put back as to copy.
        if (last == 0 && kept_[now[0].kept].coversAll) continue;
        if (last > plan.prefixStep[t]) plan.keeps.push_back({now[last].kept, t, now[last].digest});
    }
    std::sort(plan.keeps.begin(), plan.keeps.end(),
              [](const Plan::Keep& a, const Plan::Keep& b) { return a.kept < b.kept; });
}

void TileRedraw::activeRectangles(int firstCol, int lastCol, int firstRow, int lastRow, int columns,
                                  int width, int height, const std::vector<bool>& active,
                                  std::vector<SDL_Rect>& rects) {
    rects.clear();
    std::vector<size_t> open, next; // rectangles that end at the row above, and at this one
    for (int row = firstRow; row <= lastRow; ++row) {
        next.clear();
        for (int col = firstCol; col <= lastCol;) {
            if (!active[static_cast<size_t>(row) * columns + col]) {
                ++col;
                continue;
            }
            const int first = col;
            while (col <= lastCol && active[static_cast<size_t>(row) * columns + col])
                ++col;
            const int x = first * kRedrawTile, y = row * kRedrawTile;
            const int rw = std::min(col * kRedrawTile, width) - x;
            const int rh = std::min(y + kRedrawTile, height) - y;
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](size_t i) { return rects[i].x == x && rects[i].w == rw; });
            if (same != open.end()) {
                rects[*same].h += rh;
                next.push_back(*same);
            } else {
                rects.push_back({x, y, rw, rh});
                next.push_back(rects.size() - 1);
            }
        }
        std::swap(open, next);
    }
}

// Replays the kept draws into the tiles drawn again, each from its first
// replayed draw: tiles starting from a prefix get its pixels first;
// prefixes to keep are taken right after their last draw.
void TileRedraw::replay(const Plan& plan, SDL_Surface* surface) {
    const auto rectanglesOf = [&](const TileSpan& span, const std::vector<bool>& active,
                                  std::vector<SDL_Rect>& rects) {
        activeRectangles(span.firstCol, span.lastCol, span.firstRow, span.lastRow, columns_,
                         output_.width(), output_.height(), active, rects);
    };
    std::vector<std::pair<uint32_t, size_t>> order; // (first replayed, tile)
    const auto columns = static_cast<size_t>(columns_);
    for (size_t t = 0; t < plan.dirty.size(); ++t) {
        if (!plan.dirty[t]) continue;
        order.emplace_back(plan.firstReplayed[t], t);
        // Tiles side by side that start from prefixes get them in one go.
        if (plan.prefixStep[t] < 0) continue;
        const bool runGoesOn =
            (t + 1) % columns != 0 && plan.dirty[t + 1] && plan.prefixStep[t + 1] >= 0;
        if (runGoesOn) continue;
        size_t first = t;
        while (first % columns != 0 && plan.dirty[first - 1] && plan.prefixStep[first - 1] >= 0)
            --first;
        prefixes_.restore(surface, first, t - first + 1);
    }
    std::sort(order.begin(), order.end());
    std::vector<bool> active(plan.dirty.size());
    std::vector<SDL_Rect> rects;
    size_t next = 0, nextKeep = 0;
    for (uint32_t k = 0; k < kept_.size(); ++k) {
        for (; next < order.size() && order[next].first <= k; ++next)
            active[order[next].second] = true;
        const KeptDraw& d = kept_[k];
        if (!d.img) {
            if (d.clearNeedless) continue;
            if (!surface) { // the renderer's own clear, of everything
                output_.clearToBlack();
                continue;
            }
            const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
            // The renderer leaves its last clip on the surface, where it
            // would cut the fill; it sets its own again for its next draws.
            SDL_SetClipRect(surface, nullptr);
            rectanglesOf(TileSpan({0, 0, output_.width(), output_.height()}, columns_, rows_),
                         active, rects);
            for (const SDL_Rect& r : rects)
                SDL_FillRect(surface, &r, black);
            continue;
        }
        const TileSpan span(d.box, columns_, rows_);
        if (d.wholeOnly) {
            if (span.any(active)) {
                d.drawNow(*d.img, d.x, d.y, d.state, d.clip, d.anchor);
                tileDraws_ +=
                    int64_t{span.lastCol - span.firstCol + 1} * (span.lastRow - span.firstRow + 1);
            }
        } else {
            rectanglesOf(span, active, rects);
            for (const SDL_Rect& r : rects) {
                SDL_Rect part;
                if (!intersect(d.box, r, part) || !intersect(d.clip, r, part)) continue;
                d.drawNow(*d.img, d.x, d.y, d.state, part, d.anchor);
                tileDraws_ += int64_t{(r.w + kRedrawTile - 1) / kRedrawTile} *
                              ((r.h + kRedrawTile - 1) / kRedrawTile);
            }
        }
        if (nextKeep < plan.keeps.size() && plan.keeps[nextKeep].kept == k) {
            output_.flush();
            for (; nextKeep < plan.keeps.size() && plan.keeps[nextKeep].kept == k; ++nextKeep)
                prefixes_.keep(surface, plan.keeps[nextKeep].tile, plan.keeps[nextKeep].digest);
        }
    }
    output_.flush();
}

// A change of how frames are drawn: what is kept so far is drawn the old
// way, the next settle draws every tile.
void TileRedraw::switchTo(bool& mode, bool on) {
    if (on == mode) return;
    settle();
    mode = on;
    wholeNext_ = true;
}

void TileRedraw::forgetKept() {
    for (KeptDraw& k : kept_)
        if (k.img) k.img->keptDraws = 0;
    kept_.clear();
    for (std::vector<Step>& steps : steps_)
        steps.clear();
    lastClear_ = 0;
    hasClear_ = false;
}

bool TileRedraw::keeping() const {
    return (unshown_ || (drawingToOutput_ && !wholeFrames_)) && output_.attached();
}

void TileRedraw::setUnshown(bool on) {
    switchTo(unshown_, on);
}

void TileRedraw::dropFrame() {
    forgetKept();
    // No tile shows what the dropped draws made.
    std::fill(now_.begin(), now_.end(), kUnknown);
    wholeNext_ = true;
}

void TileRedraw::setDrawingToOutput(bool on) {
    if (on == drawingToOutput_) return;
    if (!on) settle();
    drawingToOutput_ = on;
    wholeNext_ = true;
}

void TileRedraw::setWholeFrames(bool on) {
    switchTo(wholeFrames_, on);
}

void TileRedraw::keepClear() {
    sizeTiles();
    std::fill(now_.begin(), now_.end(), kClearedSeed);
    // What was drawn before is cleared away in every tile.
    for (std::vector<Step>& steps : steps_)
        steps.clear();
    lastClear_ = static_cast<uint32_t>(kept_.size());
    hasClear_ = true;
    kept_.push_back({});
}

void TileRedraw::keepDraw(const Image& img, float x, float y, const DrawState& state,
                          const PictureAnchor& anchor, const SDL_Rect& clip, const SDL_Rect& box,
                          bool coversAll, bool wholeOnly, DrawNow drawNow) {
    sizeTiles();
    if (coversAll && !kept_.empty() && !kept_.back().img) kept_.back().clearNeedless = true;
    const uint64_t digest = drawDigest(*img, x, y, state, anchor, clip);
    const auto kept = static_cast<uint32_t>(kept_.size());
    TileSpan(box, columns_, rows_).each([&](size_t i) {
        now_[i] = mix(now_[i], digest);
        steps_[i].push_back({now_[i], kept});
    });
    ++img->keptDraws;
    kept_.push_back({img, x, y, state, anchor, clip, box, false, wholeOnly, coversAll, drawNow});
}

void TileRedraw::settle() {
    if (!keeping()) {
        forgetKept();
        changedAll_ = true; // drawn straight, or not at all
        return;
    }
    // Nothing drawn since the last settle: nothing to bring up to date, and
    // a whole redraw asked for still waits for the next draws.
    if (kept_.empty()) return;
    sizeTiles();
    // A new surface holds nothing yet; without one the renderer draws it all.
    SDL_Surface* surface = output_.directSurface();
    if (surface != lastSurface_ || !surface || wholeFrames_) wholeNext_ = true;
    lastSurface_ = surface;
    const bool whole = wholeNext_;
    if (whole) {
        // The output's pixels are not what the digests say, and no prefix
        // kept before is taken on trust either.
        outputMatchesShown_ = false;
        prefixes_.forget();
    }
    Plan plan;
    plan.prefixes = prefixes_.fits(surface);
    if (plan.prefixes) prefixes_.useLayoutOf(surface);
    plan.changed.resize(now_.size());
    plan.dirty.resize(now_.size());
    plan.firstReplayed.resize(now_.size());
    plan.prefixStep.resize(now_.size());
    bool any = false;
    for (size_t i = 0; i < now_.size(); ++i) {
        plan.changed[i] = now_[i] != shown_[i];
        plan.dirty[i] = whole || plan.changed[i];
        if (plan.dirty[i]) planTile(plan, i, UINT32_MAX);
        any = any || plan.dirty[i];
    }
    if (any) {
        spreadOverWholeDraws(plan);
        planKeeps(plan);
        tilesDrawn_ += std::count(plan.dirty.begin(), plan.dirty.end(), true);
        replay(plan, surface);
        noteChanged(plan.dirty, wholeNext_);
    }
    // Drawn whole from a clear, every tile shows what its digest says.
    if (whole && hasClear_) outputMatchesShown_ = true;
    std::swap(steps_, lastSteps_);
    forgetKept();
    shown_ = now_;
    wholeNext_ = false;
}

void TileRedraw::pictureChanging(const ImageObj& img) {
    if (img.keptDraws > 0) settle();
}

bool TileRedraw::takeChanged(std::vector<SDL_Rect>& rects) {
    rects.clear();
    const bool some = !changedAll_ && changed_.size() == now_.size();
    if (some)
        activeRectangles(0, columns_ - 1, 0, rows_ - 1, columns_, output_.width(), output_.height(),
                         changed_, rects);
    changedAll_ = false;
    changed_.assign(now_.size(), false);
    return some;
}

void TileRedraw::reset() {
    forgetKept();
    prefixes_ = TilePrefixes{};
    drawingToOutput_ = false;
    unshown_ = false;
    wholeNext_ = true;
    changedAll_ = true;
    lastSurface_ = nullptr;
}
