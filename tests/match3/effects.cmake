# Tests of the effect pool and its kinds, goal flights and board shots, the
# head bar with points and floating numbers, and resolving a selection.
frimbel_game_test(match3_effects_tests
  ${CMAKE_CURRENT_LIST_DIR}/effects_pool_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects_flights_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects_headbar_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects_resolve_tests.cpp
)
