# Sources of match3/.
list(APPEND GAME_SOURCES
  match3/game_screen.cpp
)
