# Tests of the power-up panel and the four power-up actions.
frimbel_game_test(match3_powerups_tests
  ${CMAKE_CURRENT_LIST_DIR}/powerups_panel_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups_actions_tests.cpp
)
