// The level checker on small broken grids, each rejected for its own reason,
// and the text form of the levels.
#include "tools/levels/level_check.h"
#include "tools/levels/level_text.h"
#include "tools/levels/start_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace levels;

namespace {

// A level from 13 rows of symbols; short rows are padded with '.'.
Level gridLevel(int number, std::array<int, 5> goals, std::vector<std::string> rows) {
    std::string text = "level " + std::to_string(number) + "\ngoals";
    for (int g : goals)
        text += " " + std::to_string(g);
    text += "\n";
    rows.resize(kRows);
    for (std::string& r : rows) {
        r.resize(kCols, '.');
        text += r + "\n";
    }
    ParseResult parsed = parseLevels(text, "fixture");
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    return parsed.levels.at(0);
}

std::vector<Rule> rulesOf(const Level& level) {
    std::vector<Rule> rules;
    for (const Problem& p : checkLevel(level))
        rules.push_back(p.rule);
    return rules;
}

// A small sound board: columns 3-6, rows 3-7.
const std::vector<std::string> kGood = {
    "", "", "..oooo", "..oooo", "..omoo", "..oooo", "..oooo",
};

struct BadCase {
    const char* name;
    int number;
    std::array<int, 5> goals;
    std::vector<std::string> rows;
    Rule rule;
    int row, col; // expected place, 0 when the rule has none
};

const BadCase kBadCases[] = {
    {"row one", 5, {5, 0, 0, 0, 0}, {"..o", "", "..oooo", "..oooo"}, Rule::EdgePlace, 1, 3},
    {"column one", 5, {5, 0, 0, 0, 0}, {"", "", ".ooo", "oooo"}, Rule::EdgePlace, 4, 1},
    {"row two", 5, {5, 0, 0, 0, 0}, {"", "..oo", "..oo", "..oo"}, Rule::UnderHeadBar, 2, 3},
    {"gap", 5, {5, 0, 0, 0, 0}, {"", "", "..oo", "..o.", "..oo"}, Rule::ColumnGap, 3, 4},
    {"two stones",
     5,
     {5, 0, 0, 0, 0},
     {"", "", "..ooo", "..oso", "..oso", "..ooo"},
     Rule::TwoBlockersInRun,
     5,
     4},
    {"stone over door",
     5,
     {5, 0, 0, 0, 0},
     {"", "", "..ooo", "..oso", "..ooo", "..odo"},
     Rule::TwoBlockersInRun,
     6,
     4},
    {"lonely stone",
     5,
     {5, 0, 0, 0, 0},
     {"", "", "..oo.s", "..oo.o"},
     Rule::BlockerUnreachable,
     3,
     6},
    {"stone walled in by stones",
     5,
     {5, 0, 0, 0, 0},
     {"", "", "..sss", "..ooo"},
     Rule::BlockerUnreachable,
     3,
     3},
    {"beetle on the floor",
     5,
     {5, 0, 0, 0, 0},
     {"", "", "..ooo", "..obo"},
     Rule::BeetleOnFloor,
     4,
     4},
    {"beetle under a stone",
     5,
     {5, 0, 0, 0, 0},
     {"", "", "..oso", "..obo", "..ooo"},
     Rule::BeetleUnderBlocker,
     4,
     4},
    {"kind 4 on level 1", 1, {5, 5, 5, 1, 5}, kGood, Rule::Kind4GoalOnLevel1, 0, 0},
    {"moss on a one-cell column", 5, {5, 0, 0, 0, 0}, {"", "", "..ooo", "..ooo", "..ooom"},
     Rule::MossOnStub, 5, 6},
    {"moss on a tip", 5, {5, 0, 0, 0, 0}, {"", "", "..ooo", "..ooo", "...m"}, Rule::MossOnStub, 5, 4},
    {"no goal, no moss", 5, {0, 0, 0, 0, 0}, {"", "", "..ooo", "..ooo"}, Rule::NothingToWin, 0, 0},
    {"negative goal", 5, {5, -1, 0, 0, 0}, kGood, Rule::NegativeGoal, 0, 0},
    {"empty board", 5, {5, 0, 0, 0, 0}, {}, Rule::NoCells, 0, 0},
    {"level 0", 0, {5, 0, 0, 0, 0}, kGood, Rule::LevelNumber, 0, 0},
    {"level 101", 101, {5, 0, 0, 0, 0}, kGood, Rule::LevelNumber, 0, 0},
};

} // namespace

