# Checks of the drawn pictures under build/game, read through the platform's
# own path resolver and picture loader.
add_executable(dataset_pictures_tests
  ${CMAKE_CURRENT_LIST_DIR}/pictures_inventory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures_layout_tests.cpp
)
target_link_libraries(dataset_pictures_tests PRIVATE frimbel_platform_core GTest::gtest)
target_compile_definitions(dataset_pictures_tests PRIVATE
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  PICTURE_TOOL="$<TARGET_FILE:frimbel-pictures>"
)
if(TARGET game_pictures)
  add_dependencies(dataset_pictures_tests game_pictures)
endif()
frimbel_discover_tests(dataset_pictures_tests)
