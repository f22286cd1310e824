// The player's look one move ahead at the last moss: the board as the player
// expects it after a move (the items left in a column drop onto the lowest
// free cells, the new ones from above are not known yet), and the moss cells
// a move could then clear.
#pragma once

#include <map>
#include <set>
#include <utility>

namespace player {

using Place = std::pair<int, int>;
// Item kinds by the centre of the cell they rest on.
using Kinds = std::map<Place, int>;

// The kinds after the items at `cleared` are gone. Columns with a blocker
// keep their items where they are.
Kinds after_clearing(const Kinds& board, const std::set<Place>& cells,
                     const std::set<Place>& cleared);

// The moss cells of `moss` whose item a single move of the game type
// (1 chain, 2 group, 3 swap) could clear on `board`.
int moss_in_reach(const Kinds& board, const std::set<Place>& moss, int gameType);

} // namespace player
