# Sources of match3/.
list(APPEND GAME_SOURCES
  match3/board.cpp
  match3/board_drawing.cpp
  match3/effects.cpp
  match3/game_screen.cpp
  match3/preview.cpp
)