TEST(LevelChecker, AcceptsSoundBoards) {
    EXPECT_TRUE(checkLevel(gridLevel(5, {5, 0, 0, 0, 0}, kGood)).empty());
    // Moss alone is a goal; kind 4 may be 0 on level 1; blockers with an
    // item beside or above them; a beetle above the floor; a beetle on a stone.
    EXPECT_TRUE(checkLevel(gridLevel(1, {0, 0, 0, 0, 0}, kGood)).empty());
    EXPECT_TRUE(checkLevel(gridLevel(9, {3, 0, 0, 0, 0},
                                     {"", "", "..obo", "..oso", "..ooo", "..doo", "..ooo"}))
                    .empty());
    // Moss on a corner has the two neighbours the design rule asks for.
    EXPECT_TRUE(checkLevel(gridLevel(9, {0, 0, 0, 0, 0}, {"", "", "..mo", "..oo"})).empty());
    // A stone on the top cell is hit from its side; columns may start at
    // different rows and islands may stand apart.
    EXPECT_TRUE(checkLevel(gridLevel(9, {3, 0, 0, 0, 0},
                                     {"", "", "..so", "..oo", "...o", "...o.ooo", ".....ooo"}))
                    .empty());
}

TEST(LevelChecker, RejectsEachBrokenGridForItsReason) {
    for (const BadCase& bad : kBadCases) {
        SCOPED_TRACE(bad.name);
        Level level = gridLevel(bad.number, bad.goals, bad.rows);
        std::vector<Problem> problems = checkLevel(level);
        auto it = std::find_if(problems.begin(), problems.end(),
                               [&](const Problem& p) { return p.rule == bad.rule; });
        ASSERT_NE(it, problems.end()) << "expected: " << ruleName(bad.rule);
        EXPECT_EQ(it->row, bad.row);
        EXPECT_EQ(it->col, bad.col);
        // The message names the level and the rule for the build log.
        std::string line = describe(level, *it);
        EXPECT_NE(line.find("level " + std::to_string(bad.number)), std::string::npos) << line;
        EXPECT_NE(line.find(ruleName(bad.rule)), std::string::npos) << line;
    }
}

TEST(LevelChecker, CountsItemSlotsAndColumnHeight) {
    // 12 columns of 11 cells and their markers (132 + 12 = 144) fit; 13
    // columns (143 + 13 = 156) do not.
    std::vector<std::string> rows(kRows);
    for (int r = 2; r < kRows; ++r)
        rows[r] = ".oooooooooooo";
    EXPECT_TRUE(checkLevel(gridLevel(50, {5, 0, 0, 0, 0}, rows)).empty());
    for (int r = 2; r < kRows; ++r)
        rows[r] = ".ooooooooooooo";
    // Past the slots the last cells of the top row start empty as well.
    std::vector<Rule> over = rulesOf(gridLevel(50, {5, 0, 0, 0, 0}, rows));
    EXPECT_EQ(std::set<Rule>(over.begin(), over.end()),
              (std::set<Rule>{Rule::TooManySlots, Rule::EmptyAtStart}));
    EXPECT_EQ(over.front(), Rule::TooManySlots);

    Level tall = gridLevel(50, {5, 0, 0, 0, 0}, kGood);
    for (int r = 1; r < kRows; ++r)
        tall.cells[r][4] = kPlain;
    std::vector<Rule> rules = rulesOf(tall);
    EXPECT_NE(std::find(rules.begin(), rules.end(), Rule::ColumnTooTall), rules.end());
}

