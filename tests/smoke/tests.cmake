# The real game on the SDL back end inside a private X server: a smoke test
# of the window and its frame loop, a new player's road to a won level, and
# the picture of a full-screen start on a screen larger than the game, and
# the picture of a window shown 1:1 on each render path, the render path
# the game takes by itself or as the player asks, the start after one that
# died inside the accelerated renderer's try, a quit while F10's shots
# still wait to be written, a start where no display can be reached, the X
# server going away under a level (as it is, with F10's shots waiting, with
# a sound output that takes nothing more, with the game starved of CPU time:
# the end is bounded), a minute minimised and restored on each
# render path, and full screen and back from the options dialog on each path
# (the paths of each at once).
# They follow the game by its debug and frame logs, with deadlines a busy
# machine keeps, so they run beside the other tests; one at a time among
# themselves (the lock x_server), since each brings up an X server and the
# game. They are labelled window: ./run-tests runs them in a CTest run of
# their own beside the rest, as they mostly wait. Without the X tools they
# count as skipped. The sanitizer build leaves them out.
if(NOT FRIMBEL_SANITIZED)
  foreach(script sdl_smoke sdl_road sdl_fullscreen sdl_window_picture sdl_render_path sdl_render_try sdl_quit_shots
                 sdl_no_display sdl_minimise sdl_fullscreen_switch sdl_display_lost)
    add_test(NAME ${script}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/smoke/${script}.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(${script} PROPERTIES RESOURCE_LOCK x_server LABELS window
                         SKIP_RETURN_CODE 77 TIMEOUT 1200)
  endforeach()
endif()
