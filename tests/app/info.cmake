# Tests of the options, information and help dialogs and the level previews.
frimbel_game_test(app_info_tests WITH_DATA
  ${CMAKE_CURRENT_LIST_DIR}/info_options_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_dialogs_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_help_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_preview_tests.cpp
)
