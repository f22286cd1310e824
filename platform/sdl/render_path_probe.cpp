#include "platform/sdl/render_path_probe.h"

RenderProbeOutcome probeRenderPath() {
    RenderProbeOutcome outcome;
    if (renderPathWishFromEnvironment().driverSet) return outcome;
    if (!hasGpuDeviceNode("/dev")) {
        outcome.status = RenderProbeOutcome::Status::NoGpuDevice;
        return outcome;
    }
    outcome.status = RenderProbeOutcome::Status::Answered;
    outcome.answer.renderer = "none";
    // Hidden: nothing shows, and no focus moves.
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (window == nullptr) return outcome;
    if (SDL_Renderer* made = SDL_CreateRenderer(window, -1, kAcceleratedRendererFlags)) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(made, &info) == 0 && info.name != nullptr) {
            outcome.answer.renderer = info.name;
            if (const char* gl = glRendererOf(made)) outcome.answer.glRenderer = gl;
        }
        SDL_DestroyRenderer(made);
    }
    SDL_DestroyWindow(window);
    return outcome;
}
