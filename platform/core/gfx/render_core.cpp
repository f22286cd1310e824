/*
 * Keeps the attached SDL renderer and where drawing lands: a gWidth x gHeight target texture as
 * back buffer, or, after render_core_draw_to_output(true), the output itself. A requested clear
 * waits in gClearWaits (or in the TileRedraw while it keeps draws) until render_core_settle_clear,
 * which switches, presents and reads call first. Presents are bracketed by begin/end, which target
 * the window and then the texture again.
 */
#include "platform/core/gfx/render_core.h"

#include "platform/core/gfx/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {

// The size until the first attach; render_core_width and render_core_height report it before then.
constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gBackbuffer = nullptr;
int gWidth = kDefaultWidth;
int gHeight = kDefaultHeight;
bool gRasterize = true;
// Drawing goes straight into the renderer's output (see the header).
bool gToOutput = false;
// A clear to black requested and not yet done; only render_core_settle_clear does it, while
// frame_unshown, drop_clear, attach and detach forget it.
bool gClearWaits = false;
// Gives the surface drawn into; set only while gToOutput is true.
std::function<SDL_Surface*()> gOutputSurface;

void clearToBlack();

// The output as the tile redraw sees it.
class CoreOutput final : public RedrawOutput {
  public:
    bool attached() const override { return gRenderer != nullptr; }
    int width() const override { return gWidth; }
    int height() const override { return gHeight; }
    SDL_Surface* directSurface() override { return render_core_direct_surface(); }
    void flush() override {
        if (gRenderer) SDL_RenderFlush(gRenderer);
    }
    void clearToBlack() override { ::clearToBlack(); }
};
CoreOutput gCoreOutput;
TileRedraw gRedraw{gCoreOutput};

// Makes the back-buffer target (when the renderer can) and draws into it.
void makeBackbuffer() {
    // If the texture cannot be made, gBackbuffer stays null and setting a null target sends
    // drawing to the window instead.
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
    // A different renderer detaches the old one first, releasing the image textures made on it.
    if (gRenderer && gRenderer != renderer) render_core_detach();
    // Bad arguments change nothing, except that an old renderer detached just above stays
    // detached.
    if (!renderer || width <= 0 || height <= 0) return;
    gRedraw.reset();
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
    gRedraw.reset();
    releaseAllImageTextures();
    dropBackbuffer();
    gRenderer = nullptr;
    gToOutput = false;
    gOutputSurface = nullptr;
    gClearWaits = false;
}

void render_core_draw_to_output(bool on, std::function<SDL_Surface*()> outputSurface) {
    if (!gRenderer || on == gToOutput) return;
    // Settling first makes the waiting clear land in the picture that moves.
    render_core_settle_clear();
    if (on) {
        // The picture so far moves to the output, 1:1.
        targetWholeOutput();
        if (gBackbuffer) {
            SDL_SetTextureBlendMode(gBackbuffer, SDL_BLENDMODE_NONE);
            // Copies the texture over the whole output, stretched when the sizes differ.
            SDL_RenderCopy(gRenderer, gBackbuffer, nullptr, nullptr);
        }
        dropBackbuffer();
        gOutputSurface = std::move(outputSurface);
        gToOutput = true;
        gRedraw.setDrawingToOutput(true);
        return;
    }
    gRedraw.setDrawingToOutput(false);
    // Back into a texture, taking along what the output holds.
    std::vector<uint32_t> words(static_cast<size_t>(gWidth) * gHeight, 0xff000000u);
    SDL_Rect whole{0, 0, gWidth, gHeight};
    SDL_RenderReadPixels(gRenderer, &whole, SDL_PIXELFORMAT_ARGB8888, words.data(), gWidth * 4);
    gToOutput = false;
    gOutputSurface = nullptr;
    // makeBackbuffer also sets the new texture as target, so drawing resumes there on top of the
    // output's pixels.
    makeBackbuffer();
    if (gBackbuffer) SDL_UpdateTexture(gBackbuffer, nullptr, words.data(), gWidth * 4);
}

bool render_core_drawing_to_output() {
    return gToOutput;
}

SDL_Surface* render_core_direct_surface() {
    if (!gRenderer || !gToOutput || !gOutputSurface) return nullptr;
    SDL_Surface* surface = gOutputSurface();
    // A surface of another size gives null, so callers only get a surface matching the back
    // buffer's size.
    if (!surface || surface->w != gWidth || surface->h != gHeight) return nullptr;
    // Queued commands are flushed so they land before the caller writes pixels itself.
    SDL_RenderFlush(gRenderer);
    return surface;
}

SDL_Texture* render_core_backbuffer() {
    return gBackbuffer;
}

void render_core_begin_present() {
    render_core_settle_clear();
    gRedraw.setUnshown(false);
    // Drawing to the output already targets the window, so only the texture mode switches target.
    if (gRenderer && !gToOutput) targetWholeOutput();
}

void render_core_frame_unshown() {
    if (!gRenderer) return;
    gRedraw.dropFrame();
    gRedraw.setUnshown(true);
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
    // While the redraw keeps draws the clear is kept with them; otherwise it waits for settle.
    if (gRedraw.keeping())
        gRedraw.keepClear();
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
    gRedraw.settle();
    if (!gClearWaits) return;
    gClearWaits = false;
    if (gRenderer) clearToBlack();
}

void render_core_redraw_whole() {
    gRedraw.redrawWholeNext();
}

void render_core_read_pixels(PixelBufferObj& into, int x, int y, uint32_t format) {
    render_core_settle_clear();
    const int left = std::max(x, 0), top = std::max(y, 0);
    // Clamps the rectangle to the back buffer, in 64 bits so x + width cannot overflow: x = -10,
    // width 100 and gWidth 1024 read columns 0 to 89.
    const int right = static_cast<int>(std::min<int64_t>(int64_t{x} + into.width, gWidth));
    const int bottom = static_cast<int>(std::min<int64_t>(int64_t{y} + into.height, gHeight));
    const bool inside = left < right && top < bottom;
    // A reused buffer holds an older picture where this one does not reach.
    if (!gRenderer || !inside || right - left < into.width || bottom - top < into.height)
        std::fill(into.storage.begin(), into.storage.end(), 0);
    if (!gRenderer || !inside) return;
    const SDL_Rect rect{left, top, right - left, bottom - top};
    // The first pixel read lands (top - y) rows and (left - x) pixels into `into`: 10 pixels in
    // for the example above.
    uint8_t* at = into.pixels + static_cast<size_t>(top - y) * into.pitch + (left - x) * 4;
    SDL_RenderReadPixels(gRenderer, &rect, format, at, into.pitch);
}

PixelBuffer render_core_read_backbuffer(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    PixelBuffer out = newUnsetPixelBuffer(w, h);
    render_core_read_pixels(*out, x, y, SDL_PIXELFORMAT_RGBA32);
    // Alpha is meaningless in the back buffer.
    for (int row = 0; row < out->height; ++row) {
        uint8_t* p = out->pixels + static_cast<size_t>(row) * out->pitch;
        for (int i = 0; i < out->width; ++i)
            p[i * 4 + 3] = 255;
    }
    return out;
}

void render_core_textures_lost() {
    if (!gRenderer) return;
    releaseAllImageTextures();
    // Drawing to the output has no back-buffer texture to remake; the next frame is drawn whole
    // instead.
    if (gToOutput) {
        gRedraw.redrawWholeNext();
        return;
    }
    // The texture is made anew and black: what the back buffer held is lost.
    dropBackbuffer();
    makeBackbuffer();
    clearToBlack();
}

TileRedraw& render_core_redraw() {
    return gRedraw;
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
