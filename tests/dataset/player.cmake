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
# failures, and the level sources written only when asked to. Every case of
# set_goals_tests.py is a test of its own, as the file lists them; the tree
# is configured again when the file changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(frimbel_set_goals_tests ${CMAKE_CURRENT_LIST_DIR}/set_goals_tests.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${frimbel_set_goals_tests})
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${frimbel_set_goals_tests} --list
  OUTPUT_VARIABLE frimbel_set_goals_cases
  ERROR_VARIABLE frimbel_set_goals_error
  RESULT_VARIABLE frimbel_set_goals_status)
string(STRIP "${frimbel_set_goals_cases}" frimbel_set_goals_cases)
if(NOT frimbel_set_goals_status EQUAL 0 OR frimbel_set_goals_cases STREQUAL "")
  message(FATAL_ERROR
    "set_goals_tests.py --list gave no cases (status ${frimbel_set_goals_status}): "
    "${frimbel_set_goals_error}")
endif()
string(REPLACE "\n" ";" frimbel_set_goals_cases "${frimbel_set_goals_cases}")
foreach(case IN LISTS frimbel_set_goals_cases)
  string(REPLACE ".test_" "." name "SetGoals.${case}")
  add_test(NAME ${name}
    COMMAND Python3::Interpreter ${frimbel_set_goals_tests} ${case})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "FRIMBEL_BUILD=${CMAKE_BINARY_DIR};FRIMBEL_SOURCE=${CMAKE_SOURCE_DIR}")
endforeach()
