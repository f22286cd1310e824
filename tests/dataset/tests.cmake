# Checks of the built data set: one fragment per part of it. They run in the
# build that makes the data set.
if(FRIMBEL_DATA)
  # The reader of the built font files the fonts', pictures' and texts'
  # checks share.
  frimbel_test_library(dataset_fmf_reader ${CMAKE_CURRENT_LIST_DIR}/fonts_fmf.cpp
    LIBS PkgConfig::PNG)
  foreach(part pictures fonts texts sounds levels readers player)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
      include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
    endif()
  endforeach()
endif()
