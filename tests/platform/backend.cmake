# Tests of the platform core's glue (input, timers, display, system services)
# and of the headless back end, installed in-process.
add_executable(platform_backend_tests
  ${CMAKE_CURRENT_LIST_DIR}/backend_input_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backend_timer_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backend_script_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backend_headless_tests.cpp
)
target_link_libraries(platform_backend_tests PRIVATE frimbel_platform_headless GTest::gtest_main)
frimbel_discover_tests(platform_backend_tests)
