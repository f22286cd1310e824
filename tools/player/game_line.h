// One played game as a line of text: how frimbel-player's processes that
// play side by side send their games to the one that prints them. The line
// holds all of the game's PlayResult, so a game prints the same whichever
// process played it.
#pragma once

#include "tools/player/level_player.h"

#include <cstdint>
#include <string>

namespace player {

struct Game {
    int level = 0;
    uint32_t seed = 0;
    PlayResult result;
};

// The game as one line of numbers, ending in a newline.
std::string game_line(const Game& game);

// Reads a line game_line wrote (its newline left off or not); false when it
// is cut short or holds anything more.
bool parse_game_line(const std::string& line, Game& game);

} // namespace player
