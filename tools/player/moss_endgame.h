// The player's end of a level with only moss left: how likely a move makes
// a next one (or the one after) reach a moss cell, as a person judges it who
// has watched the board: what is left in a column drops, and new items of
// the colours seen on the board come in from above.
#pragma once

#include "tools/player/moss_lookahead.h"

#include <cstdint>
#include <random>
#include <vector>

namespace player {

// A move on a board of kinds: the kinds a swap puts in place, then the
// places whose items go.
struct KindsMove {
    Kinds exchanged;
    std::set<Place> cleared;
};

// Every move of the game type (1 chain, 2 group, 3 swap) on `board`: every
// swap that makes a line, every group of three or more, every chain of
// three.
std::vector<KindsMove> moves_on(const Kinds& board, int gameType);

// The colours new items come in, as often as they show on `board`.
std::vector<int> colours_seen(const Kinds& board);

// What the player expects of the moss cells left.
class MossOutlook {
  public:
    MossOutlook(const std::set<Place>& cells, const std::set<Place>& moss, int gameType,
                const Kinds& board, uint32_t seed);

    // How often, out of `samples` guesses of the new items, a next move
    // reaches a moss cell after `move`.
    double next_move_chance(const KindsMove& move, int samples);
    // The same two moves on: after `move`, some move on the board then
    // expected makes a next one reach a moss cell.
    double second_move_chance(const KindsMove& move, int samples);
    // How many moves the board offers after `move`, over `samples` guesses
    // of the new items.
    double moves_left_after(const KindsMove& move, int samples);
    // How many of the places in line with a moss cell (two either way) hold
    // another item after `move`: the neighbours it changes.
    int neighbours_changed(const KindsMove& move) const;

  private:
    Kinds after(const Kinds& board, const KindsMove& move);
    bool near_moss(const KindsMove& move) const;

    const std::set<Place>& cells_;
    std::set<Place> moss_;
    int gameType_;
    const Kinds& board_;
    std::vector<int> colours_;
    std::mt19937 random_;
};

} // namespace player
