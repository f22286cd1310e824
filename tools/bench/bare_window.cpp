// The yardstick of the game's start: a bare SDL2 program that opens a
// 1024x768 window (or, with "fs", a full-screen one at the desktop's bounds,
// as the game makes it) on the window surface, presents one black frame
// and notes it as the game's frame log does (FRIMBEL_FRAME_LOG: count,
// clock, wall clock and process CPU time in microseconds, shots), so that
// ./bench times both starts alike. It then ends.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long clockUs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

} // namespace

int main(int argc, char** argv) {
    const bool fullscreen = argc > 1 && std::strcmp(argv[1], "fs") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Rect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768};
    if (fullscreen) SDL_GetDisplayBounds(0, &at);
    SDL_Window* window = SDL_CreateWindow("bare", at.x, at.y, at.w, at.h,
                                          fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window);
    if (const char* path = std::getenv("FRIMBEL_FRAME_LOG")) {
        if (std::FILE* log = std::fopen(path, "a")) {
            std::fprintf(log, "1\t%u\t%lld\t%lld\t0\n", SDL_GetTicks(), clockUs(CLOCK_REALTIME),
                         clockUs(CLOCK_PROCESS_CPUTIME_ID));
            std::fclose(log);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
