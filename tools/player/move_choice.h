// The player's choice of a move: it reads the board tables as the board
// shows them (items resting on their cells) and rates every move it can make
// by what it clears that the level still asks for.
#pragma once

#include <vector>

namespace player {

struct Point {
    int x = 0;
    int y = 0;
};

// A move as the mouse makes it: press on the first point, then (swap) a
// press on the second, or (chain) a drag over all points; one point is a
// click (group, bomb).
struct Move {
    std::vector<Point> points;
    int value = 0; // 0: no move
    // Moss cells, goal items and blockers a bomb placed here would take.
    int wanted = 0;
};

// True while nothing on the board moves: every item rests on a cell and no
// refill waits above the board.
bool board_is_still();

// The best move of the game type (1 chain, 2 group, 3 swap), or a bomb click
// when a bomb's blast is worth more; value 0 when there is none.
// `mossStandsStill`: only moss is left and none has gone for a while.
Move best_move(int gameType, int level, bool mossStandsStill = false);

// The item the bomb placer should turn into a bomb: the one whose blast is
// worth most; value 0 when none takes a bomb. `held`: the placer is armed
// and holds the board still, so items count where they are drawn.
Move best_bomb_place(int level, bool held);

} // namespace player
