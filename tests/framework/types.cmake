# Tests of the framework's image holder, vector, screenshot, small routines
# and the types the game does not use.
frimbel_game_test(framework_types_tests
  ${CMAKE_CURRENT_LIST_DIR}/bild_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vector2_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screenshot_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entity2d_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layer2d_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/small_types_tests.cpp
)
