# Tests of the main menu, the game-flow dialogs and the player dialogs.
add_executable(app_menu_tests
  ${CMAKE_CURRENT_LIST_DIR}/menu_screen_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_player_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_gameflow_tests.cpp
)
target_compile_definitions(app_menu_tests PRIVATE FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}")
target_link_libraries(app_menu_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
if(TARGET game_data)
  add_dependencies(app_menu_tests game_data)
endif()
frimbel_discover_tests(app_menu_tests)
