// The built levels played by the level player: a few levels across the weeks
// are won from one seed in each game type, with every goal met and no moss
// left as the game itself counts them, a goal the board can never give is not
// won, the moss the games waited for is named where the level has it, and a
// sample of games in every game type keeps the settled board's rule.
#include "app/spieler.h"
#include "match3/board.h"
#include "match3/board_drawing.h"
#include "match3/board_player.h"
#include "tools/player/level_player.h"
#include "tools/player/moss_lookahead.h"
#include "tools/player/powerup_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kSeed = 11;

// A working folder that shows the built data set, with a copy of its levels
// that a test may change.
class PlayerFolder : public ::testing::Environment {
  public:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("frimbel-player-test-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        const fs::path data = fs::path(FRIMBEL_GAME_DIR) / "data";
        for (const fs::directory_entry& e : fs::directory_iterator(data)) {
            const fs::path to = root_ / "data" / e.path().filename();
            if (e.path().filename() == "levels")
                fs::copy(e.path(), to, fs::copy_options::recursive);
            else
                fs::create_directory_symlink(e.path(), to);
        }
        std::string error;
        ASSERT_TRUE(player::prepare_game(root_.string(), (root_ / "out").string(), error)) << error;
    }
    void TearDown() override {
        player::close_game();
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(root_, ec);
    }
    static fs::path goalTable() { return root_ / "data" / "levels" / "zblvl000.lvl"; }
    static fs::path levelFile(int level) {
        char name[16];
        std::snprintf(name, sizeof name, "zblvl%03d.lvl", level);
        return root_ / "data" / "levels" / name;
    }

  private:
    static inline fs::path root_;
};

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The moss cells of a built level file, as (row, column) of its source.
std::set<std::pair<int, int>> moss_in_file(const fs::path& file) {
    const std::string bytes = read_bytes(file);
    std::set<std::pair<int, int>> cells;
    for (std::size_t i = 0; i + 4 <= bytes.size() && i < 260 * 4; i += 4) {
        const int value = static_cast<unsigned char>(bytes[i]) |
                          static_cast<unsigned char>(bytes[i + 1]) << 8;
        // The file stores the cell code less one; moss is code 4.
        if (value == 3) cells.insert({int(i / 4) / 20 + 1, int(i / 4) % 20 + 1});
    }
    return cells;
}

// Plays `level` from its start in game type `type` from `seed`.
player::PlayResult play(int level, int type, uint32_t seed) {
    player::PlayOptions o;
    o.level = level;
    o.gameType = type;
    o.seed = seed;
    return player::play_level(o);
}

struct LevelCase {
    int level;
    int gameType;
};

class PlayerWins : public ::testing::TestWithParam<LevelCase> {};

TEST_P(PlayerWins, TheLevelIsWonWithEveryGoalMetAsTheGameCountsIt) {
    player::PlayOptions o;
    o.level = GetParam().level;
    o.gameType = GetParam().gameType;
    o.seed = kSeed;
    const player::PlayResult r = player::play_level(o);
    ASSERT_TRUE(r.won) << "level " << o.level << " not won in " << r.seconds << " s, " << r.moves
                       << " moves";
    EXPECT_LT(r.seconds, o.limitSeconds);
    EXPECT_GT(r.moves, 0);
    TSpieler& p = board_player();
    EXPECT_EQ(p.Level, o.level);
    EXPECT_EQ(p.isAllItemsDestroyed(o.level), 1);
    EXPECT_EQ(gMossLeft, 0);
}

std::string case_name(const ::testing::TestParamInfo<LevelCase>& info) {
    static const char* const types[] = {"", "Chain", "Group", "Swap"};
    return "Level" + std::to_string(info.param.level) + types[info.param.gameType];
}

// Levels of the first, middle and last weeks in swap; the second in every
// game type, and a middle and a last week's level in chain and group.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerWins,
                         ::testing::Values(LevelCase{1, player::kSwap}, LevelCase{2, player::kSwap},
                                           LevelCase{2, player::kChain},
                                           LevelCase{2, player::kGroup},
                                           LevelCase{24, player::kSwap},
                                           LevelCase{58, player::kSwap},
                                           LevelCase{97, player::kSwap},
                                           LevelCase{58, player::kChain},
                                           LevelCase{97, player::kGroup}),
                         case_name);

