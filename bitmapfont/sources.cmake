# Sources of bitmapfont/.
list(APPEND GAME_SOURCES
)
