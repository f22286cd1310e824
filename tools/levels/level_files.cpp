/*
 * Turns levels into the byte streams the game loads: file names padded to three digits, a cell
 * grid stored as code - 1, and the goal table, all as little-endian int32 values.
 */
#include "tools/levels/level_files.h"

namespace levels {

namespace {

// The low byte is written first on any host; -1 becomes FF FF FF FF through the unsigned cast.
void putInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

} // namespace

// Pads to three digits: 7 gives "zblvl007.lvl".
std::string levelFileName(int number) {
    std::string digits = std::to_string(number);
    if (number < 10)
        digits = "00" + digits;
    else if (number < 100)
        digits = "0" + digits;
    return "zblvl" + digits + ".lvl";
}

std::vector<std::uint8_t> encodeLevel(const Level& level) {
    std::vector<std::uint8_t> out;
    out.reserve(kRows * kCols * 4);
    for (const auto& row : level.cells)
        for (int code : row)
            putInt32(out, code - 1);
    return out;
}

std::vector<std::uint8_t> encodeGoalTable(const std::vector<Level>& levels) {
    std::vector<std::uint8_t> out;
    out.reserve(kLevelCount * kGoalKinds * 4);
    // Nothing checks the count or order of levels here; goals are written as given.
    for (const Level& level : levels)
        for (int goal : level.goals)
            putInt32(out, goal);
    return out;
}

} // namespace levels
