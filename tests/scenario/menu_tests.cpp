// From a cold start with the project's data set through the splash pages and
// the loading screen to the main menu: the ice breaks, the start button asks
// for a first player's name, the name is typed and accepted, and the exit
// dialog's OK ends the program after one black frame. A player well into
// the story who double-clicks "newgame" in the resume prompt keeps the story.
#include "tests/scenario/headless_run.h"
#include "tests/support/draw_list.h"

#include "platform/pixelbuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

namespace {

// The frame of the first trace line with exactly this text, or -1.
int frame_of(const std::string& trace, const std::string& text) {
    std::istringstream in(trace);
    const std::regex numbered(R"(^(\d+)\t\d+: (.*)$)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, numbered) && m[2] == text) return std::stoi(m[1]);
    }
    return -1;
}

// The frame of the first audio line that plays the clip, or -1.
int frame_playing(const std::string& audio, const std::string& clip) {
    std::istringstream in(audio);
    for (std::string line; std::getline(in, line);)
        if (line.find("\tplay\t") != std::string::npos && line.find(clip) != std::string::npos)
            return std::stoi(line);
    return -1;
}

int splash_frames() {
    std::ifstream in(std::string(FRIMBEL_GAME_DIR) + "/data/branding/splashconfig.txt");
    int total = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("time=", 0) == 0) total += std::stoi(line.substr(5));
    return total;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const uint8_t* pixel(const PixelBuffer& px, int x, int y) {
    return px->pixels + y * px->pitch + x * 4;
}

TEST(MenuScenario, BreakTheIceEnterAFirstPlayerAndQuit) {
    const int loading = 1 + splash_frames();
    const int menu = loading + 429;
    const int ok = menu + 140;
    HeadlessRun r;
    std::ostringstream script;
    script << "at " << menu + 20 << ": click 1 500 700\n"
           << "at " << menu + 30 << ": move 200 420\n"
           << "at " << menu + 32 << ": capture mainmenu\n"
           << "at " << menu + 40 << ": click 1 517 573\n"
           << "at " << menu + 70 << ": type \"Kim\"\n"
           << "at " << menu + 80 << ": keydown 13\n"
           << "at " << menu + 82 << ": keyup 13\n"
           << "at " << menu + 100 << ": click 1 925 740\n"
           << "at " << ok << ": click 1 597 484\n"
           << "at " << ok + 1 << ": capture last\n"
           << "at " << ok + 2 << ": capture after\n";
    const std::vector<std::string> args = {
        "--data",   FRIMBEL_GAME_DIR, "--script",     r.script(script.str()), "--render",
        "captures", "--drawlog",      "--max-frames", std::to_string(ok + 40)};
    EXPECT_EQ(r.run(args), 0);
    const std::string trace = r.log("trace.log");
    const std::string audio = r.log("audio.log");

    EXPECT_EQ(frame_of(trace, "-> screenMainmenuPrepare()"), menu);
    EXPECT_EQ(frame_playing(audio, "icecrack"), menu + 20);
    EXPECT_EQ(frame_of(trace, "Button gedrueckt: Start game"), menu + 40);
    EXPECT_EQ(frame_of(trace, "fn newplayer() / gCurPl = 1"), menu + 40);
    EXPECT_EQ(frame_playing(audio, "enterping"), menu + 80);
    EXPECT_EQ(r.log("alerts.log"), "");
    // OK stops the music; the next frame, the fader's black one, is the last.
    EXPECT_NE(audio.find(std::to_string(ok) + "\tstop\t3\tdata/music/titel.ogg"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(r.out() + "/after.png"));

    const std::string saves = r.appData() + "/Vurkhaus/Frimbel/";
    EXPECT_NE(read_file(saves + "players1.psv").find("Kim"), std::string::npos);
    std::istringstream settings(read_file(saves + "settings.txt"));
    std::vector<std::string> values;
    for (std::string v; std::getline(settings, v);)
        values.push_back(v);
    ASSERT_GE(values.size(), 4u);
    EXPECT_EQ(std::stoi(values[3]), 1) << "the settings store the new current player";

    PixelBuffer end = loadPixelBuffer(fromUtf8(r.out() + "/last.png"));
    ASSERT_TRUE(end);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{512, 384}, {100, 700}, {10, 10}})
        EXPECT_EQ(pixel(end, x, y)[0] + pixel(end, x, y)[1] + pixel(end, x, y)[2], 0);

