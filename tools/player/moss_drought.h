// Where a game stalled on its moss: the longest stretch of game clock with
// moss left and none cleared, and the moss cells cleared last.
#pragma once

#include "tools/player/level_player.h"

#include <vector>

namespace player {

// The game's moss drought: the longest stretch of game clock (seconds) with
// moss left and none cleared: from the level's start to the first clearing,
// between one clearing and the next, and from the last clearing to the
// game's end while moss is still left. 0 on a level without moss.
int moss_drought_seconds(const PlayResult& result);

// The moss cells the game cleared last: those it never cleared or, when it
// cleared them all, those cleared in the frame of the last clearing. Empty
// on a level without moss.
std::vector<const MossCell*> moss_cleared_last(const PlayResult& result);

} // namespace player
