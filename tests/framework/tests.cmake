# Tests of the in-house framework: the text table here, the other types in
# their own fragments.
add_executable(framework_tests
  ${CMAKE_CURRENT_LIST_DIR}/language_file_tests.cpp
)
target_link_libraries(framework_tests PRIVATE frimbel_game frimbel_platform_headless
  GTest::gtest_main)
frimbel_discover_tests(framework_tests)

foreach(part types)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
  endif()
endforeach()
