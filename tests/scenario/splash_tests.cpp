// From a cold start with the project's data set: the splash pages in turn,
// skipped by the keys that skip them, then the loading screen with its staged
// loading and the hand-over at its frame 430; captures of both screens.
#include "app/screen_vurk.h"
#include "tests/scenario/game_with_file.h"
#include "tests/scenario/headless_run.h"
#include "tests/support/draw_list.h"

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

// The values of one key of the pages of the data set's own splash
// configuration, in page order.
std::vector<std::string> splash_values(const std::string& key) {
    std::ifstream in(std::string(FRIMBEL_GAME_DIR) + "/data/branding/splashconfig.txt");
    std::vector<std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back(); // CR LF lines
        if (line.rfind(key + "=", 0) == 0) values.push_back(line.substr(key.size() + 1));
    }
    return values;
}

std::vector<int> splash_times() {
    std::vector<int> times;
    for (const std::string& t : splash_values("time"))
        times.push_back(std::stoi(t));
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
                             "--drawlog", "--max-frames", std::to_string(loading + 440)});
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

    // Page 1 shows its picture over the whole screen; the loading screen its
    // background with the logo fully faded in at its centre.
    const DrawList page = readDrawList(r.out() + "/splash_page1.draws");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page[0].source, "data/branding/" + splash_values("file").at(0));
    EXPECT_TRUE(fillsScreen(page[0])) << page[0].describe();
    const DrawList load = readDrawList(r.out() + "/loadscreen.draws");
    ASSERT_FALSE(load.empty());
    EXPECT_EQ(load[0].source.rfind("data/bg/loadbg", 0), 0u) << load[0].describe();
    EXPECT_TRUE(fillsScreen(load[0])) << load[0].describe();
    EXPECT_TRUE(pictureCentredAt(load, "logo.png", 512, 234, 1.5f, 0.99f));

    std::filesystem::create_directories(FRIMBEL_CAPTURES_DIR);
    for (const char* name : {"splash_page1", "loadscreen"})
        std::filesystem::copy_file(r.out() + "/" + name + ".png",
                                   std::string(FRIMBEL_CAPTURES_DIR) + "/" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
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

// A damaged configuration: a page that may not be skipped with a time no
// player would sit through. The page stays the longest a page may, keys,
// clicks and the window's close box do not end it, and the loading screen
// and the main menu follow.
TEST(SplashScenario, HugeTimeOfAnUnskippablePageIsCutToTheLongest) {
    const std::string picture = splash_values("file").at(0);
    GameWithFile game("data/branding/splashconfig.txt",
                      "page 1\nfile=" + picture + "\ntime=2147483647\n");
    const int loading = 1 + kSplashMaxTime;
    HeadlessRun r;
    std::ostringstream script;
    script << "at 100: keydown 27\nat 102: keyup 27\n"
           << "at 200: keydown 32\nat 202: keyup 32\n"
           << "at 300: click 1 512 384\n"
           << "at 400: close\n"
           << "at " << loading - 1 << ": capture last_splash_frame\n";
    EXPECT_EQ(r.run({"--data", game.dir(), "--script", r.script(script.str()), "--render",
                     "captures", "--drawlog", "--max-frames", std::to_string(loading + 440)}),
              kWatchdogExit);
    const std::string trace = r.log("trace.log");
    EXPECT_EQ(trace.find("-> screenVurkPrepare(2)"), std::string::npos);
    EXPECT_EQ(frame_of(trace, "-> screenLoadscreenPrepare()"), loading) << trace;
    EXPECT_EQ(frame_of(trace, "-> screenMainmenuPrepare()"), loading + 429);
    expect_loading_steps(trace, loading);

    // Up to its last frame the page shows its picture over the whole screen.
    const DrawList page = readDrawList(r.out() + "/last_splash_frame.draws");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page[0].source, "data/branding/" + picture);
    EXPECT_TRUE(fillsScreen(page[0])) << page[0].describe();
}

} // namespace
