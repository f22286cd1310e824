// Full screen on the software renderer: the frames are drawn into a surface
// of the picture's own size, redrawn tile by tile as in a window, and only
// the letterbox pixels that the changed tiles reach are scaled into the
// window's surface and handed to the window. The first frame shown, and
// every one after the window's surface or the letterbox changed, is scaled
// whole, with the black margins.
#pragma once

#include "platform/core/gfx/letterbox_scaler.h"
#include "platform/sdl/sdl_input_map.h"

#include <SDL.h>

#include <vector>

class ScaledOutput {
  public:
    ~ScaledOutput() { release(); }

    // Whether frames can go this way into the window as its surface is now.
    static bool canShowIn(SDL_Window* window);
    // The drawing core takes the picture-sized surface and its own renderer
    // (the textures are made again on it); false when they cannot be made.
    bool start(SDL_Window* window, int width, int height);
    // The drawing core goes back to the window's renderer.
    void stop(SDL_Renderer* windowRenderer, int width, int height);
    bool active() const { return active_; }
    // The output's size in pixels: the window's surface's.
    bool outputSize(SDL_Window* window, int& w, int& h) const;
    // Shows the frame drawn since the last present in the letterbox.
    void present(SDL_Window* window, const Letterbox& box);
    // Frees the surface and its renderer (the core must not hold them).
    void release();

  private:
    void scaleWhole(SDL_Surface* out, const Letterbox& box);
    void scaleChanged(SDL_Window* window, SDL_Surface* out, const Letterbox& box);

    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool active_ = false;
    LetterboxScaler scaler_;
    // What the window's surface showed at the last present: a new surface
    // or letterbox holds nothing of it.
    SDL_Surface* lastOut_ = nullptr;
    Letterbox lastBox_{0, 0, 0, 0};
    std::vector<SDL_Rect> changed_, handed_;
};
