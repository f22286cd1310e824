# Tests of the drawing core: pictures, pixel buffers, drawing, collision.
add_executable(platform_gfx_tests
  ${CMAKE_CURRENT_LIST_DIR}/gfx_codec_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_direct_draw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_collision_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_draw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_draw_log_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_png_whole_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_image_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_letterbox_scaler_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_prefetch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_soft_rotate_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_tile_prefix_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_unshown_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_tile_redraw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_support.cpp
)
# Sources with file-level names another one uses too, compiled on their own.
set_source_files_properties(
  ${CMAKE_CURRENT_LIST_DIR}/gfx_prefetch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_tile_prefix_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_unshown_test.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_link_libraries(platform_gfx_tests PRIVATE frimbel_platform_core GTest::gtest_main)
if(FRIMBEL_PLAIN_PIXELS)
  target_compile_definitions(platform_gfx_tests PRIVATE FRIMBEL_PLAIN_PIXELS)
endif()
# Labelled: the tree of the plain pixel routines runs only these.
frimbel_discover_tests(platform_gfx_tests PROPERTIES LABELS drawing)
