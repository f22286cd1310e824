# Tests of the dialog system and the shared widgets.
frimbel_game_test(app_dialogs_tests
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_popups_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_widgets_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs_text_tests.cpp
)
target_link_libraries(app_dialogs_tests PRIVATE bitmapfont_font_fixtures)
