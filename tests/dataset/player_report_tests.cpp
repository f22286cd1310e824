// What frimbel-player reports of its games: the moss drought and the moss
// cells cleared last, worked out from a game's moss times; the line a game
// travels in from the process that played it to the one that prints it;
// and frimbel-player itself printing the same games alike however many
// processes play them.
#include "tools/player/game_line.h"
#include "tools/player/level_player.h"
#include "tools/player/moss_drought.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A game of `seconds` whose moss cells (row 5, columns 1 on) went at the
// given seconds, -1 for one never cleared; a cell's frame is its second
// times 40 plus its place, so cells of one second go in frames of their own.
player::PlayResult moss_game(bool won, int seconds, const std::vector<int>& clearings) {
    player::PlayResult r;
    r.won = won;
    r.seconds = seconds;
    for (std::size_t i = 0; i < clearings.size(); ++i) {
        const int at = clearings[i];
        r.moss.push_back({5, static_cast<int>(i) + 1, at < 0 ? -1 : at * 40 + int(i), at});
    }
    return r;
}

TEST(MossDrought, IsTheLongestStretchWithMossLeftAndNoneCleared) {
    struct Case {
        const char* what;
        bool won;
        int seconds;
        std::vector<int> clearings;
        int drought;
    };
    const Case cases[] = {
        {"no moss", true, 80, {}, 0},
        {"from the start to the first clearing", true, 90, {50, 60, 70}, 50},
        {"between clearings, in any cell order", true, 90, {70, 10, 30}, 40},
        {"a win ends it at the last clearing", true, 300, {10, 20, 30}, 10},
        {"moss left runs to the game's end", false, 900, {10, 30, -1}, 870},
        {"no clearing at all", false, 600, {-1, -1}, 600},
        {"cells of one second", true, 40, {12, 12, 12, 40}, 28},
        {"a cell that went in the winning frame", true, 75, {10, 20, -1}, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(player::moss_drought_seconds(moss_game(c.won, c.seconds, c.clearings)),
                  c.drought);
    }
}

TEST(MossClearedLast, NamesTheCellsNeverClearedOrElseThoseOfTheLastClearing) {
    struct Case {
        const char* what;
        std::vector<int> clearings;
        std::vector<int> frames; // per moss cell, overriding moss_game's
        std::vector<int> columns;
    };
    const Case cases[] = {
        {"no moss", {}, {}, {}},
        {"the last one cleared, in any cell order", {40, 90, 10}, {}, {2}},
        {"every cell never cleared", {40, -1, 10, -1}, {}, {2, 4}},
        {"cells of one match", {40, 90, 90}, {1600, 3600, 3600}, {2, 3}},
        {"cells of one second in frames of their own", {40, 90, 90}, {1600, 3600, 3601}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player::PlayResult r = moss_game(true, 100, c.clearings);
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            r.moss[i].frame = c.frames[i];
        std::vector<int> columns;
        for (const player::MossCell* m : player::moss_cleared_last(r))
            columns.push_back(m->col);
        EXPECT_EQ(columns, c.columns);
    }
}

// A game with every field of its result set, and none left at its default.
player::Game full_game() {
    player::Game g;
    g.level = 57;
    g.seed = 4000000001u;
    player::PlayResult& r = g.result;
    r.won = false;
    r.seconds = 900;
    r.frames = 36123;
    r.moves = 311;
    for (int k = 0; k <= 5; ++k) {
        r.itemsLeft[k] = k * 3;
        r.metAt[k] = k == 2 ? -1 : 100 + k;
    }
    r.mossLeft = 2;
    r.moss = {{13, 11, -1, -1}, {12, 10, 5000, 125}, {1, 20, 0, 0}};
    r.powerups = {{3, 31, 4, true}, {1, 840, 2, false}};
    r.violations = {{0, 8, 15, 30001, 750, player::kPowerUp + 1, 748},
                    {2, -1, 3, 30500, 762, player::kFireballHit, 761}};
    return g;
}

// The fields of each moss cell and each power-up use, to compare.
std::vector<std::tuple<int, int, int, int>> fields(const std::vector<player::MossCell>& cells) {
    std::vector<std::tuple<int, int, int, int>> v;
    for (const player::MossCell& m : cells)
        v.emplace_back(m.row, m.col, m.frame, m.second);
    return v;
}

std::vector<std::tuple<int, int, int, bool>> fields(const std::vector<player::PowerupUse>& uses) {
    std::vector<std::tuple<int, int, int, bool>> v;
    for (const player::PowerupUse& u : uses)
        v.emplace_back(u.holder, u.second, u.mossLeft, u.colourGoalsOpen);
    return v;
}

std::vector<std::tuple<int, int, int, int, int, int, int>>
fields(const std::vector<player::BoardViolation>& faults) {
    std::vector<std::tuple<int, int, int, int, int, int, int>> v;
    for (const player::BoardViolation& f : faults)
        v.emplace_back(f.kind, f.row, f.col, f.frame, f.second, f.action, f.actionSecond);
    return v;
}

void expect_same(const player::Game& a, const player::Game& b) {
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.seed, b.seed);
    const player::PlayResult &x = a.result, &y = b.result;
    EXPECT_EQ(x.won, y.won);
    EXPECT_EQ(x.seconds, y.seconds);
    EXPECT_EQ(x.frames, y.frames);
    EXPECT_EQ(x.moves, y.moves);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(x.itemsLeft[k], y.itemsLeft[k]) << "kind " << k;
    for (int k = 0; k <= 5; ++k)
        EXPECT_EQ(x.metAt[k], y.metAt[k]) << "kind " << k;
    EXPECT_EQ(x.mossLeft, y.mossLeft);
    EXPECT_EQ(fields(x.moss), fields(y.moss));
    EXPECT_EQ(fields(x.powerups), fields(y.powerups));
    EXPECT_EQ(fields(x.violations), fields(y.violations));
}

TEST(GameLine, ReadsBackEveryFieldItWrote) {
    player::Game won = full_game();
    won.result.won = true;
    player::Game bare;
    bare.level = 1;
    bare.seed = 0;
    for (const player::Game& g : {full_game(), won, bare}) {
        const std::string line = player::game_line(g);
        SCOPED_TRACE(line);
        ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
        ASSERT_EQ(line.back(), '\n');
        player::Game back;
        ASSERT_TRUE(player::parse_game_line(line, back));
        expect_same(back, g);
        ASSERT_TRUE(player::parse_game_line(line.substr(0, line.size() - 1), back));
        expect_same(back, g);
    }
}

TEST(GameLine, RefusesALineCutShortOrWithMore) {
    const std::string line = player::game_line(full_game());
    const std::string body = line.substr(0, line.size() - 1);
    const std::size_t lastNumber = body.rfind(' ');
    const std::string cases[] = {
        "",
        body.substr(0, lastNumber),             // the last fault's action second cut off
        body.substr(0, body.find(" 2 3 31")),   // the uses' count and uses cut off
        body.substr(0, body.find(" 2 0 8 15")), // the faults' count and faults cut off
        body + " 7",                            // a number more
        body + " x",                            // something more
        std::string(body).replace(4, 1, "x"),   // a number that is none
        std::string(body).replace(body.find(' ', 4) + 1, 1, "2"), // won neither 0 nor 1
    };
    for (const std::string& c : cases) {
        SCOPED_TRACE(c);
        player::Game g;
        g.level = -5;
        EXPECT_FALSE(player::parse_game_line(c, g));
        EXPECT_EQ(g.level, -5) << "a refused line changed the game";
    }
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of `text` that print one game, in order.
std::vector<std::string> game_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  level ", 0) == 0) lines.push_back(line);
    return lines;
}

struct PlayerRun {
    std::string out, err;
};

// frimbel-player's stdout and stderr with `options`, played from the built
// game; its exit code must say it played every game (0, or 1: one not won).
PlayerRun run_player(const std::string& options) {
    const fs::path dir =
        fs::temp_directory_path() / ("frimbel-player-report-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string cmd = std::string("\"") + FRIMBEL_PLAYER + "\" --game \"" + FRIMBEL_GAME_DIR +
                            "\" " + options + " >\"" + (dir / "out").string() + "\" 2>\"" +
                            (dir / "err").string() + "\"";
    const int status = std::system(cmd.c_str());
    PlayerRun run{read_text(dir / "out"), read_text(dir / "err")};
    fs::remove_all(dir);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << cmd << "\n" << run.err;
    return run;
}

// Levels 1 to 6 in chain: help pages open on the first three, power-ups are
// used, and every level has moss. --progress prints each game in the
// process that played it, --each after it came through the pipe; one
// process or three print the same.
TEST(PlayerOutput, EachGamePrintsAlikeFromThePlayingProcessAndThroughThePipe) {
    const std::string options = "--levels 1-6 --seeds 11,23 --type chain --each --progress";
    const PlayerRun one = run_player(options + " --jobs 1");
    const PlayerRun three = run_player(options + " --jobs 3");
    std::vector<std::string> each = game_lines(three.out);
    ASSERT_EQ(each.size(), 12u) << three.out;
    EXPECT_EQ(one.out, three.out);
    std::vector<std::string> played = game_lines(three.err);
    std::sort(played.begin(), played.end());
    std::sort(each.begin(), each.end());
    EXPECT_EQ(played, each);
    const std::string all = three.out;
    EXPECT_NE(all.find("; power-up "), std::string::npos) << "no game used a power-up";
    EXPECT_NE(all.find("; moss drought "), std::string::npos);
    // Every level of these has moss: each names the cells cleared last.
    std::size_t named = 0;
    for (std::size_t at = 0; (at = all.find("\n    cleared last: row ", at)) != std::string::npos;
         ++at)
        ++named;
    EXPECT_EQ(named, 6u) << all;
    EXPECT_NE(all.find("\nlongest moss drought: "), std::string::npos) << all;
}

} // namespace
