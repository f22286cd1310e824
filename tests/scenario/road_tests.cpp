// The whole road from a cold start with an empty application-data folder:
// the splash pages (F3 held on the first switches on the developer mode), the
// loading screen, the main menu with the ice and a new player's name, the two
// story pages, the map, level 1 won with F3, the win screen, the broom's walk
// on the map and the exit dialog. Each screen is checked through the trace
// and the music it starts, captured, and the save files are read at the end.
#include "tests/scenario/headless_run.h"
#include "tests/scenario/road_script.h"
#include "tests/support/draw_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace {

// The frames of the trace lines with exactly this text, in order.
std::vector<int> frames_of(const std::string& trace, const std::string& text) {
    std::vector<int> frames;
    std::istringstream in(trace);
    std::string line;
    const std::regex numbered(R"(^(\d+)\t(\d+: )?(.*)$)");
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, numbered) && m[3] == text) frames.push_back(std::stoi(m[1]));
    }
    return frames;
}

// The frame of the first trace line with exactly this text, or -1.
int frame_of(const std::string& trace, const std::string& text) {
    const std::vector<int> frames = frames_of(trace, text);
    return frames.empty() ? -1 : frames.front();
}

// The frames at which the music track was cued, in order.
std::vector<int> cues_of(const std::string& audio, const std::string& track) {
    std::vector<int> frames;
    std::istringstream in(audio);
    std::string line;
    while (std::getline(in, line))
        if (line.find("\tcue\t") != std::string::npos &&
            line.find("data/music/" + track) != std::string::npos)
            frames.push_back(std::stoi(line));
    return frames;
}

int plays_of(const std::string& audio, const std::string& clip, int from) {
    int n = 0;
    std::istringstream in(audio);
    std::string line;
    while (std::getline(in, line))
        if (line.find("\tplay\t") != std::string::npos && line.find(clip) != std::string::npos &&
            std::stoi(line) >= from)
            ++n;
    return n;
}

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int32_t int_at(const std::string& bytes, size_t at) {
    if (at + 4 > bytes.size()) return INT32_MIN;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return static_cast<int32_t>(v);
}

// The frames of the road; every screen change is asked for at a click and
// its prepare routine runs in the next frame, behind the fader.
constexpr int kLoading = 21;          // after both splash pages are skipped
constexpr int kMenu = kLoading + 429; // the loading screen's frame 430
constexpr int kStartClick = 545;      // "startgame" with the new player
constexpr int kPage2Click = 580;      // "continue" on page 1
constexpr int kMapClick = 610;        // "continue" on page 2
constexpr int kLevelClick = 690;      // level 1's waypoint
constexpr int kWinConfirm = 1200;     // the win screen's "ok"
constexpr int kMenuClick = 1360;      // the map's "menu"

// The road's input up to level 1, then F3 after tick 200, the win screen's
// "ok", the map's "menu", the exit button and the exit dialog's "ok".
const std::string kScript = std::string(kRoadToLevel1) + R"(at 1000: keydown 114
at 1003: keyup 114
at 1200: click 1 700 480
at 1360: click 1 120 660
at 1400: click 1 925 740
at 1430: click 1 597 484
)";

// A capture of every screen on the way.
const char* const kCaptures = R"(at 9: capture road_splash
at 60: capture road_loadscreen
at 515: capture road_nameentry
at 530: capture road_menu
at 570: capture road_story1
at 600: capture road_story2
at 655: capture road_maphelp
at 685: capture road_map
at 745: capture road_gamehelp
at 950: capture road_game
at 1150: capture road_win
at 1250: capture road_broom
at 1425: capture road_exit
)";

