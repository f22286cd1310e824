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
#pragma once

#include "platform/image.h"

#include <SDL.h>

#include <vector>

struct DrawState;
class ImageObj;

constexpr int kRedrawTile = 32;

// Where a picture's anchor was when it was drawn: the picture's own may
// move before a kept draw is replayed.
struct PictureAnchor {
    float x = 0, y = 0;
};

// Whether draws are kept for the next settle (the output is drawn into
// directly and whole frames are not asked for, or the frames are not shown).
bool tile_redraw_keeping();
// While frames are not shown (a minimised or hidden window) every path
// keeps its draws; a settle then draws every tile, a frame's end drops them.
void tile_redraw_set_unshown(bool on);
bool tile_redraw_unshown();
// The frame ends without being shown: its kept draws go undrawn, and the
// next settle draws every tile.
void tile_redraw_drop_frame();
// Called by the drawing core when drawing straight into the output starts
// or ends; starting draws the next frame whole.
void tile_redraw_output(bool on);
// Every frame drawn whole, with no keeping at all: FRIMBEL_WHOLE_FRAMES=1
// in the environment or the headless runner's --whole-frames.
void tile_redraw_set_whole_frames(bool on);
bool tile_redraw_whole_frames();

// A clear of the whole back buffer to opaque black at this point of the frame.
void tile_redraw_clear();
// A draw of a picture with the drawing state and its clip; `box` holds
// every pixel it may change (cut to the clip). A draw that covers the whole
// back buffer with no blending makes a clear just before it needless.
// `wholeOnly` for a draw whose pixels depend on its clip (the renderer's
// scaled upright blit samples from where the clip cuts it): it is never
// cut to tiles, so whenever one of its tiles is drawn again, all of them are.
void tile_redraw_draw(const Image& img, float x, float y, const DrawState& state,
                      const PictureAnchor& anchor, const SDL_Rect& clip, const SDL_Rect& box,
                      bool coversAll, bool wholeOnly);
// Brings the output up to date with every draw kept so far.
void tile_redraw_settle();
// The next settle draws every tile (the output's pixels were lost or
// replaced: exposed, resized, switched to or from full screen).
void tile_redraw_whole_next();
// A picture is about to be written: draws of it still kept are settled
// first, so they show it as it was when they were made.
void tile_redraw_picture_changing(const ImageObj& img);
// How many tiles settling has drawn since the start; every tile of every
// settled frame while whole frames are drawn.
int64_t tile_redraw_tiles_drawn();
// The output's rectangles drawn again by settling since the last call, for a
// back end that shows only what changed; false when any pixel may have
// changed (every tile was drawn, or draws went straight to the output
// without being kept), and `rects` is then left empty.
bool tile_redraw_take_changed(std::vector<SDL_Rect>& rects);
// How many times settling has replayed a kept draw into a tile since the
// start (a draw replayed into six tiles counts six): a tile that starts from
// the pixels its unchanged first draws left replays only the draws after.
int64_t tile_redraw_tile_draws();
// Forgets every kept draw (the renderer goes).
void tile_redraw_reset();

// Draws one picture now with the given state, anchor and clip (draw.cpp):
// also the replay of a kept draw.
void drawPictureNow(ImageObj& img, float x, float y, const DrawState& state, const SDL_Rect& clip,
                    const PictureAnchor& anchor);
