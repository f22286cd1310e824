# The built data set read with the game's own readers.
frimbel_game_test(dataset_readers_tests WITH_DATA
  ${CMAKE_CURRENT_LIST_DIR}/readers_tests.cpp
)
