# Tests of the bitmap font renderer and of the game's font and display set-up.
add_executable(bitmapfont_tests
  ${CMAKE_CURRENT_LIST_DIR}/display_setup_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_file_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_routines_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_draw_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_measure_tests.cpp
)
target_link_libraries(bitmapfont_tests PRIVATE frimbel_game frimbel_platform_headless
  GTest::gtest_main)
target_compile_definitions(bitmapfont_tests PRIVATE FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}")
frimbel_discover_tests(bitmapfont_tests)
