# Tests of bombs, blockers and moss, the level end and the win screen, chain
# and group input, and the move search with hints and rescue bombs.
add_executable(match3_bombs_tests
  ${CMAKE_CURRENT_LIST_DIR}/bombs_blast_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bombs_level_end_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bombs_input_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bombs_search_tests.cpp
)
target_include_directories(match3_bombs_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(match3_bombs_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
frimbel_discover_tests(match3_bombs_tests)
