// The level player's end with only moss left: the moves it sees on a board
// of kinds, and how it weighs a move by the chance that the next one, or the
// one after, reaches a moss cell.
#include "match3/board.h"
#include "tools/player/level_player.h"
#include "tools/player/moss_endgame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using player::Kinds;
using player::KindsMove;
using player::Place;

constexpr int kStep = 48;

// A board drawn as rows of kinds ('1'-'5' colours, 'j' joker, '.' no cell),
// the top row first.
struct Drawn {
    Kinds kinds;
    std::set<Place> cells;
};

Place at(int row, int col) {
    return {100 + col * kStep, 100 + row * kStep};
}

Drawn draw(const std::vector<std::string>& rows) {
    Drawn d;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            const char ch = rows[r][c];
            if (ch == '.') continue;
            d.cells.insert(at(r, c));
            d.kinds[at(r, c)] = ch == 'j' ? kindJoker : ch - '0';
        }
    return d;
}

using Sets = std::set<std::set<Place>>;

TEST(MossEndgame, SeesEveryMoveOfTheGameType) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int gameType;
        Sets cleared;
    };
    const Case cases[] = {
        {"a swap that makes a row", {"1121"}, player::kSwap, {{at(0, 0), at(0, 1), at(0, 2)}}},
        {"a swap that makes a column",
         {"12", "21", "13"},
         player::kSwap,
         {{at(0, 0), at(1, 0), at(2, 0)}}},
        {"a joker is not swapped", {"11j1"}, player::kSwap, {}},
        {"a group of three that touch",
         {"112", "313"},
         player::kGroup,
         {{at(0, 0), at(0, 1), at(1, 1)}}},
        {"jokers group only with jokers",
         {"1j1", "jj2"},
         player::kGroup,
         {{at(0, 1), at(1, 0), at(1, 1)}}},
        {"a joker fits a chain", {"1j1"}, player::kChain, {{at(0, 0), at(0, 1), at(0, 2)}}},
        {"no chain of unlike colours", {"121"}, player::kChain, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sets found;
        for (const KindsMove& m : player::moves_on(draw(c.rows).kinds, c.gameType))
            found.insert(m.cleared);
        EXPECT_EQ(found, c.cleared);
    }
}

// Moss on a column's foot of colour 1 whose only neighbour is the cell
// above: a group there needs two more 1s to come down the column.
TEST(MossEndgame, AMoveThatBringsTheMossColourDownIsTheOneThatHelps) {
    const Drawn d = draw({"12", "32", "14", "24", "1."});
    const std::set<Place> moss{at(4, 0)};
    player::MossOutlook outlook(d.cells, moss, player::kGroup, d.kinds, 7);
    // Taking the 2 and the 3 of the moss's column drops its 1s onto the
    // foot, whatever comes in above.
    const KindsMove column{{}, {at(1, 0), at(3, 0)}};
    EXPECT_EQ(outlook.next_move_chance(column, 16), 1.0);
    EXPECT_EQ(outlook.neighbours_changed(column), 1);
    // Taking the other column's 2s changes nothing next to the moss.
    const KindsMove beside{{}, {at(0, 1), at(1, 1)}};
    EXPECT_EQ(outlook.next_move_chance(beside, 16), 0.0);
    EXPECT_EQ(outlook.neighbours_changed(beside), 0);
    // A move that takes the moss itself is a sure thing.
    EXPECT_EQ(outlook.next_move_chance({{}, {at(4, 0)}}, 1), 1.0);
}

TEST(MossEndgame, LooksTwoMovesAheadWhereOneIsNotEnough) {
    const Drawn d = draw({"15", "22", "12", "34", "1."});
    const std::set<Place> moss{at(4, 0)};
    player::MossOutlook outlook(d.cells, moss, player::kGroup, d.kinds, 3);
    // Without the 3 two 1s stand on the foot's column, a 2 between them and
    // the third; the group of 2s that follows brings it down.
    const KindsMove three{{}, {at(3, 0)}};
    EXPECT_EQ(outlook.next_move_chance(three, 16), 0.0);
    EXPECT_EQ(outlook.second_move_chance(three, 8), 1.0);
}

TEST(MossEndgame, NewItemsComeInTheColoursTheBoardShows) {
    const std::vector<int> seen = player::colours_seen(draw({"11j", "3.1"}).kinds);
    EXPECT_EQ(std::multiset<int>(seen.begin(), seen.end()), (std::multiset<int>{1, 1, 1, 3}));
}

} // namespace
