# Sources of bitmapfont/.
list(APPEND GAME_SOURCES
  bitmapfont/bitmap_font.cpp
)