TEST(LevelChecker, RefusesCellsThatStartEmptyWithNothingOverThem) {
    // Cells under a stone or door start empty and are covered by it, down to
    // the foot of their run; a lower run below a gap keeps its items.
    const Level stones = gridLevel(9, {3, 0, 0, 0, 0},
                                   {"", "", "..soo", "..ooo", "..odo", "..ooo", "..ooo", "...o",
                                    "", "...o", "...o"});
    EXPECT_TRUE(emptyUncoveredAtStart(stones).empty());
    EXPECT_TRUE(emptyUncoveredAtStart(gridLevel(9, {3, 0, 0, 0, 0}, kGood)).empty());

    // 13 columns of 11 cells: the 143 floor markers and the first 7 items
    // fill the 150 item slots, so the last 6 cells of row 3 get none.
    std::vector<std::string> rows(kRows);
    for (int r = 2; r < kRows; ++r)
        rows[r] = ".ooooooooooooo";
    const Level full = gridLevel(50, {5, 0, 0, 0, 0}, rows);
    std::vector<GridPlace> expected;
    for (int c = 8; c <= 13; ++c)
        expected.push_back({2, c});
    EXPECT_EQ(emptyUncoveredAtStart(full), expected);
    std::vector<Problem> problems = checkLevel(full);
    auto it = std::find_if(problems.begin(), problems.end(),
                           [](const Problem& p) { return p.rule == Rule::EmptyAtStart; });
    ASSERT_NE(it, problems.end());
    EXPECT_EQ(it->row, 3);
    EXPECT_EQ(it->col, 9);
    EXPECT_NE(describe(full, *it).find(ruleName(Rule::EmptyAtStart)), std::string::npos);
}

TEST(LevelChecker, RejectsCodesOutsideTheDesignSet) {
    Level level = gridLevel(5, {5, 0, 0, 0, 0}, kGood);
    for (int code : {2, 7, 98, 99, 150, -3}) {
        level.cells[4][3] = code;
        std::vector<Problem> problems = checkLevel(level);
        ASSERT_FALSE(problems.empty()) << code;
        EXPECT_EQ(problems.front().rule, Rule::UnknownCode) << code;
    }
}

TEST(LevelText, ReportsMalformedSources) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"goals 1 2 3 4 5\n", "before the first"},
        {"level 3\ngoals 1 2\n", "five whole numbers"},
        {"level 3\ngoals 1 0 0 0 0\n....\n", "needs 20 symbols"},
        {"level 3\ngoals 1 0 0 0 0\n...................x\n", "unknown cell symbol 'x'"},
        {"level 3\ngoals 1 0 0 0 0\n", "has 0 grid rows"},
        {"level 3\n", "no goals line"},
    };
    for (const Case& c : cases) {
        ParseResult parsed = parseLevels(c.text, "src");
        ASSERT_FALSE(parsed.errors.empty()) << c.text;
        EXPECT_NE(parsed.errors.front().find(c.expected), std::string::npos)
            << parsed.errors.front();
        EXPECT_EQ(parsed.errors.front().rfind("src", 0), 0u);
    }
}

TEST(LevelText, RoundTripsEverySymbolWithComments) {
    Level level = gridLevel(12, {1, 2, 3, 4, 5}, {"", "", "..obms", "..oood", "..oooo"});
    std::string text = "# header\n" + formatLevel(level) + "# trailing comment\n";
    ParseResult again = parseLevels(text, "src");
    ASSERT_TRUE(again.errors.empty());
    ASSERT_EQ(again.levels.size(), 1u);
    EXPECT_EQ(again.levels[0].cells, level.cells);
    EXPECT_EQ(again.levels[0].goals, level.goals);
    EXPECT_EQ(level.cells[2][3], kBeetle);
    EXPECT_EQ(level.cells[2][4], kMoss);
    EXPECT_EQ(level.cells[2][5], kStone);
    EXPECT_EQ(level.cells[3][5], kDoor);
}

TEST(LevelSet, ReportsMissingAndDoubledNumbers) {
    std::vector<Level> set;
    for (int n = kLevelCount; n >= 1; --n)
        if (n != 42) set.push_back(gridLevel(n, {5, 0, 0, 0, 0}, kGood));
    set.push_back(gridLevel(7, {5, 0, 0, 0, 0}, kGood));
    std::vector<std::string> errors = orderLevelSet(set);
    EXPECT_EQ(errors, (std::vector<std::string>{"level 7 is given twice", "level 42 is missing"}));
    EXPECT_EQ(set.front().number, 1);
    EXPECT_EQ(set.back().number, 100);
}
