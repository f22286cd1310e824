# Tests of the options, information and help dialogs and the level previews.
add_executable(app_info_tests
  ${CMAKE_CURRENT_LIST_DIR}/info_options_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_dialogs_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_help_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_preview_tests.cpp
)
target_compile_definitions(app_info_tests PRIVATE FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  FRIMBEL_CAPTURE_DIR="${CMAKE_BINARY_DIR}/captures")
target_link_libraries(app_info_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
frimbel_discover_tests(app_info_tests)
