# Tests of the splash pages, the loading screen and the title logo.
frimbel_game_test(app_screens_tests
  ${CMAKE_CURRENT_LIST_DIR}/screens_splash_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens_loadscreen_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens_logo_tests.cpp
)