// A level with moss, played to the win: the player names every moss cell the
// level file holds, each cleared within the game, and when the game waited
// for the moss the cell it names is the one cleared last.
TEST(MossReport, ListsTheLevelsMossCellsAndTheOneClearedLast) {
    for (const int type : {player::kSwap, player::kChain, player::kGroup}) {
        SCOPED_TRACE(type);
        const player::PlayResult r = play(1, type, kSeed);
        ASSERT_TRUE(r.won);
        std::set<std::pair<int, int>> named;
        const player::MossCell* last = nullptr;
        for (const player::MossCell& m : r.moss) {
            named.insert({m.row, m.col});
            EXPECT_GE(m.frame, 0) << m.row << "," << m.col;
            EXPECT_LE(m.frame, r.frames);
            EXPECT_LE(m.second, r.seconds);
            if (last == nullptr || m.frame > last->frame) last = &m;
        }
        EXPECT_EQ(named, moss_in_file(PlayerFolder::levelFile(1)));
        ASSERT_FALSE(named.empty());
        EXPECT_NEAR(r.metAt[0], last->second, 1);
        const player::MossCell* waited = player::moss_waited_for(r);
        if (player::moss_wait_seconds(r) > 0) {
            ASSERT_NE(waited, nullptr);
            EXPECT_EQ(waited->frame, last->frame);
        } else {
            EXPECT_EQ(waited, nullptr);
        }
    }
}

