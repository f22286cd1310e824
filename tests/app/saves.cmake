# Tests of the save files: settings, profiles with the resume snapshot, player
# slots, best times and champions, and saves killed halfway.
frimbel_game_test(app_saves_tests
  ${CMAKE_CURRENT_LIST_DIR}/saves_config_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_profile_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_profile_file_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_slots_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_besttimes_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_write_failure_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_kill_tests.cpp
)
