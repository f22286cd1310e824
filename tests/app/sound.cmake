# Tests of the sound effects and the music.
add_executable(app_sound_tests
  ${CMAKE_CURRENT_LIST_DIR}/sound_tests.cpp
)
target_link_libraries(app_sound_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
frimbel_discover_tests(app_sound_tests)
