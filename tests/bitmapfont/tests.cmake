# The font fixtures the bitmap font's and the dialogs' tests share.
frimbel_test_library(bitmapfont_font_fixtures ${CMAKE_CURRENT_LIST_DIR}/font_fixtures.cpp
  LIBS frimbel_game frimbel_platform_headless)
# Tests of the bitmap font renderer and of the game's font and display set-up.
frimbel_game_test(bitmapfont_tests WITH_DATA
  ${CMAKE_CURRENT_LIST_DIR}/display_setup_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_file_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_prefetch_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_routines_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_draw_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_measure_tests.cpp
)
target_link_libraries(bitmapfont_tests PRIVATE bitmapfont_font_fixtures)
