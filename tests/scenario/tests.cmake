# Scenario tests: the real frimbel-headless run with scripts in temporary
# folders, checked through its logs and the files it writes.
add_executable(scenario_startup_tests
  ${CMAKE_CURRENT_LIST_DIR}/startup_tests.cpp
)
target_include_directories(scenario_startup_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(scenario_startup_tests PRIVATE
  FRIMBEL_HEADLESS="$<TARGET_FILE:frimbel-headless>")
target_link_libraries(scenario_startup_tests PRIVATE frimbel_platform_core GTest::gtest_main)
add_dependencies(scenario_startup_tests frimbel-headless)
gtest_discover_tests(scenario_startup_tests PROPERTIES TIMEOUT 300)

# The save folder and the switch away from the game.
add_executable(scenario_state_tests
  ${CMAKE_CURRENT_LIST_DIR}/state_tests.cpp
)
target_include_directories(scenario_state_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(scenario_state_tests PRIVATE
  FRIMBEL_HEADLESS="$<TARGET_FILE:frimbel-headless>" FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}")
target_link_libraries(scenario_state_tests PRIVATE frimbel_platform_core GTest::gtest_main)
add_dependencies(scenario_state_tests frimbel-headless)
gtest_discover_tests(scenario_state_tests PROPERTIES TIMEOUT 300)

add_executable(scenario_splash_tests
  ${CMAKE_CURRENT_LIST_DIR}/splash_tests.cpp
)
target_include_directories(scenario_splash_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(scenario_splash_tests PRIVATE
  FRIMBEL_HEADLESS="$<TARGET_FILE:frimbel-headless>"
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  FRIMBEL_CAPTURES_DIR="${CMAKE_BINARY_DIR}/captures")
target_link_libraries(scenario_splash_tests PRIVATE frimbel_platform_core GTest::gtest_main)
add_dependencies(scenario_splash_tests frimbel-headless)
if(TARGET game_data)
  add_dependencies(scenario_splash_tests game_data)
endif()
gtest_discover_tests(scenario_splash_tests PROPERTIES TIMEOUT 300)

# The main menu from a cold start: the ice, a first player, the exit.
add_executable(scenario_menu_tests
  ${CMAKE_CURRENT_LIST_DIR}/menu_tests.cpp
)
target_include_directories(scenario_menu_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(scenario_menu_tests PRIVATE
  FRIMBEL_HEADLESS="$<TARGET_FILE:frimbel-headless>"
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  FRIMBEL_CAPTURES_DIR="${CMAKE_BINARY_DIR}/captures")
target_link_libraries(scenario_menu_tests PRIVATE frimbel_platform_core GTest::gtest_main)
add_dependencies(scenario_menu_tests frimbel-headless)
if(TARGET game_data)
  add_dependencies(scenario_menu_tests game_data)
endif()
gtest_discover_tests(scenario_menu_tests PROPERTIES TIMEOUT 300)

# The whole road from a cold start to a won level and the exit.
add_executable(scenario_road_tests
  ${CMAKE_CURRENT_LIST_DIR}/road_tests.cpp
)
target_include_directories(scenario_road_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(scenario_road_tests PRIVATE
  FRIMBEL_HEADLESS="$<TARGET_FILE:frimbel-headless>"
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  FRIMBEL_CAPTURES_DIR="${CMAKE_BINARY_DIR}/captures")
target_link_libraries(scenario_road_tests PRIVATE frimbel_platform_core GTest::gtest_main)
add_dependencies(scenario_road_tests frimbel-headless)
if(TARGET game_data)
  add_dependencies(scenario_road_tests game_data)
endif()
gtest_discover_tests(scenario_road_tests PROPERTIES TIMEOUT 300)
