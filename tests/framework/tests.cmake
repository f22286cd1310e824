# Tests of the in-house framework: the text table here, the other types in
# their own fragments.
frimbel_game_test(framework_tests
  ${CMAKE_CURRENT_LIST_DIR}/language_file_tests.cpp
)

foreach(part types)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
  endif()
endforeach()
