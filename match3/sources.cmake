# Sources of match3/.
list(APPEND GAME_SOURCES
  match3/board.cpp
  match3/board_drawing.cpp
  match3/board_pictures.cpp
  match3/board_player.cpp
  match3/bombs.cpp
  match3/border_shapes.cpp
  match3/chain_input.cpp
  match3/effect_kinds.cpp
  match3/effect_pictures.cpp
  match3/effects.cpp
  match3/falling.cpp
  match3/game_screen.cpp
  match3/goal_flights.cpp
  match3/grumbo.cpp
  match3/headbar.cpp
  match3/item_kinds.cpp
  match3/level_end.cpp
  match3/level_loader.cpp
  match3/move_search.cpp
  match3/powerup_actions.cpp
  match3/powerup_panel.cpp
  match3/powerups.cpp
  match3/preview.cpp
  match3/resolve.cpp
  match3/swap_input.cpp
)
