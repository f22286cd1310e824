/*
 * Returns gPlayers[gCurPl] when that index is in range and its slot filled, else one shared static
 * blank profile.
 */
#include "match3/board_player.h"

#include "app/player_slots.h"

TSpieler& board_player() {
    static TSpieler spare;
    if (gCurPl >= 0 && gCurPl < static_cast<int>(gPlayers.size()) && gPlayers[gCurPl])
        return *gPlayers[gCurPl];
    return spare;
}
