# Sources of platform/sdl/ (main.cpp belongs to the program).
list(APPEND PLATFORM_SDL_SOURCES
  platform/sdl/end_bound.cpp
  platform/sdl/frame_log.cpp
  platform/sdl/ico_icon.cpp
  platform/sdl/sdl_backend.cpp
  platform/sdl/render_path.cpp
  platform/sdl/render_path_probe.cpp
  platform/sdl/render_try.cpp
  platform/sdl/scaled_output.cpp
  platform/sdl/sdl_events.cpp
  platform/sdl/sdl_input_map.cpp
  platform/sdl/x11_connection.cpp
)
