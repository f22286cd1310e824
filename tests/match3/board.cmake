# Tests of the board: level files, border shapes, item kinds, falling, swap
# mode, the game frame, and a capture of a level in play.
add_executable(match3_board_tests
  ${CMAKE_CURRENT_LIST_DIR}/board_loader_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_border_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_kinds_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_falling_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_swap_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_drawing_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_frame_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_capture_tests.cpp
)
target_include_directories(match3_board_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(match3_board_tests PRIVATE
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  FRIMBEL_CAPTURE_DIR="${CMAKE_BINARY_DIR}/captures")
target_link_libraries(match3_board_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
if(TARGET game_data)
  add_dependencies(match3_board_tests game_data)
endif()
frimbel_discover_tests(match3_board_tests)
