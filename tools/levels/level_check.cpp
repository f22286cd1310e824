/*
 * Checks one Level against the board rules and collects every Problem rather than stopping at the
 * first. checkLevel runs in passes: cell codes and placement, then per-column runs for gaps,
 * height and blockers along with the counts for the slot budget, then blocker reach and beetle
 * placement from those runs, empty cells from emptyUncoveredAtStart, moss neighbours and finally
 * goals. Problem rows and columns are 1-based, with 0,0 for whole-level problems. orderLevelSet
 * sorts a level set and reports gaps and duplicates among 1..100.
 */
#include "tools/levels/level_check.h"

#include "tools/levels/start_board.h"

#include <utility>

namespace levels {

namespace {

// top, bottom and count together expose gaps: an unbroken run has bottom - top + 1 == count.
struct ColumnRun {
    int top = -1;     // row index 0..12 of the top cell, -1 for an empty column
    int bottom = -1;  // row index of the lowest cell
    int count = 0;    // cells in the column
    int blocker = -1; // row index of the top-most blocker, -1 none
};

// Uses isCell (codes 1..98), so an unknown code such as 2 still counts toward the run; cells in
// rows 4, 5 and 7 (indices 3, 4, 6) give top 3, bottom 6, count 3.
ColumnRun columnRun(const Level& level, int c) {
    ColumnRun run;
    for (int r = 0; r < kRows; ++r) {
        int code = level.cells[r][c];
        if (!isCell(code)) continue;
        if (run.top < 0) run.top = r;
        run.bottom = r;
        ++run.count;
        // Only the first blocker met scanning downward is kept, which is the top-most.
        if (isBlocker(code) && run.blocker < 0) run.blocker = r;
    }
    return run;
}

// Stricter than isCell: codes 2 and 7..98 pass isCell but are reported here as unknown.
bool knownCode(int code) {
    return code == kNoCell || code == kPlain || code == kBeetle || code == kMoss ||
           code == kStone || code == kDoor;
}

} // namespace

// Every Rule has a case; "?" is reached only for a value outside the enumerators.
const char* ruleName(Rule rule) {
    switch (rule) {
    case Rule::LevelNumber:
        return "level number";
    case Rule::UnknownCode:
        return "unknown cell code";
    case Rule::EdgePlace:
        return "cell in row 1 or column 1";
    case Rule::UnderHeadBar:
        return "cell in row 2";
    case Rule::ColumnGap:
        return "gap in a column";
    case Rule::ColumnTooTall:
        return "column too tall";
    case Rule::TooManySlots:
        return "too many item slots";
    case Rule::TwoBlockersInRun:
        return "two blockers in one column";
    case Rule::BlockerUnreachable:
        return "blocker cannot be hit";
    case Rule::BeetleOnFloor:
        return "beetle on the lowest cell";
    case Rule::BeetleUnderBlocker:
        return "beetle under a blocker";
    case Rule::NegativeGoal:
        return "negative goal";
    case Rule::Kind4GoalOnLevel1:
        return "kind-4 goal on level 1";
    case Rule::NothingToWin:
        return "nothing to win";
    case Rule::MossOnStub:
        return "moss on a cell with fewer than two neighbours";
    case Rule::NoCells:
        return "no cells";
    case Rule::EmptyAtStart:
        return "empty cell at the start";
    }
    return "?";
}

std::vector<Problem> checkLevel(const Level& level) {
    std::vector<Problem> problems;
    // Callers pass 1-based row and column, while at() takes 0-based indices and prints them
    // 1-based.
    auto add = [&](Rule rule, int r, int c, std::string message) {
        problems.push_back({rule, r, c, std::move(message)});
    };
    auto at = [](int r, int c) {
        return " at row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1);
    };

    if (level.number < 1 || level.number > kLevelCount)
        add(Rule::LevelNumber, 0, 0, "levels are numbered 1 to 100");

    int cells = 0, moss = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            int code = level.cells[r][c];
            // An unknown code skips the placement checks below, but it still shapes the column
            // runs when it lies in 1..98.
            if (!knownCode(code)) {
                add(Rule::UnknownCode, r + 1, c + 1,
                    "code " + std::to_string(code) + at(r, c) + " is not a cell code in use");
                continue;
            }
            if (code == kNoCell) continue;
            ++cells;
            if (code == kMoss) ++moss;
            // The edge test comes first, so a cell in row 2, column 1 is reported only as
            // EdgePlace.
            if (r == 0 || c == 0)
                add(Rule::EdgePlace, r + 1, c + 1,
                    "cell" + at(r, c) + ": row 1 and column 1 never hold cells");
            else if (r == 1)
                add(Rule::UnderHeadBar, r + 1, c + 1,
                    "cell" + at(r, c) + ": row 2 lies under the head bar; use rows 3-13");
        }

