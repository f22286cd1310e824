# Checks of the built bitmap fonts: read back with a reader of their own.
add_executable(dataset_fonts_tests
  ${CMAKE_CURRENT_LIST_DIR}/fonts_tests.cpp
)
target_link_libraries(dataset_fonts_tests PRIVATE dataset_fmf_reader PkgConfig::PNG GTest::gtest_main)
target_compile_definitions(dataset_fonts_tests PRIVATE
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  MAKE_FONTS="$<TARGET_FILE:make_fonts>"
)
if(TARGET fonts_data)
  add_dependencies(dataset_fonts_tests fonts_data)
endif()
frimbel_discover_tests(dataset_fonts_tests)