TEST(RoadScenario, FromAColdStartThroughTheStoryToAWonLevelAndOut) {
    HeadlessRun r;
    std::vector<std::string> args = {
        "--data",   FRIMBEL_GAME_DIR, "--script",  r.script(kScript + kCaptures),
        "--render", "captures",       "--drawlog", "--max-frames",
        "1600"};
    ASSERT_EQ(r.run(args), 0) << "the exit dialog's ok ends the game";
    const std::string trace = r.log("trace.log");
    const std::string audio = r.log("audio.log");
    EXPECT_EQ(r.log("alerts.log"), "");

    // Splash pages, the loading screen's steps, the menu.
    EXPECT_EQ(frame_of(trace, "-> screenVurkPrepare(1)"), 1);
    EXPECT_EQ(frame_of(trace, "-> screenVurkPrepare(2)"), 11);
    EXPECT_EQ(frame_of(trace, "-> screenLoadscreenPrepare()"), kLoading);
    const int steps[] = {200, 225, 260, 305, 430};
    for (int s : steps)
        EXPECT_EQ(frame_of(trace, "gRunLoadscreen = " + std::to_string(s)), kLoading + s - 1) << s;
    EXPECT_EQ(frame_of(trace, "-> screenMainmenuPrepare()"), kMenu);
    EXPECT_EQ(frame_of(trace, "Button gedrueckt: Start game"), 480) << "the ice broke at 470";

    // Story page 1 starts its music, page 2 keeps it and lets page 1's picture go.
    EXPECT_EQ(cues_of(audio, "introstory.ogg"), std::vector<int>{kStartClick + 1});
    EXPECT_EQ(frame_of(trace, "TBild: data/story/story1.jpg (data/story/story1.jpg) entladen."),
              kPage2Click + 1);
    // The map after the story and again after the won level, with the broom.
    EXPECT_EQ(cues_of(audio, "roadmap.ogg"), (std::vector<int>{kMapClick + 1, kWinConfirm + 1}));
    EXPECT_EQ(frame_of(trace, "-> screenGamePrepare()"), kLevelClick + 1);
    const int won = frame_of(trace, "-> screenWin() Bestzeitenpunkte ermitteln");
    EXPECT_GT(won, 1000) << "F3 wins only in the developer mode and after tick 200";
    EXPECT_LT(won, 1010);
    EXPECT_EQ(cues_of(audio, "win.ogg").size(), 1u);
    EXPECT_GT(plays_of(audio, "data/sound/sweep.ogg", kWinConfirm + 1), 0) << "the broom walks";
    // The menu again; its exit dialog saves before the game ends.
    EXPECT_EQ(cues_of(audio, "titel.ogg"), (std::vector<int>{kLoading, kMenuClick + 1}));
    const std::vector<int> saved = frames_of(trace, "config wird gespeichert");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), 1400);

    // The new player in slot 1 is on level 2 with the level's points.
    const std::string saves = r.appData() + "/Vurkhaus/Frimbel/";
    const std::string profile = read_all(saves + "players1.psv");
    ASSERT_EQ(profile.size(), 7404u + 5u);
    EXPECT_EQ(profile.substr(7404), "Wilma");
    EXPECT_EQ(int_at(profile, 4), 2) << "StoryLevel";
    EXPECT_EQ(int_at(profile, 16), 2) << "Level";
    EXPECT_GT(int_at(profile, 8), 0) << "StoryPoints";
    EXPECT_EQ(int_at(profile, 20), 0) << "isResume";
    // Level 1's best time is the player's, the other levels have none.
    const std::string best = read_all(saves + "besttimes.psv");
    ASSERT_EQ(best.size(), 1600u);
    EXPECT_GE(int_at(best, 0), 0);
    EXPECT_LT(int_at(best, 0), 30);
    EXPECT_EQ(best.substr(4, 12), "Wilma       ");
    EXPECT_EQ(int_at(best, 16), -1);

    // What each screen must show, through the drawing list of its capture.
    const auto list = [&](const char* name) {
        return readDrawList(r.out() + "/" + name + ".draws");
    };
    const DrawList splash = list("road_splash");
    ASSERT_FALSE(splash.empty());
    EXPECT_TRUE(fillsScreen(splash[0])) << splash[0].describe();
    EXPECT_EQ(splash[0].source.rfind("data/branding/", 0), 0u) << splash[0].describe();
    // The story page's picture over the whole screen, its button on top.
    const DrawList story = list("road_story1");
    ASSERT_FALSE(story.empty());
    EXPECT_EQ(story[0].source, "data/story/story1.jpg");
    EXPECT_TRUE(fillsScreen(story[0])) << story[0].describe();
    EXPECT_TRUE(buttonWithCaption(story, "buttonsmall.png", 900, 730, "Continue"));
    EXPECT_EQ(list("road_story2").at(0).source, "data/story/story2.jpg");
    // The map with level 1's waypoint, the current one, its rotating glow
    // drawn just before it, and the map's two buttons.
    const DrawList map = list("road_map");
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(map[0].fileName(), "roadmap.png");
    EXPECT_TRUE(fillsScreen(map[0]));
    EXPECT_TRUE(pictureCentredAt(map, "waypoint-aktiv.png", 45, 170));
    const std::vector<DrawCall> glow = picturesNamed(map, "glo5.png");
    const std::vector<DrawCall> waypoint = picturesNamed(map, "waypoint-aktiv.png");
    ASSERT_EQ(glow.size(), 1u);
    ASSERT_EQ(waypoint.size(), 1u);
    EXPECT_NEAR(glow[0].centreX(), 45, 1.5);
    EXPECT_NEAR(glow[0].centreY(), 170, 1.5);
    EXPECT_LT(glow[0].line, waypoint[0].line) << "the glow lies behind the waypoint";
    EXPECT_TRUE(picturesNamed(map, "waypoint-inaktiv.png").empty()) << "no level is won yet";
    EXPECT_TRUE(buttonWithCaption(map, "buttonsmall.png", 120, 660, "Menu"));
    EXPECT_TRUE(buttonWithCaption(map, "buttonsmall.png", 120, 720, "Start game"));
    // Level 1 in play: the board picture under its 35 cells (columns 8 to 14,
    // rows 6 to 10), drawn after the background, and an item on every cell
    // at full alpha after the board.
    const DrawList game = list("road_game");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(game[0].fileName(), "bg1.jpg");
    const std::vector<DrawCall> board = picturesNamed(game, "buffer");
    ASSERT_EQ(board.size(), 1u);
    for (int column = 8; column <= 14; ++column)
        for (int row = 6; row <= 10; ++row) {
            const float x = 48.0f * column - 16, y = 48.0f * row - 20;
            EXPECT_TRUE(board[0].covers(x - 24, y - 24) && board[0].covers(x + 23, y + 23))
                << "cell " << column << "," << row;
            int items = 0;
            for (const DrawCall& c : game)
                if (!c.text && c.fileName().rfind("item1-", 0) == 0 && c.line > board[0].line &&
                    std::abs(c.centreX() - x) <= 1 && std::abs(c.centreY() - y) <= 1 &&
                    c.alpha == 1)
                    ++items;
            EXPECT_EQ(items, 1) << "cell " << column << "," << row;
        }
    // The win screen: the victory picture at full alpha, the points and OK.
    const DrawList win = list("road_win");
    EXPECT_TRUE(pictureCentredAt(win, "victory.png", 512, 384, 1.5f, 1.0f));
    EXPECT_EQ(textsReading(win, "Points in this game").size(), 1u);
    EXPECT_TRUE(buttonWithCaption(win, "buttonsmall.png", 700, 480, "OK"));
    // The broom on the map after the won level, on its way to waypoint 2.
    const std::vector<DrawCall> broom = picturesNamed(list("road_broom"), "besen.png");
    ASSERT_EQ(broom.size(), 1u);
    EXPECT_GT(broom[0].centreY(), 170);
    EXPECT_LT(broom[0].centreY(), 230);
    // The exit prompt over the main menu.
    const DrawList exit = list("road_exit");
    EXPECT_FALSE(textsReading(exit, "Leave Frimbel?").empty());
    EXPECT_TRUE(buttonWithCaption(exit, "buttonsmall.png", 597, 484, "OK"));

    // Every screen of the road, kept for a look.
    std::filesystem::create_directories(FRIMBEL_CAPTURES_DIR);
    for (const char* name : {"road_splash", "road_loadscreen", "road_nameentry", "road_menu",
                             "road_story1", "road_story2", "road_maphelp", "road_map",
                             "road_gamehelp", "road_game", "road_win", "road_broom", "road_exit"})
        std::filesystem::copy_file(r.out() + "/" + name + ".png",
                                   std::string(FRIMBEL_CAPTURES_DIR) + "/" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace
