#include "platform/core/gfx/tile_redraw.h"

#include "platform/core/gfx/draw_state.h"
#include "platform/core/gfx/image_obj.h"
#include "platform/core/gfx/render_core.h"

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
int64_t gTilesDrawn = 0;
// The tiles drawn since the last tile_redraw_take_changed, or all of them.
std::vector<bool> gChanged;
bool gChangedAll = true;

void sizeTiles() {
    const int columns = (render_core_width() + kRedrawTile - 1) / kRedrawTile;
    const int rows = (render_core_height() + kRedrawTile - 1) / kRedrawTile;
    if (columns == gColumns && rows == gRows) return;
    gColumns = columns;
    gRows = rows;
    gNow.assign(static_cast<size_t>(columns) * rows, kUnknown);
    gShown.assign(gNow.size(), kUnknown);
    gChanged.assign(gNow.size(), false);
    gChangedAll = true;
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

// A draw that is drawn with its own clip only reaches tiles that are drawn
// anyway, or none: whenever one of its tiles is to be drawn, all are.
void spreadOverWholeDraws(std::vector<bool>& dirty) {
    for (bool grew = true; grew;) {
        grew = false;
        for (const KeptDraw& k : gKept) {
            if (!k.img || !k.wholeOnly) continue;
            const TileSpan span(k.box);
            if (!span.any(dirty)) continue;
            span.each([&](size_t i) {
                grew = grew || !dirty[i];
                dirty[i] = true;
            });
        }
    }
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (left >= right || top >= bottom) return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

// The tiles to draw as rectangles: runs of tiles along each row, a run
// joined with the one of the same columns in the row above.
std::vector<SDL_Rect> dirtyRectangles(const std::vector<bool>& dirty) {
    std::vector<SDL_Rect> rects;
    std::vector<size_t> open; // rectangles that end at the row above
    const int w = render_core_width(), h = render_core_height();
    for (int row = 0; row < gRows; ++row) {
        std::vector<size_t> next;
        for (int col = 0; col < gColumns;) {
            if (!dirty[static_cast<size_t>(row) * gColumns + col]) {
                ++col;
                continue;
            }
            const int first = col;
            while (col < gColumns && dirty[static_cast<size_t>(row) * gColumns + col])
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
        open = std::move(next);
    }
    return rects;
}

void replay(const std::vector<SDL_Rect>& rects, const std::vector<bool>& dirty) {
    SDL_Renderer* renderer = render_core_renderer();
    for (const KeptDraw& k : gKept) {
        if (!k.img) {
            if (k.clearNeedless) continue;
            SDL_Surface* surface = render_core_direct_surface();
            if (!surface) { // the renderer's own clear, of everything
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                continue;
            }
            const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
            for (const SDL_Rect& r : rects)
                SDL_FillRect(surface, &r, black);
            continue;
        }
        if (k.wholeOnly) {
            if (TileSpan(k.box).any(dirty))
                drawPictureNow(*k.img, k.x, k.y, k.state, k.clip, k.anchor);
            continue;
        }
        for (const SDL_Rect& r : rects) {
            SDL_Rect part;
            if (!intersect(k.box, r, part) || !intersect(k.clip, r, part)) continue;
            drawPictureNow(*k.img, k.x, k.y, k.state, part, k.anchor);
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
    gKept.push_back({});
}

void tile_redraw_draw(const Image& img, float x, float y, const DrawState& state,
                      const PictureAnchor& anchor, const SDL_Rect& clip, const SDL_Rect& box,
                      bool coversAll, bool wholeOnly) {
    sizeTiles();
    if (coversAll && !gKept.empty() && !gKept.back().img) gKept.back().clearNeedless = true;
    const uint64_t digest = drawDigest(*img, x, y, state, anchor, clip);
    TileSpan(box).each([&](size_t i) { gNow[i] = mix(gNow[i], digest); });
    ++img->keptDraws;
    gKept.push_back({img, x, y, state, anchor, clip, box, false, wholeOnly});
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
    std::vector<bool> dirty(gNow.size());
    bool any = false;
    for (size_t i = 0; i < gNow.size(); ++i) {
        dirty[i] = gWholeNext || gNow[i] != gShown[i];
        any = any || dirty[i];
    }
    if (any) {
        spreadOverWholeDraws(dirty);
        gTilesDrawn += std::count(dirty.begin(), dirty.end(), true);
        replay(dirtyRectangles(dirty), dirty);
        noteChanged(dirty, gWholeNext);
    }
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
    if (some) rects = dirtyRectangles(gChanged);
    gChangedAll = false;
    gChanged.assign(gNow.size(), false);
    return some;
}

void tile_redraw_reset() {
    forgetKept();
    gOutput = false;
    gUnshown = false;
    gWholeNext = true;
    gChangedAll = true;
    gLastSurface = nullptr;
}
