# Checks of the synthesised effects and tracks, decoded with vorbisfile, and
# of the synthesiser's loop handling.
add_executable(dataset_sounds_tests
  ${CMAKE_CURRENT_LIST_DIR}/sounds_decoded_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sounds_synth_tests.cpp
)
target_link_libraries(dataset_sounds_tests PRIVATE frimbel_sounds_lib PkgConfig::VORBISFILE
  GTest::gtest_main)
target_compile_definitions(dataset_sounds_tests PRIVATE
  FRIMBEL_GAME_DIR="${FRIMBEL_GAME_DIR}"
  SOUND_BUILDER="$<TARGET_FILE:frimbel_sounds>"
)
add_dependencies(dataset_sounds_tests sounds_data)
frimbel_discover_tests(dataset_sounds_tests)
