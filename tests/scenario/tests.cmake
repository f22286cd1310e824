# Scenario tests: the real frimbel-headless run with scripts in temporary
# folders, checked through its logs and the files it writes.

# One program, scenario_tests, holds them all; its sources compile in a few
# unity units (UNITY_GROUP), the sources of one unit being those whose
# file-level names differ. Every test runs in a process of its own as ever.
# scenario_source(SOURCE GROUP): a source of the program and its unit.
set(FRIMBEL_SCENARIO_SOURCES)
function(scenario_source source group)
  set(path ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${source})
  set_property(SOURCE ${path} PROPERTY UNITY_GROUP scenario_${group})
  list(APPEND FRIMBEL_SCENARIO_SOURCES ${path})
  set(FRIMBEL_SCENARIO_SOURCES ${FRIMBEL_SCENARIO_SOURCES} PARENT_SCOPE)
endfunction()

# Start-up: the version switch, a second copy, the display mode, the trace.
scenario_source(startup_tests.cpp a)
# The save folder and the switch away from the game.
scenario_source(state_tests.cpp b)
# Two copies at once on one save folder, whatever runtime folder each sees.
scenario_source(instance_tests.cpp b)
# The splash pages and the loading screen from a cold start.
scenario_source(splash_tests.cpp c)
# The text table from a cold start: one cut short, a whole one.
scenario_source(texts_tests.cpp d)
# The main menu from a cold start: the ice, a first player, the exit.
scenario_source(menu_tests.cpp a)
# The whole road from a cold start to a won level and the exit.
scenario_source(road_tests.cpp b)
# F10 held: the screenshots written behind the frame, at the frame's pace.
scenario_source(screenshot_tests.cpp c)
# Random input on every screen after the road to level 1.
scenario_source(random_input_tests.cpp d)
# Every screen's texts and captions uncovered, through the drawing lists.
scenario_source(layout_tests.cpp c)
# Save files that are pipes or cannot be opened, from a cold start to the menu.
scenario_source(saves_tests.cpp e)
# Redrawing only what changed against whole frames, frame by frame, on the
# benchmark's scripts. They compare pixels, which the sanitizers do not
# change, and they run thousands of drawn frames, so the sanitizer build
# leaves them to the normal build (its other scenarios draw the same code).
if(NOT FRIMBEL_SANITIZED)
  scenario_source(redraw_tests.cpp e)
endif()

add_executable(scenario_tests ${FRIMBEL_SCENARIO_SOURCES})
target_include_directories(scenario_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(scenario_tests PRIVATE
  FRIMBEL_HEADLESS="$<TARGET_FILE:frimbel-headless>"
  FRIMBEL_BENCH="$<TARGET_FILE:frimbel-bench>"
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  FRIMBEL_CAPTURES_DIR="${CMAKE_BINARY_DIR}/captures"
  FRIMBEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(scenario_tests PRIVATE frimbel_platform_core GTest::gtest_main)
add_dependencies(scenario_tests frimbel-headless frimbel-bench)
if(TARGET game_data)
  add_dependencies(scenario_tests game_data)
endif()
frimbel_discover_tests(scenario_tests PROPERTIES TIMEOUT 2400)
set_target_properties(scenario_tests PROPERTIES UNITY_BUILD_MODE GROUP)
