# Sources of platform/headless/ (main.cpp belongs to the program).
list(APPEND PLATFORM_HEADLESS_SOURCES
  platform/headless/headless_backend.cpp
  platform/headless/headless_options.cpp
  platform/headless/script.cpp
)
# The runner's default working folder is the build's game folder.
set_source_files_properties(platform/headless/headless_main.cpp PROPERTIES
  COMPILE_DEFINITIONS FRIMBEL_DEFAULT_DATA_DIR="${FRIMBEL_GAME_DIR}")
