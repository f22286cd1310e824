# Checks of the level compiler and checker, and of the 100 built levels.
add_executable(dataset_levels_tests
  ${CMAKE_CURRENT_LIST_DIR}/levels_checker_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels_files_tests.cpp
)
list(GET FRIMBEL_LEVEL_SOURCES 0 first_level_source)
cmake_path(GET first_level_source PARENT_PATH level_assets)
target_link_libraries(dataset_levels_tests PRIVATE frimbel_levels_lib GTest::gtest_main)
target_compile_definitions(dataset_levels_tests PRIVATE
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  LEVEL_COMPILER="$<TARGET_FILE:frimbel_levels>"
  LEVEL_ASSETS="${level_assets}"
)
add_dependencies(dataset_levels_tests levels_data)
frimbel_discover_tests(dataset_levels_tests)
