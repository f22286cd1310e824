# Sources of framework/.
list(APPEND GAME_SOURCES
  framework/language_file.cpp
  framework/screenshot.cpp
)
