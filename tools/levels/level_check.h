// The level checker: every rule a level must keep so that the board builds
// completely and the level can be won, and the design rules the levels keep.
#pragma once

#include "tools/levels/level_model.h"

#include <string>
#include <vector>

namespace levels {

enum class Rule {
    LevelNumber,        // number outside 1..100
    UnknownCode,        // a code other than none, plain, beetle, moss, stone, door
    EdgePlace,          // a cell in row 1 or column 1 (never becomes a cell)
    UnderHeadBar,       // a cell in row 2 (under the head bar, no frame)
    ColumnGap,          // a column that is not one unbroken run
    ColumnTooTall,      // more than 11 cells in a column (no cell strip)
    TooManySlots,       // cells + columns above the 149 item slots
    TwoBlockersInRun,   // a second stone or door in one column
    BlockerUnreachable, // no item-bearing cell left, right or above a blocker
    BeetleOnFloor,      // a beetle on the lowest cell (rescued at once)
    BeetleUnderBlocker, // a beetle on a cell a blocker keeps empty (lost)
    NegativeGoal,       // a goal below 0
    Kind4GoalOnLevel1,  // kind 4 never comes on level 1
    NothingToWin,       // no goal and no moss: won in the first frame
    MossOnStub,         // design rule: moss on a cell with one neighbouring cell or none
    NoCells,            // an empty board
    EmptyAtStart,       // a cell that starts without an item and no blocker covers it
};

struct Problem {
    Rule rule;
    int row = 0; // 1..13, 0 when the problem is not at one place
    int col = 0; // 1..20
    std::string message;
};

// Short name of a rule, used in messages.
const char* ruleName(Rule rule);
std::vector<Problem> checkLevel(const Level& level);
// The problem as one line for the build log.
std::string describe(const Level& level, const Problem& problem);

} // namespace levels

namespace levels {

// Sorts the levels by number and reports every number of 1..100 that is
// missing or given twice.
std::vector<std::string> orderLevelSet(std::vector<Level>& levels);

} // namespace levels
