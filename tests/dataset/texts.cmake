# Checks of the built text table and splash configuration; texts are
# measured with the built bitmap fonts.
get_filename_component(_texts_assets ../../assets ABSOLUTE BASE_DIR ${CMAKE_CURRENT_LIST_DIR})
add_executable(dataset_texts_tests
  ${CMAKE_CURRENT_LIST_DIR}/texts_tests.cpp
)
target_include_directories(dataset_texts_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(dataset_texts_tests PRIVATE dataset_fmf_reader PkgConfig::PNG GTest::gtest_main)
target_compile_definitions(dataset_texts_tests PRIVATE
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  TEXTS_ASSETS="${_texts_assets}"
)
foreach(_data fonts_data texts_data game_pictures)
  if(TARGET ${_data})
    add_dependencies(dataset_texts_tests ${_data})
  endif()
endforeach()
frimbel_discover_tests(dataset_texts_tests)
