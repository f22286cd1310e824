// The ten profile slots (1 to 9 are used) and the current player.
#pragma once

#include "app/spieler.h"

#include <array>
#include <memory>

// The profiles; slots 1 to 9 are the player slots, slot 0 is never used.
extern std::array<std::unique_ptr<TSpieler>, 10> gPlayers;
// The current player slot, -1 none.
extern int gCurPl;
// Positions 1 to 9: the slots in the order the player list shows them.
extern int gPlayerOrder[16];

// Erases and writes slots 1 to 9.
int reset_all_players();
// Reads slots 1 to 9 from their files.
int load_all_players();
// Saves the slot's profile; on the game screen with a snapshot of the level.
int save_player(int slot);
// Fills gPlayerOrder with the slots by story points, highest first.
int order_players_by_points();
// The first slot from `first` to `last` without a name whose file was read
// or written; a slot that keeps an unreadable file only when no other is
// free; -1 when all are named.
int free_player_slot(int first, int last);
// Without a current player: the first free slot 1..9 becomes current
// with an empty name and the name entry opens (with the button sound when
// asked); when all nine are named, the player list opens instead.
void open_first_player_entry(bool buttonSound);
// The first player's name entry when no player is current (unused by the game).
int check_firstplayer();