// Which moss cell a game waited for, from the goal and moss times alone.
TEST(MossReport, NamesTheCellClearedLastOrNeverOnlyWhenTheGameWaitedForIt) {
    struct Case {
        const char* what;
        bool won;
        int seconds;
        int metAt[6];
        int frames[3]; // per moss cell, -1 not cleared
        int waited;    // index of the named cell, -1 none
        int wait;
    };
    const Case cases[] = {
        {"moss last", true, 70, {70, 30, 0, 12, 0, 0}, {400, 2800, 1200}, 1, 40},
        {"moss first", true, 50, {20, 30, 0, 50, 0, 0}, {400, 800, 600}, -1, 0},
        {"moss left at the limit", false, 900, {-1, 30, 0, 80, 0, 0}, {400, -1, -1}, 1, 820},
        {"a colour goal open too", false, 900, {-1, 30, -1, 80, 0, 0}, {-1, 900, 10}, 0, 0},
        {"lost on a colour goal", false, 900, {60, -1, 0, 0, 0, 0}, {400, 800, 2400}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player::PlayResult r;
        r.won = c.won;
        r.seconds = c.seconds;
        for (int k = 0; k < 6; ++k)
            r.metAt[k] = c.metAt[k];
        for (int i = 0; i < 3; ++i)
            r.moss.push_back({5, 4 + i, c.frames[i], c.frames[i] < 0 ? -1 : c.frames[i] / 40});
        const player::MossCell* waited = player::moss_waited_for(r);
        if (c.waited < 0) {
            EXPECT_EQ(waited, nullptr);
        } else {
            ASSERT_NE(waited, nullptr);
            EXPECT_EQ(waited->col, 4 + c.waited);
        }
        EXPECT_EQ(player::moss_wait_seconds(r), c.wait);
    }
}

// When a charged power-up is used instead of the best move.
TEST(PowerupChoice, KeepsTheMossShotsForTheLastMossAndTheOthersForWhenTheyHelp) {
    using player::kBombPlacer, player::kFireball, player::kMossShots, player::kWave;
    constexpr int kStill = player::kMossStandsStill;
    struct Case {
        const char* what;
        std::vector<int> charged;
        int mossLeft;
        int still; // seconds since a moss cell went
        bool goalsOpen;
        int bestMove, moveWanted, bestBlast, blastWanted;
        int use;
    };
    const Case cases[] = {
        {"moss shots kept while goals are open", {kMossShots}, 30, kStill, true, 40, 3, 0, 0, 0},
        {"moss shots kept while a move takes moss", {kMossShots}, 30, kStill, false, 40, 3, 0, 0, 0},
        {"moss shots on moss out of reach a while", {kMossShots}, 30, kStill, false, 9, 0, 0, 0, kMossShots},
        {"moss shots kept in the first seconds", {kMossShots}, 30, kStill - 1, false, 9, 0, 0, 0, 0},
        {"moss shots on the last seven cells", {kMossShots}, 7, 0, true, 40, 3, 0, 0, kMossShots},
        {"eight cells are not the last few", {kMossShots}, 8, 0, true, 40, 3, 0, 0, 0},
        {"no moss, no shots", {kMossShots}, 0, kStill, false, 5, 0, 0, 0, 0},
        {"shots before the bomb placer", {kBombPlacer, kMossShots}, 3, 0, false, 5, 0, 90, 4, kMossShots},
        {"bomb placer on goal items", {kBombPlacer}, 0, 0, true, 40, 3, 90, 5, kBombPlacer},
        {"bomb placer kept for a better blast", {kBombPlacer}, 0, 0, true, 95, 6, 90, 5, 0},
        {"bomb placer kept when its blast takes nothing wanted", {kBombPlacer}, 0, 0, true, 3, 0, 24, 0, 0},
        {"bomb placer on moss no move reaches", {kBombPlacer}, 2, 0, false, 9, 0, 40, 1, kBombPlacer},
        {"bomb placer on the last cells", {kBombPlacer}, 2, 0, false, 20, 1, 40, 2, kBombPlacer},
        {"bomb placer kept while a move takes moss", {kBombPlacer}, 3, 0, false, 20, 1, 40, 2, 0},
        {"bomb placer kept while goals are open", {kBombPlacer}, 2, kStill, true, 9, 0, 40, 1, 0},
        {"wave kept while a move takes something", {kWave, kFireball}, 0, 0, true, 14, 1, 0, 0, 0},
        {"wave when no move takes anything", {kWave, kFireball}, 0, 0, true, 9, 0, 0, 0, kWave},
        {"wave on moss out of reach a while", {kWave}, 20, kStill, false, 9, 0, 0, 0, kWave},
        {"wave kept while the moss has just gone", {kWave}, 20, kStill - 1, false, 9, 0, 0, 0, 0},
        {"wave kept while goals are open", {kWave}, 20, kStill, true, 9, 0, 0, 0, 0},
        {"fireball on moss out of reach a while", {kFireball}, 1, kStill, false, 9, 0, 0, 0, kFireball},
        {"fireball when no move takes anything", {kFireball}, 0, 0, true, 0, 0, 0, 0, kFireball},
        {"nothing charged", {}, 3, kStill, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player::PanelView v;
        for (int k : c.charged)
            v.charged[k] = true;
        v.mossLeft = c.mossLeft;
        v.secondsSinceMoss = c.still;
        v.colourGoalsOpen = c.goalsOpen;
        v.bestMove = c.bestMove;
        v.moveWanted = c.moveWanted;
        v.bestBlast = c.bestBlast;
        v.blastWanted = c.blastWanted;
        EXPECT_EQ(player::powerup_to_use(v), c.use);
    }
}

// The game-clock seconds since a moss cell went when `use` was made.
int seconds_since_moss(const player::PlayResult& r, const player::PowerupUse& use) {
    int last = 0;
    for (const player::MossCell& m : r.moss)
        if (m.second >= 0 && m.second <= use.second) last = std::max(last, m.second);
    return use.second - last;
}

// Level 10 asks for nothing but its moss: its beetles charge the power-ups,
// and the player keeps the moss shots until their volley reaches the moss
// left or the moss has stood out of reach a while.
TEST(PowerupChoice, OnALevelOfMossAloneTheShotsWaitForTheEnd) {
    int uses = 0;
    for (const int type : {player::kSwap, player::kChain, player::kGroup})
        for (const uint32_t seed : {11u, 23u}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " seed " << seed);
            const player::PlayResult r = play(10, type, seed);
            ASSERT_TRUE(r.won);
            for (const player::PowerupUse& u : r.powerups) {
                ++uses;
                if (u.holder != player::kMossShots) continue;
                SCOPED_TRACE(testing::Message() << "shots at " << u.second << " s, moss " << u.mossLeft);
                EXPECT_TRUE(u.mossLeft < player::kMossShotsHitAll ||
                            seconds_since_moss(r, u) >= player::kMossStandsStill);
            }
        }
    EXPECT_GT(uses, 0);
}

// Level 5's beetles charge the moss shots: played in every game type, the
// player fires them only at the level's end, and the bomb placer, the wave
// and the fireball only once the moss is all the level waits for.
TEST(PowerupChoice, TheMossShotsAreFiredAtTheLastMoss) {
    int shots = 0;
    for (const int type : {player::kSwap, player::kChain, player::kGroup})
        for (const uint32_t seed : {11u, 23u, 37u}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " seed " << seed);
            const player::PlayResult r = play(5, type, seed);
            ASSERT_TRUE(r.won);
            for (const player::PowerupUse& u : r.powerups) {
                SCOPED_TRACE(testing::Message() << "holder " << u.holder << " at " << u.second);
                if (u.holder == player::kMossShots) {
                    ++shots;
                    EXPECT_GT(u.mossLeft, 0);
                    EXPECT_TRUE(u.mossLeft < player::kMossShotsHitAll || !u.colourGoalsOpen);
                } else {
                    EXPECT_TRUE(u.mossLeft == 0 || !u.colourGoalsOpen);
                }
            }
        }
    EXPECT_GT(shots, 0);
}

// The board the player expects after a move: what is left in a column drops
// onto its lowest cells; a column a blocker holds stays as it is.
TEST(MossLookahead, ItemsLeftDropOntoTheLowestCells) {
    using player::Kinds;
    const std::set<player::Place> cells{{100, 100}, {100, 148}, {100, 196}, {148, 100},
                                        {148, 148}, {148, 196}};
    const Kinds board{{{100, 100}, 3}, {{100, 148}, 2}, {{100, 196}, 1},
                      {{148, 100}, 4}, {{148, 148}, kindStone}, {{148, 196}, 5}};
    const Kinds after = player::after_clearing(board, cells, {{100, 148}, {148, 100}});
    const Kinds expected{{{100, 148}, 3}, {{100, 196}, 1}, {{148, 148}, kindStone}, {{148, 196}, 5}};
    EXPECT_EQ(after, expected);
    EXPECT_EQ(player::after_clearing(board, cells, {}), board);
}

