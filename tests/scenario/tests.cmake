# Scenario tests: the real frimbel-headless run with scripts in temporary
# folders, checked through its logs and the files it writes.

# frimbel_scenario_test(NAME SOURCE [WITH_DATA]): WITH_DATA runs it on the
# project's data set and lets it keep captures.
function(frimbel_scenario_test name source)
  add_executable(${name} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    FRIMBEL_HEADLESS="$<TARGET_FILE:frimbel-headless>"
    FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
    FRIMBEL_CAPTURES_DIR="${CMAKE_BINARY_DIR}/captures")
  target_link_libraries(${name} PRIVATE frimbel_platform_core GTest::gtest_main)
  add_dependencies(${name} frimbel-headless)
  if("WITH_DATA" IN_LIST ARGN AND TARGET game_data)
    add_dependencies(${name} game_data)
  endif()
  frimbel_discover_tests(${name} PROPERTIES TIMEOUT 2400)
endfunction()

# Start-up: the version switch, a second copy, the display mode, the trace.
frimbel_scenario_test(scenario_startup_tests startup_tests.cpp)
# The save folder and the switch away from the game.
frimbel_scenario_test(scenario_state_tests state_tests.cpp)
# The splash pages and the loading screen from a cold start.
frimbel_scenario_test(scenario_splash_tests splash_tests.cpp WITH_DATA)
# The text table from a cold start: one cut short, a whole one.
frimbel_scenario_test(scenario_texts_tests texts_tests.cpp WITH_DATA)
# The main menu from a cold start: the ice, a first player, the exit.
frimbel_scenario_test(scenario_menu_tests menu_tests.cpp WITH_DATA)
# The whole road from a cold start to a won level and the exit.
frimbel_scenario_test(scenario_road_tests road_tests.cpp WITH_DATA)
# F10 held: the screenshots written behind the frame, at the frame's pace.
frimbel_scenario_test(scenario_screenshot_tests screenshot_tests.cpp WITH_DATA)
target_compile_definitions(scenario_screenshot_tests PRIVATE
  FRIMBEL_BENCH="$<TARGET_FILE:frimbel-bench>")
add_dependencies(scenario_screenshot_tests frimbel-bench)
# Random input on every screen after the road to level 1.
frimbel_scenario_test(scenario_random_input_tests random_input_tests.cpp WITH_DATA)
# Every screen's texts and captions uncovered, through the drawing lists.
frimbel_scenario_test(scenario_layout_tests layout_tests.cpp WITH_DATA)
# Save files that are pipes or cannot be opened, from a cold start to the menu.
frimbel_scenario_test(scenario_saves_tests saves_tests.cpp WITH_DATA)
# Redrawing only what changed against whole frames, frame by frame, on the
# benchmark's scripts. They compare pixels, which the sanitizers do not
# change, and they run thousands of drawn frames, so the sanitizer build
# leaves them to the normal build (its other scenarios draw the same code).
if(NOT FRIMBEL_SANITIZED)
  frimbel_scenario_test(scenario_redraw_tests redraw_tests.cpp WITH_DATA)
  target_compile_definitions(scenario_redraw_tests PRIVATE
    FRIMBEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
