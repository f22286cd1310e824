/*
 * Draws each frame into a picture-sized surface through its own software renderer, then scales it
 * into the window's surface inside a letterbox. start hands that renderer to the drawing core,
 * present shows each frame, and stop gives the core back the window's renderer. lastOut_ and
 * lastBox_ carry from one present to the next, deciding whether changed tiles or the whole frame
 * are scaled.
 */
#include "platform/sdl/scaled_output.h"

#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/tile_redraw.h"

namespace {

// The 32-bit formats the drawing core writes itself.
bool drawnDirectly(Uint32 format) {
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

// pitch counts bytes, so the row is found in bytes and x then counts 32-bit pixels. With pitch
// 2560, y 10 and x 5, that is byte 25600 plus 5 pixels, which is byte 25620.
const uint32_t* pixelsAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<ptrdiff_t>(y) * s->pitch) +
           x;
}

uint32_t* pixelsAt(SDL_Surface* s, int x, int y) {
    return const_cast<uint32_t*>(pixelsAt(static_cast<const SDL_Surface*>(s), x, y));
}

bool sameBox(const Letterbox& a, const Letterbox& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

bool ScaledOutput::canShowIn(SDL_Window* window) {
    SDL_Surface* out = SDL_GetWindowSurface(window);
    return out != nullptr && drawnDirectly(out->format->format);
}

bool ScaledOutput::start(SDL_Window* window, int width, int height) {
    SDL_Surface* out = SDL_GetWindowSurface(window);
    if (out == nullptr || !drawnDirectly(out->format->format)) return false;
    const Uint32 format = out->format->format;
    // The surface and renderer are made again only when the format or size changed.
    if (frame_ == nullptr || frame_->format->format != format || frame_->w != width ||
        frame_->h != height) {
        release();
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
        if (frame_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(frame_);
        if (renderer_ == nullptr) {
            release();
            return false;
        }
    }
    render_core_attach(renderer_, width, height);
    SDL_Surface* frame = frame_;
    render_core_draw_to_output(true, [frame] { return frame; });
    // A null lastOut_ makes the first present scale the whole frame.
    lastOut_ = nullptr;
    active_ = true;
    return true;
}

// The surface and renderer are kept, so a later start of the same size and format reuses them.
void ScaledOutput::stop(SDL_Renderer* windowRenderer, int width, int height) {
    if (!active_) return;
    active_ = false;
    render_core_attach(windowRenderer, width, height);
}

bool ScaledOutput::outputSize(SDL_Window* window, int& w, int& h) const {
    SDL_Surface* out = SDL_GetWindowSurface(window);
    if (out == nullptr) return false;
    w = out->w;
    h = out->h;
    return true;
}

void ScaledOutput::present(SDL_Window* window, const Letterbox& box) {
    render_core_begin_present();
    SDL_RenderFlush(renderer_);
    SDL_Surface* out = SDL_GetWindowSurface(window);
    const bool fits = out != nullptr && drawnDirectly(out->format->format) && box.x >= 0 &&
                      box.y >= 0 && box.w > 0 && box.h > 0 && box.x + box.w <= out->w &&
                      box.y + box.h <= out->h;
    if (!fits) {
        // Changed tiles are taken even when nothing is shown, so they do not carry into a later
        // frame.
        render_core_redraw().takeChanged(changed_);
        lastOut_ = nullptr;
        render_core_end_present();
        return;
    }
    scaler_.setSizes(frame_->w, frame_->h, box.w, box.h);
    const bool some = render_core_redraw().takeChanged(changed_);
    if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
    // A false from takeChanged, a new window surface, or a moved or resized box (say x going from
    // 0 to 80) needs the whole frame. This branch unlocks after scaleWhole, while scaleChanged
    // unlocks itself.
    if (!some || out != lastOut_ || !sameBox(box, lastBox_)) {
        scaleWhole(out, box);
        if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
        SDL_UpdateWindowSurface(window);
    } else {
        scaleChanged(window, out, box);
    }
    lastOut_ = out;
    lastBox_ = box;
    render_core_end_present();
}

void ScaledOutput::scaleWhole(SDL_Surface* out, const Letterbox& box) {
    // The whole surface is cleared before the box is drawn over, leaving black only in the
    // margins.
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0)); // the margins
    scaler_.scale(pixelsAt(frame_, 0, 0), frame_->pitch, pixelsAt(out, box.x, box.y), out->pitch,
                  {0, 0, box.w, box.h}, SDL_ISPIXELFORMAT_ALPHA(out->format->format));
}

void ScaledOutput::scaleChanged(SDL_Window* window, SDL_Surface* out, const Letterbox& box) {
    handed_.clear();
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(out->format->format);
    for (const SDL_Rect& r : changed_) {
        // Each changed picture rectangle maps to the letterbox pixels it reaches. These are
        // scaled, then handed on in window coordinates by adding the box's origin.
        const ScaleRect reach = scaler_.reach({r.x, r.y, r.w, r.h});
        if (reach.w <= 0) continue;
        scaler_.scale(pixelsAt(frame_, 0, 0), frame_->pitch, pixelsAt(out, box.x, box.y),
                      out->pitch, reach, alpha);
        handed_.push_back({box.x + reach.x, box.y + reach.y, reach.w, reach.h});
    }
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    if (!handed_.empty())
        SDL_UpdateWindowSurfaceRects(window, handed_.data(), static_cast<int>(handed_.size()));
}

void ScaledOutput::release() {
    // The renderer draws into frame_, so it is destroyed first.
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (frame_ != nullptr) SDL_FreeSurface(frame_);
    frame_ = nullptr;
    active_ = false;
}
