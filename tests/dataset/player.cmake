# The built levels played by the level player.
add_executable(dataset_player_tests ${CMAKE_CURRENT_LIST_DIR}/player_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_endgame_tests.cpp)
target_link_libraries(dataset_player_tests PRIVATE frimbel_player_lib GTest::gtest)
target_compile_definitions(dataset_player_tests PRIVATE FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}")
add_dependencies(dataset_player_tests game_data)
frimbel_discover_tests(dataset_player_tests)
