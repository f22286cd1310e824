# Sources of platform/core/gfx/.
list(APPEND PLATFORM_CORE_SOURCES
  platform/core/gfx/collision.cpp
  platform/core/gfx/draw.cpp
  platform/core/gfx/draw_log.cpp
  platform/core/gfx/draw_state.cpp
  platform/core/gfx/image.cpp
  platform/core/gfx/jpeg_codec.cpp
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
  platform/core/gfx/texture_cache.cpp
  platform/core/gfx/tile_prefix.cpp
  platform/core/gfx/tile_redraw.cpp
)
# The shot writers' row filters are plain passes over a row that the
# optimiser turns into many-bytes-at-a-time loops only at -O3.
set_source_files_properties(platform/core/gfx/png_whole_writer.cpp PROPERTIES
  COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O3>")
