# Sources of app/.
list(APPEND GAME_SOURCES
  app/besen.cpp
  app/besttimes.cpp
  app/bild.cpp
  app/champions.cpp
  app/config.cpp
  app/display_setup.cpp
  app/game_main.cpp
  app/input.cpp
  app/logo_anim.cpp
  app/main_loop.cpp
  app/player_slots.cpp
  app/popups.cpp
  app/program_state.cpp
  app/roadmap.cpp
  app/save_file.cpp
  app/screen_loadscreen.cpp
  app/screen_mainmenu.cpp
  app/screen_story.cpp
  app/screen_vurk.cpp
  app/screens.cpp
  app/sound.cpp
  app/spieler.cpp
  app/spieler_file.cpp
  app/system_services.cpp
  app/trace.cpp
)
