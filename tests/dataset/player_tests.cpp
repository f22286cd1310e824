// The built levels played by the level player: a few levels across the weeks
// are won from one seed, with every goal met and no moss left as the game
// itself counts them, and a goal the board can never give is not won.
#include "app/spieler.h"
#include "match3/board_drawing.h"
#include "match3/board_player.h"
#include "tools/player/level_player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(root_, ec);
    }
    static fs::path goalTable() { return root_ / "data" / "levels" / "zblvl000.lvl"; }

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

// Levels of the first, middle and last weeks; the second in every game type.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerWins,
                         ::testing::Values(LevelCase{1, player::kSwap}, LevelCase{2, player::kSwap},
                                           LevelCase{2, player::kChain},
                                           LevelCase{2, player::kGroup},
                                           LevelCase{24, player::kSwap},
                                           LevelCase{58, player::kSwap},
                                           LevelCase{97, player::kSwap}),
                         case_name);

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
