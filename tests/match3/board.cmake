# Tests of the board: level files, border shapes, item kinds, falling, swap
# mode, the game frame, a capture of a level in play, and resuming a suspended
# level from its file.
frimbel_game_test(match3_board_tests WITH_DATA
  ${CMAKE_CURRENT_LIST_DIR}/board_loader_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_border_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_kinds_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_falling_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_swap_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_drawing_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_frame_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_capture_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_resume_tests.cpp
)
