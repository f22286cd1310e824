# Tests of match3/: one fragment per group of modules.
foreach(part board effects bombs powerups grumbo)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
  endif()
endforeach()
