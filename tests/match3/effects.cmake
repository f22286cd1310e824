# Tests of the effect pool and its kinds, goal flights and board shots, the
# head bar with points and floating numbers, and resolving a selection.
add_executable(match3_effects_tests
  ${CMAKE_CURRENT_LIST_DIR}/effects_pool_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects_flights_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects_headbar_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects_resolve_tests.cpp
)
target_include_directories(match3_effects_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(match3_effects_tests PRIVATE frimbel_game frimbel_platform_headless GTest::gtest_main)
frimbel_discover_tests(match3_effects_tests)
