# Tests of the save files: settings, profiles with the resume snapshot, player
# slots, best times and champions.
add_executable(app_saves_tests
  ${CMAKE_CURRENT_LIST_DIR}/saves_config_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_profile_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_profile_file_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_slots_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_besttimes_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/saves_write_failure_tests.cpp
)
target_link_libraries(app_saves_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
frimbel_discover_tests(app_saves_tests)
