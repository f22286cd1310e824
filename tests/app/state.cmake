# Tests of the program state: input and pause, the fader, the system
# services with the save-folder rule, the image holder, and the start-up's
# reading of the text table.
frimbel_game_test(app_state_tests
  ${CMAKE_CURRENT_LIST_DIR}/state_input_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_fader_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_system_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_bild_tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_texts_tests.cpp
)
