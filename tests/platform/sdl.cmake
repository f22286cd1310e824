# Tests of the SDL back end's pure parts: the .ico reader, the input maps,
# the render path choice and the bound on an end.
add_executable(platform_sdl_tests
  ${CMAKE_SOURCE_DIR}/tests/platform/sdl_ico_icon_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/sdl_input_map_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/sdl_render_path_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/sdl_end_bound_test.cpp
  ${CMAKE_SOURCE_DIR}/platform/sdl/end_bound.cpp
  ${CMAKE_SOURCE_DIR}/platform/sdl/ico_icon.cpp
  ${CMAKE_SOURCE_DIR}/platform/sdl/sdl_input_map.cpp
  ${CMAKE_SOURCE_DIR}/platform/sdl/render_path.cpp
)
target_include_directories(platform_sdl_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(platform_sdl_tests PRIVATE PkgConfig::SDL2 PkgConfig::PNG GTest::gtest_main)
frimbel_discover_tests(platform_sdl_tests)

# The X error trap against a real X server: the program runs inside a
# private one, with the window tests (CTest label window); the sanitizer
# build leaves it out, as it does them. Each test opens and closes its own
# connection, so the server must not start anew when its last client leaves:
# a connection made while it does is refused (-noreset).
if(NOT FRIMBEL_SANITIZED)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  add_executable(platform_sdl_x11_tests
    ${CMAKE_SOURCE_DIR}/tests/platform/sdl_x11_error_trap_test.cpp
    ${CMAKE_SOURCE_DIR}/platform/sdl/x11_connection.cpp
  )
  target_include_directories(platform_sdl_x11_tests PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(platform_sdl_x11_tests PRIVATE PkgConfig::SDL2 PkgConfig::X11
                        GTest::gtest_main ${CMAKE_DL_LIBS})
  add_test(NAME sdl_render_path_x_errors
           COMMAND xvfb-run -a -s "-nolisten tcp -noreset" $<TARGET_FILE:platform_sdl_x11_tests>)
  set_tests_properties(sdl_render_path_x_errors PROPERTIES RESOURCE_LOCK x_server LABELS window
                       TIMEOUT 300)
endif()
