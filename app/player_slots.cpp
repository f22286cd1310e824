#include "app/player_slots.h"

#include "app/screens.h"
#include "match3/game_screen.h"

#include <utility>

std::array<std::unique_ptr<TSpieler>, 10> gPlayers;
int gCurPl = -1;
int gPlayerOrder[16];

int reset_all_players() {
    for (int slot = 1; slot <= 9; ++slot)
        gPlayers[slot]->Reset();
    return 0;
}

int load_all_players() {
    for (int slot = 1; slot <= 9; ++slot)
        gPlayers[slot]->LoadFromDisk();
    return 0;
}

int save_player(int slot) {
    if (slot < 1 || slot > 9) return 0;
    if (gScreen == kScreenGame && gLevelDone == 0 && slot == gCurPl) gPlayers[slot]->SuspendLevel();
    gPlayers[slot]->SaveToDisk();
    return 0;
}

int order_players_by_points() {
    for (int i = 1; i <= 9; ++i)
        gPlayerOrder[i] = i;
    for (int pass = 1; pass <= 9; ++pass) {
        for (int j = 1; j <= 8; ++j) {
            if (gPlayers[gPlayerOrder[j]]->StoryPoints < gPlayers[gPlayerOrder[j + 1]]->StoryPoints)
                std::swap(gPlayerOrder[j], gPlayerOrder[j + 1]);
        }
    }
    return 0;
}
