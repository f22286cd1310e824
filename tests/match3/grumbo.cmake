# Tests of the bonus creature.
frimbel_game_test(match3_grumbo_tests
  ${CMAKE_CURRENT_LIST_DIR}/grumbo_tests.cpp
)
