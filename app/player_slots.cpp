#include "app/player_slots.h"

std::array<std::unique_ptr<TSpieler>, 10> gPlayers;
int gCurPl = 0;

int reset_all_players() { return 0; }

int load_all_players() { return 0; }

int save_player(int slot) { return 0; }
