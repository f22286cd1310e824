# Tests of app/: one fragment per group of modules.
foreach(part saves state sound dialogs screens map menu info story)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
  endif()
endforeach()
