# The level compiler and checker.
set(LEVELS_LIB_SOURCES
  tools/levels/level_check.cpp
  tools/levels/level_files.cpp
  tools/levels/level_text.cpp
  tools/levels/start_board.cpp
)
set(LEVELS_TOOL_SOURCES
  tools/levels/main.cpp
)
