# Tests of the bonus creature.
add_executable(match3_grumbo_tests
  ${CMAKE_CURRENT_LIST_DIR}/grumbo_tests.cpp
)
target_include_directories(match3_grumbo_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(match3_grumbo_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
frimbel_discover_tests(match3_grumbo_tests)
