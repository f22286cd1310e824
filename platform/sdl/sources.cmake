# Sources of platform/sdl/.
list(APPEND PLATFORM_SDL_SOURCES
)
