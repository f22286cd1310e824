// Redrawing only what changed, on a software renderer drawing straight into
// its output surface. The frame's draws are kept, not drawn; every 32x32
// tile of the output gets a digest of the draws that touch it, in order
// (the picture and its content version, where and how it is drawn, the
// clip), chained to the tile's digest of the frame before unless a clear
// came first. When the frame is settled (presented or read), tiles whose
// digest is the one they showed keep their pixels; the others are drawn
// again by replaying the kept draws clipped to them. A tile drawn again
// whose first draws are the ones of a frame before starts from the pixels
// those draws left, kept then (one tile's worth a tile, tile_prefix.h), and
// replays only the draws after them.
//
// The render core owns the one TileRedraw (render_core_redraw()) and gives
// it the output it draws into (RedrawOutput); each kept draw comes with the
// routine that draws it (DrawNow), so the redraw knows nothing of how a
// picture is drawn.
#pragma once

#include "platform/core/gfx/tile_prefix.h"
#include "platform/image.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

struct DrawState;
class ImageObj;

constexpr int kRedrawTile = 32;

// Where a picture's anchor was when it was drawn: the picture's own may
// move before a kept draw is replayed.
struct PictureAnchor {
    float x = 0, y = 0;
};

// Draws one picture now with the given state, anchor and clip: how a kept
// draw is drawn, first or replayed into a tile (the drawing core's).
using DrawNow = void (*)(ImageObj& img, float x, float y, const DrawState& state,
                         const SDL_Rect& clip, const PictureAnchor& anchor);

// The output the redraw brings up to date: the render core's.
class RedrawOutput {
  public:
    // Whether a renderer is attached (nothing is kept without one).
    virtual bool attached() const = 0;
    // The back buffer's size.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The surface every draw lands in when the core may write its pixels
    // itself, null otherwise; queued renderer commands are flushed first.
    virtual SDL_Surface* directSurface() = 0;
    // Queued renderer commands are done now.
    virtual void flush() = 0;
    // The renderer clears all of its target to opaque black.
    virtual void clearToBlack() = 0;

  protected:
    ~RedrawOutput() = default;
};

class TileRedraw {
  public:
    // Draws every frame whole from the start when FRIMBEL_WHOLE_FRAMES is
    // set (and not "0") in the environment.
    explicit TileRedraw(RedrawOutput& output);
    ~TileRedraw();
    TileRedraw(const TileRedraw&) = delete;
    TileRedraw& operator=(const TileRedraw&) = delete;

    // Whether draws are kept for the next settle (the output is drawn into
    // directly and whole frames are not asked for, or the frames are not
    // shown).
    bool keeping() const;
    // While frames are not shown (a minimised or hidden window) every path
    // keeps its draws; a settle then draws every tile, a frame's end drops
    // them.
    void setUnshown(bool on);
    bool unshown() const { return unshown_; }
    // The frame ends without being shown: its kept draws go undrawn, and the
    // next settle draws every tile.
    void dropFrame();
    // Drawing straight into the output starts or ends; starting draws the
    // next frame whole.
    void setDrawingToOutput(bool on);
    // Every frame drawn whole, with no keeping at all: FRIMBEL_WHOLE_FRAMES=1
    // in the environment or the headless runner's --whole-frames.
    void setWholeFrames(bool on);

    // A clear of the whole back buffer to opaque black at this point of the
    // frame.
    void keepClear();
    // A draw of a picture with the drawing state and its clip, to be drawn
    // by `drawNow`; `box` holds every pixel it may change (cut to the clip).
    // A draw that covers the whole back buffer with no blending makes a
    // clear just before it needless. `wholeOnly` for a draw whose pixels
    // depend on its clip (the renderer's scaled upright blit samples from
    // where the clip cuts it): it is never cut to tiles, so whenever one of
    // its tiles is drawn again, all of them are.
    void keepDraw(const Image& img, float x, float y, const DrawState& state,
                  const PictureAnchor& anchor, const SDL_Rect& clip, const SDL_Rect& box,
                  bool coversAll, bool wholeOnly, DrawNow drawNow);
    // Brings the output up to date with every draw kept so far.
    void settle();
    // The next settle draws every tile (the output's pixels were lost or
    // replaced: exposed, resized, switched to or from full screen).
    void redrawWholeNext() { wholeNext_ = true; }
    // A picture is about to be written: draws of it still kept are settled
    // first, so they show it as it was when they were made.
    void pictureChanging(const ImageObj& img);
    // How many tiles settling has drawn since the start; every tile of every
    // settled frame while whole frames are drawn.
    int64_t tilesDrawn() const { return tilesDrawn_; }
    // How many times settling has replayed a kept draw into a tile since the
    // start (a draw replayed into six tiles counts six): a tile that starts
    // from the pixels its unchanged first draws left replays only the draws
    // after.
    int64_t tileDraws() const { return tileDraws_; }
    // The output's rectangles drawn again by settling since the last call,
    // for a back end that shows only what changed; false when any pixel may
    // have changed (every tile was drawn, or draws went straight to the
    // output without being kept), and `rects` is then left empty.
    bool takeChanged(std::vector<SDL_Rect>& rects);
    // Forgets every kept draw (the renderer goes or comes).
    void reset();

    // The tiles of a span of the tile grid that `active` marks, as the
    // output's rectangles: runs along each row, a run joined with the one in
    // the row above only when both have the same columns, so the rectangles
    // cover the marked tiles and no others. `active` holds `columns` tiles a
    // row; the output is `width` x `height` pixels (the last tiles are cut
    // to it). Public for the drawing tests.
    static void activeRectangles(int firstCol, int lastCol, int firstRow, int lastRow, int columns,
                                 int width, int height, const std::vector<bool>& active,
                                 std::vector<SDL_Rect>& rects);

  private:
    struct KeptDraw; // tile_redraw.cpp
    // One kept draw as a tile sees it: the tile's digest after it.
    struct Step {
        uint64_t digest;
        uint32_t kept; // its place in kept_
    };
    struct TileSpan;
    struct Plan;

    void sizeTiles();
    void noteChanged(const std::vector<bool>& dirty, bool whole);
    void planTile(Plan& plan, size_t tile, uint32_t limit) const;
    void spreadOverWholeDraws(Plan& plan) const;
    void planKeeps(Plan& plan) const;
    void replay(const Plan& plan, SDL_Surface* surface);
    void switchTo(bool& mode, bool on);
    void forgetKept();

    RedrawOutput& output_;
    bool wholeFrames_;
    bool drawingToOutput_ = false;
    bool unshown_ = false;
    bool wholeNext_ = true;
    int columns_ = 0, rows_ = 0;
    // Each tile's digest of the draws kept so far, and of the frame it shows.
    std::vector<uint64_t> now_, shown_;
    std::vector<KeptDraw> kept_;
    SDL_Surface* lastSurface_ = nullptr;
    int64_t tilesDrawn_ = 0, tileDraws_ = 0;
    // Each tile's draws since the settle's last clear (or its start), and
    // those of the settle before.
    std::vector<std::vector<Step>> steps_, lastSteps_;
    // Where the settle's last clear is in kept_; 0 without one.
    uint32_t lastClear_ = 0;
    bool hasClear_ = false;
    // The output holds what shown_ says of every tile, made from a clear on.
    bool outputMatchesShown_ = false;
    TilePrefixes prefixes_;
    // The tiles drawn since the last takeChanged, or all of them.
    std::vector<bool> changed_;
    bool changedAll_ = true;
};
