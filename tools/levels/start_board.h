// The board a level starts with, built the way the game's loader builds it:
// a floor marker under every cell, a first item on every cell (each taking
// the lowest free of the 150 item slots), then each stone and door emptying
// the cells below it, scanning the item slots in order up to the next marker
// or blocker.
#pragma once

#include "tools/levels/level_model.h"

#include <vector>

namespace levels {

struct GridPlace {
    int row = 0; // 0..12
    int col = 0; // 0..19
    bool operator==(const GridPlace&) const = default;
};

// The cells that start without an item while no stone or door standing on
// them or above them in their unbroken run of cells covers them.
std::vector<GridPlace> emptyUncoveredAtStart(const Level& level);

} // namespace levels
