# Tests of the main menu, the game-flow dialogs and the player dialogs, and
# captures of every dialog's frame.
frimbel_game_test(app_menu_tests WITH_DATA
  ${CMAKE_CURRENT_LIST_DIR}/menu_screen_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_player_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_gameflow_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_frames_tests.cpp
)
