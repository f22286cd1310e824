#include "platform/core/gfx/tile_redraw.h"

#include "platform/core/gfx/draw_state.h"
#include "platform/core/gfx/image_obj.h"
#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/tile_prefix.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct KeptDraw {
    Image img; // null: a clear
    float x = 0, y = 0;
    DrawState state;
    PictureAnchor anchor;
    SDL_Rect clip{}, box{};
    bool clearNeedless = false; // a clear covered by the draw after it
    bool wholeOnly = false;     // drawn with its own clip only (see tile_redraw_draw)
    bool coversAll = false;     // a plain copy over the whole back buffer
};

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

bool gWholeFrames = [] {
    const char* v = std::getenv("FRIMBEL_WHOLE_FRAMES");
    return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}();
bool gOutput = false;
bool gUnshown = false;
bool gWholeNext = true;
int gColumns = 0, gRows = 0;
std::vector<uint64_t> gNow, gShown;
std::vector<KeptDraw> gKept;
SDL_Surface* gLastSurface = nullptr;
int64_t gTilesDrawn = 0, gTileDraws = 0;

// One kept draw as a tile sees it: the tile's digest after it.
struct Step {
    uint64_t digest;
    uint32_t kept; // its place in gKept
};
// Each tile's draws since the settle's last clear (or its start), and those
// of the settle before.
std::vector<std::vector<Step>> gSteps, gLastSteps;
// Where the settle's last clear is in gKept; 0 without one.
uint32_t gBase = 0;
bool gHasClear = false;
// The output holds what gShown says of every tile, made from a clear on.
bool gTrusted = false;
TilePrefixes gPrefixes;
// The tiles drawn since the last tile_redraw_take_changed, or all of them.
std::vector<bool> gChanged;
bool gChangedAll = true;

void sizeTiles() {
    gPrefixes.size(render_core_width(), render_core_height(), kRedrawTile);
    const int columns = (render_core_width() + kRedrawTile - 1) / kRedrawTile;
    const int rows = (render_core_height() + kRedrawTile - 1) / kRedrawTile;
    if (columns == gColumns && rows == gRows) return;
    gColumns = columns;
    gRows = rows;
    gNow.assign(static_cast<size_t>(columns) * rows, kUnknown);
    gShown.assign(gNow.size(), kUnknown);
    gChanged.assign(gNow.size(), false);
    gChangedAll = true;
    gSteps.assign(gNow.size(), {});
    gLastSteps.assign(gNow.size(), {});
    gWholeNext = true;
}

// Settling drew these tiles (all of them when `whole`).
void noteChanged(const std::vector<bool>& dirty, bool whole) {
    gChangedAll = gChangedAll || whole;
    if (gChangedAll) return;
    for (size_t i = 0; i < dirty.size(); ++i)
        if (dirty[i]) gChanged[i] = true;
}

// The tiles a box reaches.
struct TileSpan {
    int firstCol, lastCol, firstRow, lastRow;

    explicit TileSpan(const SDL_Rect& box)
        : firstCol(std::max(box.x / kRedrawTile, 0)),
          lastCol(std::min((box.x + box.w - 1) / kRedrawTile, gColumns - 1)),
          firstRow(std::max(box.y / kRedrawTile, 0)),
          lastRow(std::min((box.y + box.h - 1) / kRedrawTile, gRows - 1)) {}

    template <typename F> void each(F f) const {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col)
                f(static_cast<size_t>(row) * gColumns + col);
    }
    bool any(const std::vector<bool>& dirty) const {
        bool found = false;
        each([&](size_t i) { found = found || dirty[i]; });
        return found;
    }
};

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (left >= right || top >= bottom) return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

