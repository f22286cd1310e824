// Random play: the road to level 1, then thousands of frames of random
// clicks, drags, wheel turns, keys, typing and focus changes on whatever
// screen the game is on (the board, its dialogs, the win screen, the map,
// the menu). The game must neither crash nor report an error, and the save
// files it leaves must still have their sizes. Window close requests and the
// menu's quit button are left out so that a run lasts.
#include "tests/scenario/headless_run.h"
#include "tests/scenario/road_script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

namespace {

// A script of random input from frame `from` to `to`, the same for a seed
// on every machine.
std::string random_input(uint32_t seed, int from, int to) {
    std::mt19937 rng(seed);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    const int keys[] = {114, 27, 13, 32, 8, 116, 121, 112, 113, 115, 117, 37, 38, 39, 40};
    std::ostringstream s;
    for (int f = from; f < to; f += 1 + below(12)) {
        const int r = below(100);
        if (r < 75) {
            // Mostly on the board, the rest anywhere but the quit button.
            const bool board = below(10) < 6;
            const int x = board ? 200 + below(700) : below(1024);
            const int y = board ? 80 + below(620) : below(768);
            if (x > 820 && y > 700) continue;
            s << "at " << f << ": click " << (below(10) == 0 ? 2 : 1) << ' ' << x << ' ' << y
              << '\n';
        } else if (r < 85) {
            const int vk = keys[below(static_cast<int>(std::size(keys)))];
            s << "at " << f << ": keydown " << vk << "\nat " << f + 2 << ": keyup " << vk << '\n';
            f += 2;
        } else if (r < 90) {
            s << "at " << f << ": wheel " << (below(2) == 0 ? -1 : 1) << '\n';
        } else if (r < 93) {
            s << "at " << f << ": type \"ab c\"\n";
        } else if (r < 95) {
            s << "at " << f << ": focus-lost\nat " << f + 5 << ": focus-gained\n";
            f += 5;
        } else {
            s << "at " << f << ": press 1\n";
            for (int step = 1; step <= 3; ++step)
                s << "at " << f + step << ": move " << below(1024) << ' ' << below(768) << '\n';
            s << "at " << f + 4 << ": release 1\n";
            f += 4;
        }
    }
    return s.str();
}

struct RandomRun {
    uint32_t seed;
    int frames;
    const char* render;
};

void PrintTo(const RandomRun& p, std::ostream* os) {
    *os << "seed " << p.seed << ", " << p.frames << " frames, render " << p.render;
}

class RandomInput : public ::testing::TestWithParam<RandomRun> {};

TEST_P(RandomInput, NeitherCrashesNorReportsAnError) {
    const RandomRun p = GetParam();
    HeadlessRun r;
    const std::string script = std::string(kRoadToLevel1) + random_input(p.seed, 780, p.frames);
    const int code = r.run({"--data", FRIMBEL_GAME_DIR, "--script", r.script(script), "--render",
                            p.render, "--max-frames", std::to_string(p.frames)});
    EXPECT_TRUE(code == 0 || code == 3) << "exit code " << code << "\n" << r.log("stderr.log");
    EXPECT_EQ(r.log("stderr.log"), "");
    EXPECT_EQ(r.log("alerts.log"), "");
    EXPECT_NE(r.log("trace.log").find("-> screenGamePrepare()"), std::string::npos);

    // Whatever was saved on the way keeps its format.
    const std::filesystem::path saves = r.appData() + "/Vurkhaus/Frimbel";
    for (int slot = 1; slot <= 9; ++slot) {
        const auto profile = saves / ("players" + std::to_string(slot) + ".psv");
        if (std::filesystem::exists(profile)) {
            EXPECT_GE(std::filesystem::file_size(profile), 7404u) << profile;
        }
    }
    if (std::filesystem::exists(saves / "besttimes.psv")) {
        EXPECT_EQ(std::filesystem::file_size(saves / "besttimes.psv"), 1600u);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput,
                         ::testing::Values(RandomRun{1, 20000, "none"}, RandomRun{4, 20000, "none"},
                                           RandomRun{5, 20000, "none"},
                                           RandomRun{11, 4000, "all"}),
                         [](const auto& info) {
                             return "Seed" + std::to_string(info.param.seed) + "_" +
                                    info.param.render;
                         });

} // namespace
