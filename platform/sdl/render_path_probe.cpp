#include "platform/sdl/render_path_probe.h"

#include "platform/sdl/x11_connection.h"

SDL_Renderer* makeAcceleratedRenderer(SDL_Window* window, std::string& glRenderer,
                                      std::string& failure) {
    X11ErrorTrap trap(x11DisplayOf(window));
    SDL_ClearError();
    SDL_Renderer* made = SDL_CreateRenderer(window, -1, kAcceleratedRendererFlags);
    if (made == nullptr) failure = SDL_GetError();
    const char* gl = made != nullptr ? glRendererOf(made) : nullptr;
    glRenderer = gl != nullptr ? gl : "";
    // Whatever SDL made of a driver the server refused is not drawn with.
    if (made != nullptr && trap.caught()) {
        SDL_DestroyRenderer(made);
        made = nullptr;
        glRenderer.clear();
    }
    if (const std::string refused = trap.finish(); !refused.empty()) failure = refused;
    return made;
}

RenderProbeOutcome probeRenderPath(_XDisplay*& display) {
    RenderProbeOutcome outcome;
    display = nullptr;
    if (renderPathWishFromEnvironment().driverSet) return outcome;
    if (!hasGpuDeviceNode("/dev")) {
        outcome.status = RenderProbeOutcome::Status::NoGpuDevice;
        return outcome;
    }
    outcome.status = RenderProbeOutcome::Status::Answered;
    RenderProbeAnswer& answer = outcome.answer;
    answer.renderer = "none";
    // Hidden: nothing shows, and no focus moves.
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        answer.failure = SDL_GetError();
        return outcome;
    }
    display = x11DisplayOf(window);
    // One trap from the making to the end: the renderer, what it runs on,
    // and the window SDL made again for GL, with its context, let go.
    X11ErrorTrap trap(display);
    SDL_Renderer* made = makeAcceleratedRenderer(window, answer.glRenderer, answer.failure);
    if (made != nullptr) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(made, &info) == 0 && info.name != nullptr)
            answer.renderer = info.name;
        SDL_DestroyRenderer(made);
    }
    SDL_DestroyWindow(window);
    if (const std::string refused = trap.finish(); !refused.empty()) answer = {"none", "", refused};
    return outcome;
}
