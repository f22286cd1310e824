# Tests of bombs, blockers and moss, the level end and the win screen, chain
# and group input, the move search with hints and rescue bombs, and the
# settled board's rule.
frimbel_game_test(match3_bombs_tests
  ${CMAKE_CURRENT_LIST_DIR}/bombs_blast_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bombs_level_end_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bombs_input_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bombs_search_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bombs_check_tests.cpp
)
