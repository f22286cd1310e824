# Tests of the SDL back end's pure parts: the .ico reader, the input maps and
# the render path choice.
add_executable(platform_sdl_tests
  ${CMAKE_SOURCE_DIR}/tests/platform/sdl_ico_icon_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/sdl_input_map_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/sdl_render_path_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/sdl/ico_icon.cpp
  ${CMAKE_SOURCE_DIR}/platform/sdl/sdl_input_map.cpp
  ${CMAKE_SOURCE_DIR}/platform/sdl/render_path.cpp
)
target_include_directories(platform_sdl_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(platform_sdl_tests PRIVATE PkgConfig::SDL2 PkgConfig::PNG GTest::gtest_main)
frimbel_discover_tests(platform_sdl_tests)
