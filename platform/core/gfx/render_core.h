// What the back ends need of the drawing core.
#pragma once

#include "platform/pixelbuffer.h"

struct SDL_Renderer;
struct SDL_Texture;

// Attaches the renderer that draws the back buffer: makes the 1024x768
// back-buffer target texture on it and sets it as the render target.
// Textures of images are made again lazily on the new renderer.
void render_core_attach(SDL_Renderer* renderer, int width, int height);
// Forgets the renderer (before it is destroyed).
void render_core_detach();
// The back-buffer texture, for presenting (nothing before attach).
SDL_Texture* render_core_backbuffer();
// Called by the back end right before and after it presents: sets the
// render target to the window and back to the back buffer.
void render_core_begin_present();
void render_core_end_present();
// When false, drawing calls only track the state (headless --render).
void render_core_set_rasterize(bool on);
bool render_core_rasterize();
// The back buffer's pixels (RGBA, alpha 255) as drawn so far.
PixelBuffer render_core_read_backbuffer(int x, int y, int w, int h);
// The renderer lost its textures (SDL_RENDER_TARGETS_RESET and friends).
void render_core_textures_lost();

// The attached renderer (nothing before attach).
SDL_Renderer* render_core_renderer();
// The back buffer's size: the attached one, 1024x768 before any attach.
int render_core_width();
int render_core_height();