    // The menu over its whole background: the logo, the welcome line, the two
    // large buttons freed from the ice (their captions upper-cased) and the
    // four small ones at the bottom.
    const std::string png = r.out() + "/mainmenu.png";
    const DrawList menuList = readDrawList(r.out() + "/mainmenu.draws");
    ASSERT_FALSE(menuList.empty());
    EXPECT_EQ(menuList[0].fileName(), "menubgalt.jpg");
    EXPECT_TRUE(fillsScreen(menuList[0])) << menuList[0].describe();
    EXPECT_TRUE(pictureCentredAt(menuList, "logo.png", 512, 234, 1.5f, 0.99f));
    EXPECT_EQ(textsReading(menuList, "WELCOME TRAVELLER").size(), 1u);
    const struct {
        const char* picture;
        float x, y;
        const char* caption;
    } buttons[] = {
        {"buttonlarge.png", 517, 573, "START GAME"}, {"buttonlarge.png", 517, 668, "OPTIONS"},
        {"buttonsmall.png", 95, 740, "Player"},      {"buttonsmall.png", 265, 740, "Champions"},
        {"buttonsmall.png", 755, 740, "Credits"},    {"buttonsmall.png", 925, 740, "Quit"}};
    for (const auto& b : buttons)
        EXPECT_TRUE(buttonWithCaption(menuList, b.picture, b.x, b.y, b.caption)) << b.caption;
    EXPECT_FALSE(picturesNamed(menuList, "ice1.png").empty()) << "the broken ice";
    std::filesystem::create_directories(FRIMBEL_CAPTURES_DIR);
    std::filesystem::copy_file(png, std::string(FRIMBEL_CAPTURES_DIR) + "/mainmenu.png",
                               std::filesystem::copy_options::overwrite_existing);
}

// The frame at which the main menu starts on a cold start.
int menu_frame() {
    return 1 + splash_frames() + 429;
}

// A first run that names the player "Kim" and ends through the exit dialog,
// then the profile moved on to level 8 of the story: the save folder a later
// run starts from, copied into `appData`.
std::string player_on_level_8(const std::string& appData) {
    const int menu = menu_frame();
    HeadlessRun first;
    std::ostringstream script;
    script << "at " << menu + 20 << ": click 1 500 700\n"
           << "at " << menu + 40 << ": click 1 517 573\n"
           << "at " << menu + 70 << ": type \"Kim\"\n"
           << "at " << menu + 80 << ": keydown 13\n"
           << "at " << menu + 82 << ": keyup 13\n"
           << "at " << menu + 100 << ": click 1 925 740\n"
           << "at " << menu + 140 << ": click 1 597 484\n";
    EXPECT_EQ(first.run({"--data", FRIMBEL_GAME_DIR, "--script", first.script(script.str()),
                         "--max-frames", std::to_string(menu + 180)}),
              0);
    const std::string profile = first.appData() + "/Vurkhaus/Frimbel/players1.psv";
    std::string bytes = read_file(profile);
    EXPECT_GT(bytes.size(), 7404u);
    if (bytes.size() < 20) return bytes;
    // StoryLevel and Level (the second and fifth integers) 8, and the game
    // type of the resume snapshot (the tenth) that of a level once suspended,
    // so that loading and saving the profile gives back the same bytes.
    for (const auto& [at, value] : {std::pair{4, 8}, {16, 8}, {36, 3}})
        bytes.replace(static_cast<size_t>(at), 4, std::string{static_cast<char>(value), 0, 0, 0});
    std::ofstream(profile, std::ios::binary) << bytes;
    std::filesystem::copy(first.appData(), appData, std::filesystem::copy_options::recursive);
    return bytes;
}