// Whether one move reaches the item on a moss cell, by game type.
TEST(MossLookahead, CountsTheMossCellsOneMoveReaches) {
    using player::Kinds;
    const player::Place moss{100, 196};
    struct Case {
        const char* what;
        Kinds board;
        int gameType;
        int reached;
    };
    const Case cases[] = {
        {"a group of three", {{{100, 196}, 1}, {{148, 196}, 1}, {{148, 148}, 1}}, player::kGroup, 1},
        {"two are no group", {{{100, 196}, 1}, {{148, 196}, 1}, {{196, 148}, 1}}, player::kGroup, 0},
        {"a joker is no group", {{{100, 196}, 1}, {{148, 196}, kindJoker}, {{196, 196}, 1}}, player::kGroup, 0},
        {"a joker joins a chain", {{{100, 196}, 1}, {{148, 196}, kindJoker}, {{196, 196}, 1}}, player::kChain, 1},
        {"a swap into the line", {{{100, 196}, 1}, {{148, 196}, 1}, {{196, 196}, 2}, {{196, 148}, 1}},
         player::kSwap, 1},
        {"no swap brings a third", {{{100, 196}, 1}, {{148, 196}, 1}, {{196, 196}, 2}, {{196, 148}, 3}},
         player::kSwap, 0},
        {"a swap onto the moss", {{{100, 196}, 2}, {{148, 196}, 1}, {{196, 196}, 1}, {{100, 148}, 1}},
         player::kSwap, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(player::moss_in_reach(c.board, {moss}, c.gameType), c.reached);
    }
}

// Games in each game type among which the player uses all four power-ups:
// the board keeps its rule in every settled frame of every game (no cell
// left without an item, no item held up above a free cell or resting on no
// cell).
struct SampleCase {
    int gameType;
    std::vector<std::pair<int, uint32_t>> games; // level, seed
};

void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << "game type " << c.gameType << ",";
    for (const auto& [level, seed] : c.games)
        *os << " level " << level << " seed " << seed;
}

class SettledBoard : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SettledBoard, EveryGameOfTheSampleKeepsTheBoardsRuleWithEveryPowerUpUsed) {
    std::set<int> used;
    for (const auto& [level, seed] : GetParam().games) {
        const player::PlayResult r = play(level, GetParam().gameType, seed);
        EXPECT_TRUE(r.won) << "level " << level << " seed " << seed;
        for (const player::BoardViolation& v : r.violations)
            ADD_FAILURE() << "level " << level << " seed " << seed << ": fault " << v.kind
                          << " at row " << v.row << " column " << v.col << " after "
                          << player::board_action_name(v.action) << " at " << v.actionSecond
                          << " s";
        for (const player::PowerupUse& u : r.powerups)
            used.insert(u.holder);
    }
    EXPECT_EQ(used, (std::set<int>{1, 2, 3, 4})) << "every power-up used";
}

std::string sample_name(const ::testing::TestParamInfo<SampleCase>& info) {
    static const char* const types[] = {"", "Chain", "Group", "Swap"};
    return types[info.param.gameType];
}

// Chain 29 and 30, group 98 and swap 46 are games in which the bomb placer or
// the fireball hits a door.
INSTANTIATE_TEST_SUITE_P(
    Sample, SettledBoard,
    ::testing::Values(SampleCase{player::kChain, {{99, 7404}, {29, 7406}, {30, 7406}}},
                      SampleCase{player::kGroup, {{77, 7406}, {98, 7404}}},
                      SampleCase{player::kSwap, {{98, 7406}, {46, 7405}}}),
    sample_name);

TEST(PlayerGivesUp, AGoalTheBoardCannotGiveIsNotWonWithinTheLimit) {
    const fs::path table = PlayerFolder::goalTable();
    const std::string kept = read_bytes(table);
    ASSERT_GE(kept.size(), 20u);
    // Level 1 asks for one item of kind 4, which never comes on level 1.
    std::string changed = kept;
    changed[12] = 1;
    changed[13] = changed[14] = changed[15] = 0;
    write_bytes(table, changed);
    player::PlayOptions o;
    o.level = 1;
    o.seed = kSeed;
    o.limitSeconds = 60;
    const player::PlayResult r = player::play_level(o);
    write_bytes(table, kept);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.seconds, 60);
    EXPECT_GT(r.moves, 0);
    EXPECT_EQ(board_player().isAllItemsDestroyed(1), 0);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PlayerFolder);
    return RUN_ALL_TESTS();
}
