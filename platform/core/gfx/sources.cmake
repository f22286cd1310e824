# Sources of platform/core/gfx/.
list(APPEND PLATFORM_CORE_SOURCES
  platform/core/gfx/collision.cpp
  platform/core/gfx/draw.cpp
  platform/core/gfx/draw_log.cpp
  platform/core/gfx/draw_state.cpp
  platform/core/gfx/image.cpp
  platform/core/gfx/jpeg_codec.cpp
  platform/core/gfx/letterbox_scaler.cpp
  platform/core/gfx/letterbox_scaler_plain.cpp
  platform/core/gfx/picture_decode.cpp
  platform/core/gfx/picture_prefetch.cpp
  platform/core/gfx/pixelbuffer.cpp
  platform/core/gfx/png_codec.cpp
  platform/core/gfx/png_save_queue.cpp
  platform/core/gfx/png_whole_writer.cpp
  platform/core/gfx/shot_grab.cpp
  platform/core/gfx/render_core.cpp
  platform/core/gfx/soft_blend.cpp
  platform/core/gfx/soft_rotate.cpp
  platform/core/gfx/soft_rotate_eight.cpp
  platform/core/gfx/soft_rotate_four.cpp
  platform/core/gfx/soft_rotate_plain.cpp
  platform/core/gfx/texture_cache.cpp
  platform/core/gfx/tile_prefix.cpp
  platform/core/gfx/tile_redraw.cpp
)
# The shot writers' row filters are plain passes over a row that the
# optimiser turns into many-bytes-at-a-time loops only at -O3.
set_source_files_properties(platform/core/gfx/png_whole_writer.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O3>")
# The turned draw's eight-a-step form is built for AVX2 on x86 (the draw
# takes it only where the processor has AVX2); with plain pixel routines it
# is their plain twin.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$" AND NOT FRIMBEL_PLAIN_PIXELS)
  set_source_files_properties(platform/core/gfx/soft_rotate_eight.cpp PROPERTIES
    COMPILE_OPTIONS "-mavx2")
endif()
