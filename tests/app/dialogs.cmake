# Tests of the dialog system and the shared widgets.
add_executable(app_dialogs_tests
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_popups_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_widgets_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_text_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../bitmapfont/font_fixtures.cpp
)
target_link_libraries(app_dialogs_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
frimbel_discover_tests(app_dialogs_tests)
