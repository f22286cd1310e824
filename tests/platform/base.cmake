# Tests of the platform's base facilities: texts, numbers, random numbers,
# text maps, streams and the file system.
add_executable(platform_base_tests
  ${CMAKE_CURRENT_LIST_DIR}/base_text_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base_random_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base_degree_math_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base_stream_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base_filesystem_tests.cpp
)
target_link_libraries(platform_base_tests PRIVATE frimbel_platform_core GTest::gtest_main)
frimbel_discover_tests(platform_base_tests)
