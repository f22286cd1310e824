// The profile the board plays for.
#pragma once

#include "app/spieler.h"

// The current player, gPlayers [gCurPl]; a spare blank profile while there is
// none, so the board routines never reach through an empty slot.
TSpieler& board_player();
