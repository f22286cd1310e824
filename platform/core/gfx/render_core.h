// What the back ends need of the drawing core.
#pragma once

#include "platform/core/gfx/tile_redraw.h"
#include "platform/pixelbuffer.h"

#include <cstdint>
#include <functional>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

// Attaches the renderer that draws the back buffer: makes the 1024x768
// back-buffer target texture on it and sets it as the render target.
// Textures of images are made again lazily on the new renderer.
void render_core_attach(SDL_Renderer* renderer, int width, int height);
// Where a software renderer's output is a surface the picture is shown
// from 1:1 (the headless surface, a window surface of the picture's size),
// drawing goes straight into it: no back-buffer texture and no copy each
// present. The function gives that surface, or null when the output is
// not such a surface at the moment; on is false to go back to drawing into
// the back-buffer texture. What was drawn so far moves along either way.
void render_core_draw_to_output(bool on, std::function<SDL_Surface*()> outputSurface = {});
bool render_core_drawing_to_output();
// The surface every draw lands in, when the core may write its pixels
// itself (a software renderer drawing straight into its output); null
// otherwise. Queued renderer commands are flushed first.
SDL_Surface* render_core_direct_surface();
// Forgets the renderer (before it is destroyed).
void render_core_detach();
// The back-buffer texture, for presenting (nothing before attach).
SDL_Texture* render_core_backbuffer();
// Called by the back end right before and after it presents: sets the
// render target to the window and back to the back buffer. The frame shown
// is drawn whole when the ones before were not shown.
void render_core_begin_present();
void render_core_end_present();
// Called by the back end at the end of a frame it does not show (the
// window is minimised or hidden): nothing of the frame is drawn or left
// waiting, and the frames up to the next present only keep their draws
// (which a read or a present then draws, whole).
void render_core_frame_unshown();
// When false, drawing calls only track the state (headless --render): not
// even a clear is kept.
void render_core_set_rasterize(bool on);
bool render_core_rasterize();
// The back buffer's pixels (RGBA, alpha 255) as drawn so far.
PixelBuffer render_core_read_backbuffer(int x, int y, int w, int h);
// Reads the part of the back buffer (as drawn so far, from (x, y)) that
// `into` covers, in the SDL pixel format `format`; the rest of `into` is
// zero.
void render_core_read_pixels(PixelBufferObj& into, int x, int y, uint32_t format);
// The renderer lost its textures (SDL_RENDER_TARGETS_RESET and friends).
void render_core_textures_lost();

// Clearing the back buffer to opaque black waits for the next draw: a draw
// that covers all of it with no blending makes the clear needless. Every
// other draw, read or present settles it first. Drawing straight into the
// output, the frame's draws wait too (render_core_redraw()): settling brings the
// output up to date, so every read and present sees the whole frame.
void render_core_request_clear();
// Whether a clear waits; dropping it (the caller is about to cover the
// whole back buffer) or doing it now.
bool render_core_clear_waits();
void render_core_drop_clear();
void render_core_settle_clear();
// The output's pixels were lost or replaced (a window exposed, resized,
// switched to or from full screen, restored): the next frame is drawn whole.
void render_core_redraw_whole();

// The tile redraw of the output (tile_redraw.h): whether draws are kept,
// the tiles drawn, the rectangles changed, whole frames.
TileRedraw& render_core_redraw();
// The attached renderer (nothing before attach).
SDL_Renderer* render_core_renderer();
// The back buffer's size: the attached one, 1024x768 before any attach.
int render_core_width();
int render_core_height();
