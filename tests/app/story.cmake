# Tests of the story pages.
frimbel_game_test(app_story_tests WITH_DATA
  ${CMAKE_CURRENT_LIST_DIR}/story_tests.cpp
)
