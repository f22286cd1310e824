# Checks of the drawn pictures under build/game, read through the platform's
# own path resolver and picture loader.
add_executable(dataset_pictures_tests
  ${CMAKE_CURRENT_LIST_DIR}/pictures_inventory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_layout_tests.cpp
)
target_link_libraries(dataset_pictures_tests PRIVATE dataset_fmf_reader frimbel_platform_core PkgConfig::PNG GTest::gtest)
target_compile_definitions(dataset_pictures_tests PRIVATE
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  PICTURE_TOOL="$<TARGET_FILE:frimbel-pictures>"
)
foreach(_data game_pictures fonts_data)
  if(TARGET ${_data})
    add_dependencies(dataset_pictures_tests ${_data})
  endif()
endforeach()
frimbel_discover_tests(dataset_pictures_tests)