// The first-player run above, then the main menu's start button with the
// player on level 8 (the resume prompt), and two clicks on "newgame" that
// answer the new-game confirmation appearing under the mouse.
struct NewGameRun {
    HeadlessRun r;
    std::string before; // the profile file as the run found it
    int menu = menu_frame();
    int exitCode = -1;

    void run(const std::string& clicksAndAfter) {
        before = player_on_level_8(r.appData());
        std::ostringstream script;
        script << "at " << menu + 20 << ": click 1 500 700\n"
               << "at " << menu + 40 << ": click 1 517 573\n"
               << "at " << menu + 70 << ": click 1 427 484\n"
               << clicksAndAfter;
        exitCode = r.run({"--data", FRIMBEL_GAME_DIR, "--script", r.script(script.str()),
                          "--max-frames", std::to_string(menu + 400)});
    }
    std::string profile() const {
        return read_file(r.appData() + "/Vurkhaus/Frimbel/players1.psv");
    }
};

TEST(MenuScenario, ADoubleClickOnNewGameKeepsTheStory) {
    NewGameRun run;
    const int m = run.menu;
    std::ostringstream script;
    // The second click, 6 frames after the first; then Enter tapped (down and
    // up within one frame) means "no" in the confirmation and "back" in the
    // resume prompt, and the exit dialog's ok saves the player again.
    script << "at " << m + 76 << ": click 1 427 484\n"
           << "at " << m + 100 << ": keydown 13\n"
           << "at " << m + 100 << ": keyup 13\n"
           << "at " << m + 110 << ": keydown 13\n"
           << "at " << m + 110 << ": keyup 13\n"
           << "at " << m + 150 << ": click 1 925 740\n"
           << "at " << m + 190 << ": click 1 597 484\n";
    run.run(script.str());
    EXPECT_EQ(run.exitCode, 0) << "each Enter tap is seen, and the exit dialog ends the run";
    const std::string trace = run.r.log("trace.log");
    EXPECT_EQ(frame_of(trace, "-> menustuff_delete_dynamic()"), -1) << "no story page";
    const std::string after = run.profile();
    const auto differs =
        std::mismatch(after.begin(), after.end(), run.before.begin(), run.before.end());
    EXPECT_TRUE(after == run.before)
        << "the profile file changes at byte " << (differs.first - after.begin()) << " (of "
        << after.size() << ", before " << run.before.size() << ")";
}

TEST(MenuScenario, ASlowSecondClickOnYesStartsTheStoryAnew) {
    NewGameRun run;
    const int m = run.menu;
    std::ostringstream script;
    // "yes" 20 frames after the confirmation appeared; on the story page a
    // close request opens the exit dialog, which saves the player.
    script << "at " << m + 90 << ": click 1 427 484\n"
           << "at " << m + 120 << ": close\n"
           << "at " << m + 150 << ": click 1 597 484\n";
    run.run(script.str());
    EXPECT_EQ(run.exitCode, 0);
    const std::string trace = run.r.log("trace.log");
    EXPECT_EQ(frame_of(trace, "-> menustuff_delete_dynamic()"), m + 91) << "the story page";
    const std::string after = run.profile();
    ASSERT_GE(after.size(), 20u);
    EXPECT_EQ(after.substr(4, 4), std::string("\x01\0\0\0", 4)) << "StoryLevel 1";
    EXPECT_EQ(after.substr(16, 4), std::string("\x01\0\0\0", 4)) << "Level 1";
    EXPECT_NE(after.find("Kim"), std::string::npos) << "the player keeps the name";
}

} // namespace
