// The binary files the game reads: one 1,040-byte file per level and the
// goal table of all levels.
#pragma once

#include "tools/levels/level_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levels {

// "zblvl007.lvl", "zblvl042.lvl", "zblvl100.lvl"; 0 names the goal table.
std::string levelFileName(int number);
// 260 int32 LE, row by row, each the cell code - 1.
std::vector<std::uint8_t> encodeLevel(const Level& level);
// 500 int32 LE, level-major: level n, kind k at ((n-1)*5 + (k-1))*4.
// `levels` must hold levels 1..100 in order.
std::vector<std::uint8_t> encodeGoalTable(const std::vector<Level>& levels);

} // namespace levels
