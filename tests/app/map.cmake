# Tests of the broom and the level-select map.
add_executable(app_map_tests
  ${CMAKE_CURRENT_LIST_DIR}/map_besen_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_roadmap_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_walk_tests.cpp
)
target_compile_definitions(app_map_tests PRIVATE FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  FRIMBEL_CAPTURE_DIR="${CMAKE_BINARY_DIR}/captures")
target_link_libraries(app_map_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
# The tests read the project's data set.
if(TARGET game_data)
  add_dependencies(app_map_tests game_data)
endif()
frimbel_discover_tests(app_map_tests)
