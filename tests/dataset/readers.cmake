# The built data set read with the game's own readers.
add_executable(dataset_readers_tests ${CMAKE_CURRENT_LIST_DIR}/readers_tests.cpp)
target_link_libraries(dataset_readers_tests PRIVATE frimbel_game frimbel_platform_headless
  GTest::gtest_main)
target_compile_definitions(dataset_readers_tests PRIVATE FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}")
if(TARGET game_data)
  add_dependencies(dataset_readers_tests game_data)
endif()
frimbel_discover_tests(dataset_readers_tests)
