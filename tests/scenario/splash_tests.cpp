// From a cold start with the project's data set: the splash pages in turn,
// skipped by the keys that skip them, then the loading screen with its staged
// loading and the hand-over at its frame 430; captures of both screens.
#include "tests/scenario/headless_run.h"

#include "platform/pixelbuffer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

constexpr int kWatchdogExit = 3;

// The frame of the first trace line with exactly this text, or -1.
int frame_of(const std::string& trace, const std::string& text) {
    std::istringstream in(trace);
    std::string line;
    const std::regex numbered(R"(^(\d+)\t\d+: (.*)$)");
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, numbered) && m[2] == text) return std::stoi(m[1]);
    }
    return -1;
}

int count_of(const std::string& trace, const std::string& text) {
    int n = 0;
    for (size_t at = trace.find(": " + text + "\n"); at != std::string::npos;
         at = trace.find(": " + text + "\n", at + 1))
        ++n;
    return n;
}

// The page times of the data set's own splash configuration.
std::vector<int> splash_times() {
    std::ifstream in(std::string(FRIMBEL_GAME_DIR) + "/data/branding/splashconfig.txt");
    std::vector<int> times;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("time=", 0) == 0) times.push_back(std::stoi(line.substr(5)));
    return times;
}

std::vector<std::string> data_args() {
    return {"--data", FRIMBEL_GAME_DIR};
}

const char* const kSteps[] = {"gRunLoadscreen = 200", "gRunLoadscreen = 225",
                              "gRunLoadscreen = 260", "gRunLoadscreen = 305",
                              "gRunLoadscreen = 430"};
const int kStepFrames[] = {200, 225, 260, 305, 430};

// The loading screen's steps run once each, on its own frames counted from
// the frame that prepared it (its frame 1).
void expect_loading_steps(const std::string& trace, int prepared) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(count_of(trace, kSteps[i]), 1) << kSteps[i];
        EXPECT_EQ(frame_of(trace, kSteps[i]), prepared + kStepFrames[i] - 1) << kSteps[i];
    }
    // Written after the main menu's prepare routine, in the same frame.
    EXPECT_EQ(frame_of(trace, "<- screenLoadscreenShow() (gRunLoadscreen = 430"), prepared + 429);
}

TEST(SplashScenario, PagesRunForTheirTimeThenTheLoadingScreenLoadsInSteps) {
    const std::vector<int> times = splash_times();
    ASSERT_EQ(times.size(), 2u);
    const int page2 = 1 + times[0];
    const int loading = page2 + times[1];
    HeadlessRun r;
    std::ostringstream script;
    // A click does not skip: the mouse is not read before the main menu.
    // F3 held on page 2 is no skip key either.
    script << "at 30: click 1 512 384\n"
           << "at 60: capture splash_page1\n"
           << "at " << page2 + 10 << ": keydown 114\n"
           << "at " << page2 + 14 << ": keyup 114\n"
           << "at " << loading + 220 << ": capture loadscreen\n";
    std::vector<std::string> args = data_args();
    args.insert(args.end(), {"--script", r.script(script.str()), "--render", "captures",
                             "--max-frames", std::to_string(loading + 440)});
    EXPECT_EQ(r.run(args), kWatchdogExit);
    const std::string trace = r.log("trace.log");

    EXPECT_EQ(frame_of(trace, "-> screenVurkPrepare(1)"), 1);
    EXPECT_EQ(frame_of(trace, "-> screenVurkPrepare(2)"), page2) << trace;
    EXPECT_EQ(count_of(trace, "data/branding/splashconfig.txt"), 2);
    EXPECT_EQ(frame_of(trace, "-> screenLoadscreenPrepare()"), loading);
    EXPECT_EQ(trace.find("-> screenVurkPrepare(3)"), std::string::npos);
    expect_loading_steps(trace, loading);
    // The title music starts with the loading screen.
    EXPECT_NE(r.log("audio.log").find(std::to_string(loading) + "\tcue\t"), std::string::npos);
    EXPECT_EQ(r.log("alerts.log"), "");

    std::filesystem::create_directories(FRIMBEL_CAPTURES_DIR);
    for (const char* name : {"splash_page1", "loadscreen"}) {
        const std::string png = r.out() + "/" + name + ".png";
        PixelBuffer px = loadPixelBuffer(fromUtf8(png));
        ASSERT_TRUE(px) << name;
        EXPECT_EQ(px->width, 1024);
        EXPECT_EQ(px->height, 768);
        // A picture fills the screen: no black at its centre or corners.
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{512, 384}, {5, 5}, {1018, 762}}) {
            const uint8_t* p = px->pixels + y * px->pitch + x * 4;
            EXPECT_GT(p[0] + p[1] + p[2], 60) << name << " at " << x << "," << y;
        }
        std::filesystem::copy_file(png, std::string(FRIMBEL_CAPTURES_DIR) + "/" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST(SplashScenario, HeldSkipKeysPassEachSkippablePage) {
    for (int key : {27, 13, 32}) {
        SCOPED_TRACE(key);
        HeadlessRun r;
        std::ostringstream script;
        script << "at 10: keydown " << key << "\n"
               << "at 12: keyup " << key << "\n"
               << "at 20: keydown " << key << "\n"
               << "at 22: keyup " << key << "\n";
        std::vector<std::string> args = data_args();
        args.insert(args.end(), {"--script", r.script(script.str()), "--max-frames", "460"});
        EXPECT_EQ(r.run(args), kWatchdogExit);
        const std::string trace = r.log("trace.log");
        // Each page ends in the frame of the key; the next screen follows
        // in the next frame through the fader.
        EXPECT_EQ(frame_of(trace, "-> screenVurkPrepare(2)"), 11);
        EXPECT_EQ(frame_of(trace, "-> screenLoadscreenPrepare()"), 21);
        expect_loading_steps(trace, 21);
    }
}

} // namespace
