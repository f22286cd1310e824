# Checks of the built data set: one fragment per part of it.
foreach(part pictures fonts texts sounds levels)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
  endif()
endforeach()
