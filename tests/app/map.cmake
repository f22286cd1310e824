# Tests of the broom and the level-select map.
frimbel_game_test(app_map_tests WITH_DATA
  ${CMAKE_CURRENT_LIST_DIR}/map_besen_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_roadmap_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_walk_tests.cpp
)
