# Tests of the mixer: channel states, mixing, decoding (Ogg fixtures are
# encoded by the tests themselves).
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
add_executable(platform_audio_tests
  ${CMAKE_CURRENT_LIST_DIR}/audio_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_channel_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_mix_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_decode_tests.cpp
)
target_include_directories(platform_audio_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(platform_audio_tests PRIVATE frimbel_platform_core PkgConfig::VORBISENC
  GTest::gtest_main)
frimbel_discover_tests(platform_audio_tests)
