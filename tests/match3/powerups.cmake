# Tests of the power-up panel and the four power-up actions.
add_executable(match3_powerups_tests
  ${CMAKE_CURRENT_LIST_DIR}/powerups_panel_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/powerups_actions_tests.cpp
)
target_include_directories(match3_powerups_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(match3_powerups_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
frimbel_discover_tests(match3_powerups_tests)
