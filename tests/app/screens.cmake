# Tests of the splash pages, the loading screen and the title logo.
add_executable(app_screens_tests
  ${CMAKE_CURRENT_LIST_DIR}/screens_splash_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens_loadscreen_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens_logo_tests.cpp
)
target_link_libraries(app_screens_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
frimbel_discover_tests(app_screens_tests)
