# Tests of the story pages.
add_executable(app_story_tests
  ${CMAKE_CURRENT_LIST_DIR}/story_tests.cpp
)
target_compile_definitions(app_story_tests PRIVATE
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  FRIMBEL_CAPTURE_DIR="${CMAKE_BINARY_DIR}/captures")
target_link_libraries(app_story_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
if(TARGET game_data)
  add_dependencies(app_story_tests game_data)
endif()
frimbel_discover_tests(app_story_tests)
