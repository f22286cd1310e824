# Sources of bitmapfont/.
list(APPEND GAME_SOURCES
  bitmapfont/bitmap_char.cpp
  bitmapfont/bitmap_font.cpp
  bitmapfont/font_file_reader.cpp
  bitmapfont/font_kerning.cpp
  bitmapfont/font_prefetch.cpp
  bitmapfont/font_routines.cpp
  bitmapfont/geometry.cpp
  bitmapfont/private_bitmap_font.cpp
  bitmapfont/render_errors.cpp
  bitmapfont/render_status.cpp
  bitmapfont/text_draw.cpp
  bitmapfont/text_effects.cpp
  bitmapfont/text_measure.cpp
)
