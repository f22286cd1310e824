# Tests of the sound effects and the music.
frimbel_game_test(app_sound_tests
  ${CMAKE_CURRENT_LIST_DIR}/sound_tests.cpp
)
