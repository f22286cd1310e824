#include "platform/core/gfx/render_core.h"

#include "platform/core/gfx/shot_grab.h"
#include "platform/core/gfx/texture_cache.h"
#include "platform/core/gfx/tile_redraw.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gBackbuffer = nullptr;
int gWidth = kDefaultWidth;
int gHeight = kDefaultHeight;
bool gRasterize = true;
// Drawing goes straight into the renderer's output (see the header).
bool gToOutput = false;
bool gClearWaits = false;
std::function<SDL_Surface*()> gOutputSurface;

// Makes the back-buffer target (when the renderer can) and draws into it.
void makeBackbuffer() {
    gBackbuffer = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    gWidth, gHeight);
    if (gBackbuffer) SDL_SetTextureBlendMode(gBackbuffer, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(gRenderer, gBackbuffer);
}

void clearToBlack() {
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);
}

void dropBackbuffer() {
    if (gBackbuffer) SDL_DestroyTexture(gBackbuffer);
    gBackbuffer = nullptr;
}

// The renderer keeps a clip for the window apart from the texture's: the
// one of the last draw made straight into the window would cut every
// picture put there later.
void targetWholeOutput() {
    SDL_SetRenderTarget(gRenderer, nullptr);
    SDL_RenderSetClipRect(gRenderer, nullptr);
}

} // namespace

void render_core_attach(SDL_Renderer* renderer, int width, int height) {
    if (gRenderer && gRenderer != renderer) render_core_detach();
    if (!renderer || width <= 0 || height <= 0) return;
    tile_redraw_reset();
    dropBackbuffer();
    gRenderer = renderer;
    gWidth = width;
    gHeight = height;
    gToOutput = false;
    gOutputSurface = nullptr;
    gClearWaits = false;
    makeBackbuffer();
    clearToBlack();
}

void render_core_detach() {
    if (!gRenderer) return;
    tile_redraw_reset();
    releaseAllImageTextures();
    dropBackbuffer();
    gRenderer = nullptr;
    gToOutput = false;
    gOutputSurface = nullptr;
    gClearWaits = false;
}

void render_core_draw_to_output(bool on, std::function<SDL_Surface*()> outputSurface) {
    if (!gRenderer || on == gToOutput) return;
    render_core_settle_clear();
    if (on) {
        // The picture so far moves to the output, 1:1.
        targetWholeOutput();
        if (gBackbuffer) {
            SDL_SetTextureBlendMode(gBackbuffer, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(gRenderer, gBackbuffer, nullptr, nullptr);
        }
        dropBackbuffer();
        gOutputSurface = std::move(outputSurface);
        gToOutput = true;
        tile_redraw_output(true);
        return;
    }
    tile_redraw_output(false);
    // Back into a texture, taking along what the output holds.
    std::vector<uint32_t> words(static_cast<size_t>(gWidth) * gHeight, 0xff000000u);
    SDL_Rect whole{0, 0, gWidth, gHeight};
    SDL_RenderReadPixels(gRenderer, &whole, SDL_PIXELFORMAT_ARGB8888, words.data(), gWidth * 4);
    gToOutput = false;
    gOutputSurface = nullptr;
    makeBackbuffer();
    if (gBackbuffer) SDL_UpdateTexture(gBackbuffer, nullptr, words.data(), gWidth * 4);
}

bool render_core_drawing_to_output() {
    return gToOutput;
}

SDL_Surface* render_core_direct_surface() {
    if (!gRenderer || !gToOutput || !gOutputSurface) return nullptr;
    SDL_Surface* surface = gOutputSurface();
    if (!surface || surface->w != gWidth || surface->h != gHeight) return nullptr;
    SDL_RenderFlush(gRenderer);
    return surface;
}

SDL_Texture* render_core_backbuffer() {
    return gBackbuffer;
}

void render_core_begin_present() {
    render_core_settle_clear();
    tile_redraw_set_unshown(false);
    if (gRenderer && !gToOutput) targetWholeOutput();
}

void render_core_frame_unshown() {
    if (!gRenderer) return;
    tile_redraw_drop_frame();
    tile_redraw_set_unshown(true);
    gClearWaits = false;
    // Whatever reached the renderer is done now, not queued until a present.
    SDL_RenderFlush(gRenderer);
}

void render_core_end_present() {
    if (gRenderer && !gToOutput) SDL_SetRenderTarget(gRenderer, gBackbuffer);
}

void render_core_set_rasterize(bool on) {
    gRasterize = on;
}
bool render_core_rasterize() {
    return gRasterize;
}

void render_core_request_clear() {
    if (!gRenderer || !gRasterize) return;
    if (tile_redraw_keeping())
        tile_redraw_clear();
    else
        gClearWaits = true;
}

bool render_core_clear_waits() {
    return gClearWaits;
}

void render_core_drop_clear() {
    gClearWaits = false;
}

void render_core_settle_clear() {
    tile_redraw_settle();
    if (!gClearWaits) return;
    gClearWaits = false;
    if (gRenderer) clearToBlack();
}

void render_core_redraw_whole() {
    tile_redraw_whole_next();
}

PixelBuffer render_core_read_backbuffer(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    PixelBuffer out = newUnsetPixelBuffer(w, h);
    copyBackBufferInto(*out, x, y);
    // Alpha is meaningless in the back buffer.
    shotPixelsToOpaqueRgba(*out, ShotLayout::Rgba);
    return out;
}

void render_core_textures_lost() {
    if (!gRenderer) return;
    releaseAllImageTextures();
    if (gToOutput) {
        tile_redraw_whole_next();
        return;
    }
    dropBackbuffer();
    makeBackbuffer();
    clearToBlack();
}

SDL_Renderer* render_core_renderer() {
    return gRenderer;
}
int render_core_width() {
    return gWidth;
}
int render_core_height() {
    return gHeight;
}
