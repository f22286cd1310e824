# Checks of the built data set: one fragment per part of it. They run in the
# build that makes the data set.
if(FRIMBEL_DATA)
  foreach(part pictures fonts texts sounds levels readers player)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
      include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
    endif()
  endforeach()
endif()