    int columns = 0;
    // The runs are kept for the reach and beetle passes below.
    std::array<ColumnRun, kCols> runs;
    for (int c = 0; c < kCols; ++c) {
        runs[c] = columnRun(level, c);
        const ColumnRun& run = runs[c];
        if (run.count == 0) continue;
        ++columns;
        // With top 3, bottom 6 and count 3 the span is 4, so one place in between is empty.
        if (run.bottom - run.top + 1 != run.count)
            add(Rule::ColumnGap, run.top + 1, c + 1,
                "column " + std::to_string(c + 1) +
                    " has a gap: refills would stop on its upper part");
        if (run.count > kMaxColumnCells)
            add(Rule::ColumnTooTall, run.top + 1, c + 1,
                "column " + std::to_string(c + 1) + " has " + std::to_string(run.count) +
                    " cells, at most 11 have a background strip");
        // The message is added only when the count reaches exactly 2, so a third blocker adds no
        // further problem.
        int blockers = 0;
        for (int r = run.top; r <= run.bottom; ++r)
            if (isBlocker(level.cells[r][c]) && ++blockers == 2)
                add(Rule::TwoBlockersInRun, r + 1, c + 1,
                    "second blocker in column " + std::to_string(c + 1) + at(r, c) +
                        ": only the upper one would stand");
    }
    if (cells == 0) add(Rule::NoCells, 0, 0, "the board has no cells");
    // Each non-empty column costs one floor-marker slot; 140 cells in 10 columns make 150 and
    // exceed 149.
    if (cells + columns > kSlotBudget)
        add(Rule::TooManySlots, 0, 0,
            std::to_string(cells) + " cells + " + std::to_string(columns) +
                " floor markers exceed the 149 item slots");

    // A place holds an item at the start unless a blocker above it in its
    // column keeps it empty.
    auto bearsItem = [&](int r, int c) {
        // r < 0 covers the place above a blocker in row 1; the column bounds cover the left and
        // right neighbours of a blocker at the grid edge.
        if (r < 0 || c < 0 || c >= kCols || !isCell(level.cells[r][c])) return false;
        int b = runs[c].blocker;
        // Only places strictly above the column's blocker bear an item; the blocker itself and
        // anything under it do not.
        return b < 0 || r < b;
    };
    for (int c = 0; c < kCols; ++c) {
        const ColumnRun& run = runs[c];
        int b = run.blocker;
        // A blocker is hittable when the cell above it or the cell beside it on either side bears
        // an item; all three must fail for the problem.
        if (b >= 0 && !bearsItem(b - 1, c) && !bearsItem(b, c - 1) && !bearsItem(b, c + 1))
            add(Rule::BlockerUnreachable, b + 1, c + 1,
                "blocker" + at(b, c) + " has no item left, right or above it to hit it");
        // An empty column has top -1, so the r >= 0 guard ends the loop at once.
        for (int r = run.top; r >= 0 && r <= run.bottom; ++r) {
            if (level.cells[r][c] != kBeetle) continue;
            // The under-blocker test goes first, so a beetle that is both under a blocker and
            // lowest gets only BeetleUnderBlocker.
            if (b >= 0 && r > b)
                add(Rule::BeetleUnderBlocker, r + 1, c + 1,
                    "beetle" + at(r, c) + " lies under a blocker and would be lost");
            else if (r == run.bottom)
                add(Rule::BeetleOnFloor, r + 1, c + 1,
                    "beetle" + at(r, c) + " is on the lowest cell; place it higher");
        }
    }