// What a settle draws: the tiles drawn again, each from which kept draw on,
// and the prefixes kept on the way.
struct Plan {
    std::vector<bool> changed; // its digest is not the one it shows
    std::vector<bool> dirty;   // changed, or drawn again with a draw drawn whole
    std::vector<uint32_t> start; // the first kept draw replayed in the tile
    std::vector<int> from;       // the step whose kept prefix it starts from, or -1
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
void planTile(Plan& plan, size_t tile, uint32_t limit) {
    plan.start[tile] = gBase;
    plan.from[tile] = -1;
    if (!plan.prefixes) return;
    const uint64_t kept = gPrefixes.digest(tile);
    if (kept == kUnknown) return;
    const std::vector<Step>& steps = gSteps[tile];
    for (size_t j = 0; j < steps.size() && steps[j].kept < limit; ++j)
        if (steps[j].digest == kept) {
            plan.start[tile] = steps[j].kept + 1;
            plan.from[tile] = static_cast<int>(j);
            return;
        }
}

// A draw that is drawn with its own clip only draws all its tiles at once:
// whenever it is replayed in one of them, every one of them is drawn again
// with it replayed, none starting from a prefix it is part of.
void spreadOverWholeDraws(Plan& plan) {
    for (bool grew = true; grew;) {
        grew = false;
        for (uint32_t k = 0; k < gKept.size(); ++k) {
            const KeptDraw& d = gKept[k];
            if (!d.img || !d.wholeOnly) continue;
            const TileSpan span(d.box);
            bool replayed = false;
            span.each([&](size_t i) { replayed = replayed || (plan.dirty[i] && plan.start[i] <= k); });
            if (!replayed) continue;
            span.each([&](size_t i) {
                if (plan.dirty[i] && plan.start[i] <= k) return;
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
void planKeeps(Plan& plan) {
    if (!plan.prefixes) return;
    for (size_t t = 0; t < plan.dirty.size(); ++t) {
        if (!plan.dirty[t] || !(plan.from[t] >= 0 || gHasClear || gTrusted)) continue;
        const std::vector<Step>& now = gSteps[t];
        const std::vector<Step>& before = gLastSteps[t];
        size_t same = 0;
        while (same < now.size() && same < before.size() && now[same].digest == before[same].digest)
            ++same;
        int last = static_cast<int>(same) - 1;
        if (!plan.changed[t])
            for (int j = plan.from[t] + 1; j <= last; ++j)
                if (gKept[now[j].kept].wholeOnly) last = j - 1;
        // Pixels a plain copy alone made cost as much to put back as to copy.
        if (last == 0 && gKept[now[0].kept].coversAll) continue;
        if (last > plan.from[t]) plan.keeps.push_back({now[last].kept, t, now[last].digest});
    }
    std::sort(plan.keeps.begin(), plan.keeps.end(),
              [](const Plan::Keep& a, const Plan::Keep& b) { return a.kept < b.kept; });
}

// The tiles of a span that are being drawn, as rectangles: runs along each
// row, a run joined with the one of the same columns in the row above.
void activeRectangles(const TileSpan& span, const std::vector<bool>& active,
                      std::vector<SDL_Rect>& rects) {
    rects.clear();
    const int w = render_core_width(), h = render_core_height();
    std::vector<size_t> open, next; // rectangles that end at the row above, and at this one
    for (int row = span.firstRow; row <= span.lastRow; ++row) {
        next.clear();
        for (int col = span.firstCol; col <= span.lastCol;) {
            if (!active[static_cast<size_t>(row) * gColumns + col]) {
                ++col;
                continue;
            }
            const int first = col;
            while (col <= span.lastCol && active[static_cast<size_t>(row) * gColumns + col])
                ++col;
            const int x = first * kRedrawTile, y = row * kRedrawTile;
            const int rw = std::min(col * kRedrawTile, w) - x;
            const int rh = std::min(y + kRedrawTile, h) - y;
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

// Replays the kept draws into the tiles drawn again, each from its start:
// tiles starting from a prefix get its pixels first; prefixes to keep are
// taken right after their last draw.
void replay(const Plan& plan, SDL_Surface* surface) {
    SDL_Renderer* renderer = render_core_renderer();
    std::vector<std::pair<uint32_t, size_t>> order; // (start, tile)
    for (size_t t = 0; t < plan.dirty.size(); ++t) {
        if (!plan.dirty[t]) continue;
        order.emplace_back(plan.start[t], t);
        // Tiles side by side that start from prefixes get them in one go.
        if (plan.from[t] < 0) continue;
        const bool runGoesOn = (t + 1) % static_cast<size_t>(gColumns) != 0 &&
                               plan.dirty[t + 1] && plan.from[t + 1] >= 0;
        if (runGoesOn) continue;
        size_t first = t;
        while (first % static_cast<size_t>(gColumns) != 0 && plan.dirty[first - 1] &&
               plan.from[first - 1] >= 0)
            --first;
        gPrefixes.restore(surface, first, t - first + 1);
    }
    std::sort(order.begin(), order.end());
    std::vector<bool> active(plan.dirty.size());
    std::vector<SDL_Rect> rects;
    size_t next = 0, nextKeep = 0;
    for (uint32_t k = 0; k < gKept.size(); ++k) {
        for (; next < order.size() && order[next].first <= k; ++next)
            active[order[next].second] = true;
        const KeptDraw& d = gKept[k];
        if (!d.img) {
            if (d.clearNeedless) continue;
            if (!surface) { // the renderer's own clear, of everything
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                continue;
            }
            const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
            // The renderer leaves its last clip on the surface, where it
            // would cut the fill; it sets its own again for its next draws.
            SDL_SetClipRect(surface, nullptr);
            activeRectangles(TileSpan({0, 0, render_core_width(), render_core_height()}), active,
                             rects);
            for (const SDL_Rect& r : rects)
                SDL_FillRect(surface, &r, black);
            continue;
        }
        const TileSpan span(d.box);
        if (d.wholeOnly) {
            if (span.any(active)) {
                drawPictureNow(*d.img, d.x, d.y, d.state, d.clip, d.anchor);
                gTileDraws += int64_t{span.lastCol - span.firstCol + 1} *
                              (span.lastRow - span.firstRow + 1);
            }
        } else {
            activeRectangles(span, active, rects);
            for (const SDL_Rect& r : rects) {
                SDL_Rect part;
                if (!intersect(d.box, r, part) || !intersect(d.clip, r, part)) continue;
                drawPictureNow(*d.img, d.x, d.y, d.state, part, d.anchor);
                gTileDraws += int64_t{(r.w + kRedrawTile - 1) / kRedrawTile} *
                              ((r.h + kRedrawTile - 1) / kRedrawTile);
            }
        }
        if (nextKeep < plan.keeps.size() && plan.keeps[nextKeep].kept == k) {
            if (renderer) SDL_RenderFlush(renderer);
            for (; nextKeep < plan.keeps.size() && plan.keeps[nextKeep].kept == k; ++nextKeep)
                gPrefixes.keep(surface, plan.keeps[nextKeep].tile, plan.keeps[nextKeep].digest);
        }
    }
    if (renderer) SDL_RenderFlush(renderer);
}

void forgetKept();

// A change of how frames are drawn: what is kept so far is drawn the old
// way, the next settle draws every tile.
void switchTo(bool& mode, bool on) {
    if (on == mode) return;
    tile_redraw_settle();
    mode = on;
    gWholeNext = true;
}

void forgetKept() {
    for (KeptDraw& k : gKept)
        if (k.img) k.img->keptDraws = 0;
    gKept.clear();
    for (std::vector<Step>& steps : gSteps)
        steps.clear();
    gBase = 0;
    gHasClear = false;
}

} // namespace

bool tile_redraw_keeping() {
    return (gUnshown || (gOutput && !gWholeFrames)) && render_core_renderer() != nullptr;
}

void tile_redraw_set_unshown(bool on) {
    switchTo(gUnshown, on);
}

bool tile_redraw_unshown() {
    return gUnshown;
}

void tile_redraw_drop_frame() {
    forgetKept();
    // No tile shows what the dropped draws made.
    std::fill(gNow.begin(), gNow.end(), kUnknown);
    gWholeNext = true;
}

void tile_redraw_output(bool on) {
    if (on == gOutput) return;
    if (!on) tile_redraw_settle();
    gOutput = on;
    gWholeNext = true;
}

void tile_redraw_set_whole_frames(bool on) {
    switchTo(gWholeFrames, on);
}

bool tile_redraw_whole_frames() {
    return gWholeFrames;
}

void tile_redraw_clear() {
    sizeTiles();
    std::fill(gNow.begin(), gNow.end(), kClearedSeed);
    // What was drawn before is cleared away in every tile.
    for (std::vector<Step>& steps : gSteps)
        steps.clear();
    gBase = static_cast<uint32_t>(gKept.size());
    gHasClear = true;
    gKept.push_back({});
}

void tile_redraw_draw(const Image& img, float x, float y, const DrawState& state,
                      const PictureAnchor& anchor, const SDL_Rect& clip, const SDL_Rect& box,
                      bool coversAll, bool wholeOnly) {
    sizeTiles();
    if (coversAll && !gKept.empty() && !gKept.back().img) gKept.back().clearNeedless = true;
    const uint64_t digest = drawDigest(*img, x, y, state, anchor, clip);
    const auto kept = static_cast<uint32_t>(gKept.size());
    TileSpan(box).each([&](size_t i) {
        gNow[i] = mix(gNow[i], digest);
        gSteps[i].push_back({gNow[i], kept});
    });
    ++img->keptDraws;
    gKept.push_back({img, x, y, state, anchor, clip, box, false, wholeOnly, coversAll});
}

void tile_redraw_settle() {
    if (!tile_redraw_keeping()) {
        forgetKept();
        gChangedAll = true; // drawn straight, or not at all
        return;
    }
    // Nothing drawn since the last settle: nothing to bring up to date, and
    // a whole redraw asked for still waits for the next draws.
    if (gKept.empty()) return;
    sizeTiles();
    // A new surface holds nothing yet; without one the renderer draws it all.
    SDL_Surface* surface = render_core_direct_surface();
    if (surface != gLastSurface || !surface || gWholeFrames) gWholeNext = true;
    gLastSurface = surface;
    const bool whole = gWholeNext;
    if (whole) {
        // The output's pixels are not what the digests say, and no prefix
        // kept before is taken on trust either.
        gTrusted = false;
        gPrefixes.forget();
    }
    Plan plan;
    plan.prefixes = gPrefixes.fits(surface);
    plan.changed.resize(gNow.size());
    plan.dirty.resize(gNow.size());
    plan.start.resize(gNow.size());
    plan.from.resize(gNow.size());
    bool any = false;
    for (size_t i = 0; i < gNow.size(); ++i) {
        plan.changed[i] = gNow[i] != gShown[i];
        plan.dirty[i] = whole || plan.changed[i];
        if (plan.dirty[i]) planTile(plan, i, UINT32_MAX);
        any = any || plan.dirty[i];
    }
    if (any) {
        spreadOverWholeDraws(plan);
        planKeeps(plan);
        gTilesDrawn += std::count(plan.dirty.begin(), plan.dirty.end(), true);
        replay(plan, surface);
        noteChanged(plan.dirty, gWholeNext);
    }
    // Drawn whole from a clear, every tile shows what its digest says.
    if (whole && gHasClear) gTrusted = true;
    std::swap(gSteps, gLastSteps);
    forgetKept();
    gShown = gNow;
    gWholeNext = false;
}

void tile_redraw_whole_next() {
    gWholeNext = true;
}

void tile_redraw_picture_changing(const ImageObj& img) {
    if (img.keptDraws > 0) tile_redraw_settle();
}

int64_t tile_redraw_tiles_drawn() {
    return gTilesDrawn;
}

bool tile_redraw_take_changed(std::vector<SDL_Rect>& rects) {
    rects.clear();
    const bool some = !gChangedAll && gChanged.size() == gNow.size();
    if (some)
        activeRectangles(TileSpan({0, 0, render_core_width(), render_core_height()}), gChanged,
                         rects);
    gChangedAll = false;
    gChanged.assign(gNow.size(), false);
    return some;
}

int64_t tile_redraw_tile_draws() {
    return gTileDraws;
}

void tile_redraw_reset() {
    forgetKept();
    gPrefixes = TilePrefixes{};
    gOutput = false;
    gUnshown = false;
    gWholeNext = true;
    gChangedAll = true;
    gLastSurface = nullptr;
}
