# The built levels played by the level player.
add_executable(dataset_player_tests ${CMAKE_CURRENT_LIST_DIR}/player_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player_endgame_tests.cpp)
target_link_libraries(dataset_player_tests PRIVATE frimbel_player_lib GTest::gtest)
target_compile_definitions(dataset_player_tests PRIVATE FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}")
add_dependencies(dataset_player_tests game_data)
frimbel_discover_tests(dataset_player_tests)
# What frimbel-player reports of its games, and its games printed alike
# however many processes play them.
add_executable(dataset_player_report_tests ${CMAKE_CURRENT_LIST_DIR}/player_report_tests.cpp)
target_link_libraries(dataset_player_report_tests PRIVATE frimbel_player_lib GTest::gtest_main)
target_compile_definitions(dataset_player_report_tests PRIVATE
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  FRIMBEL_PLAYER="$<TARGET_FILE:frimbel-player>"
)
add_dependencies(dataset_player_report_tests frimbel-player)
frimbel_discover_tests(dataset_player_report_tests)
# tools/levels/set_goals.py: its parser held to the player's game lines, its
# failures, and the level sources written only when asked to.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(case
    ParseGames.test_every_game_line_of_the_player_is_parsed
    Failures.test_a_failed_player_stops_the_run_with_status_2_and_writes_nothing
    Failures.test_a_game_not_won_counts_at_the_limit_and_is_no_failure
    Failures.test_a_failed_level_compiler_stops_the_run_with_status_2
    Failures.test_levels_the_player_does_not_have_stop_the_run_with_its_usage_error
    Writing.test_the_sources_change_only_with_write_and_only_the_levels_played)
  string(REPLACE ".test_" "." name "SetGoals.${case}")
  add_test(NAME ${name}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/set_goals_tests.py ${case})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "FRIMBEL_BUILD=${CMAKE_BINARY_DIR};FRIMBEL_SOURCE=${CMAKE_SOURCE_DIR}")
endforeach()
