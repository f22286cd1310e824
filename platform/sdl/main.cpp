// The game on the SDL back end.
#define SDL_MAIN_HANDLED
#include "platform/core/backend.h"
#include "platform/runtime.h"
#include "platform/sdl/render_try.h"
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    keepFrameBuffersInHeap();
    SDL_SetMainReady();
    // Ctrl-C and kill must end the program, not ask the game to close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The game minimises by itself when it loses the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The click that brings the window back counts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    keepProgramArguments(argv);
    for (int i = 0; i < argc; ++i)
        gCommandLine.push_back(fromUtf8(argv[i]));

    static SdlBackend backend;
    gBackend = &backend;
    try {
        gameMain();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        endProcessWithCode(-1);
    } catch (...) {
        std::fprintf(stderr, "unknown exception\n");
        endProcessWithCode(-1);
    }
    endProcessWithCode(0);
}