    // Every cell starts with an item unless a stone or door covers it: an
    // empty cell with nothing over it looks like an item gone missing.
    for (const GridPlace& p : emptyUncoveredAtStart(level))
        add(Rule::EmptyAtStart, p.row + 1, p.col + 1,
            "cell" + at(p.row, p.col) +
                " starts without an item and no stone or door above it covers it");

    // Design rule: moss stands on cells with two neighbouring cells or more.
    // A line, chain or group can end on a cell with one neighbour, so such moss
    // can be cleared, but only by the few moves that end there; the levels keep
    // their moss where moves pass through.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            if (level.cells[r][c] != kMoss) continue;
            int neighbours = 0;
            // Only the four orthogonal places count; places off the grid count as no neighbour.
            for (const auto& [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nr = r + dr, nc = c + dc;
                if (nr >= 0 && nr < kRows && nc >= 0 && nc < kCols && isCell(level.cells[nr][nc]))
                    ++neighbours;
            }
            if (neighbours < 2)
                add(Rule::MossOnStub, r + 1, c + 1,
                    "moss" + at(r, c) + " has " + std::to_string(neighbours) +
                        " neighbouring cell(s), and by design moss has two or more; give it a"
                        " neighbour or move the moss inwards");
        }

    bool anyGoal = false;
    // anyGoal is set only by positive goals; negative ones are reported but do not count as
    // something to win.
    for (int k = 0; k < kGoalKinds; ++k) {
        if (level.goals[k] < 0)
            add(Rule::NegativeGoal, 0, 0, "goal of kind " + std::to_string(k + 1) + " is negative");
        if (level.goals[k] > 0) anyGoal = true;
    }
    // Goals are indexed from 0, so goals[3] is kind 4.
    if (level.number == 1 && level.goals[3] != 0)
        add(Rule::Kind4GoalOnLevel1, 0, 0, "kind 4 never comes on level 1, so its goal must be 0");
    // moss counts only kMoss cells seen in the first pass.
    if (!anyGoal && moss == 0)
        add(Rule::NothingToWin, 0, 0, "no goal and no moss: the level would be won at once");
    return problems;
}

// For example "level 7: no cells: the board has no cells".
std::string describe(const Level& level, const Problem& problem) {
    return "level " + std::to_string(level.number) + ": " + ruleName(problem.rule) + ": " +
           problem.message;
}

} // namespace levels

#include <algorithm>

namespace levels {

// stable_sort keeps the input order among equal numbers, and the vector stays sorted even when
// errors are returned; numbers outside 1..100 are sorted but not reported here.
std::vector<std::string> orderLevelSet(std::vector<Level>& levels) {
    std::vector<std::string> errors;
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level& a, const Level& b) { return a.number < b.number; });
    // Index 0 is unused so that seen[n] matches level n.
    std::array<int, kLevelCount + 1> seen{};
    for (const Level& level : levels)
        if (level.number >= 1 && level.number <= kLevelCount) ++seen[level.number];
    for (int n = 1; n <= kLevelCount; ++n) {
        if (seen[n] == 0) errors.push_back("level " + std::to_string(n) + " is missing");
        if (seen[n] > 1) errors.push_back("level " + std::to_string(n) + " is given twice");
    }
    return errors;
}

} // namespace levels
