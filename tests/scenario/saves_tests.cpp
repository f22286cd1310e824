// Save files that are there but cannot be read, run for real: the game
// reaches its menu on defaults, keeps the files as they are and says so.
#include "tests/scenario/headless_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

constexpr int kWatchdogExit = 3;
// Both splash pages skipped: the loading screen gives way to the menu at 450.
const char* const kToTheMenu = "at 10: keydown 27\nat 12: keyup 27\nat 20: keydown 27\n"
                               "at 22: keyup 27\n";
const char* const kMenuFrames = "470";
const char* const kSaveFiles[] = {"settings.txt", "players1.psv", "besttimes.psv"};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void expect_damaged_not_missing(const std::string& trace) {
    EXPECT_TRUE(has(trace, "-> screenMainmenuPrepare()")) << trace;
    EXPECT_TRUE(has(trace, "Konfiguration beschaedigt: ")) << trace;
    EXPECT_TRUE(has(trace, "Spielstand beschaedigt, Slot bleibt leer: ")) << trace;
    EXPECT_TRUE(has(trace, "Bestzeiten nicht lesbar: ")) << trace;
    EXPECT_FALSE(has(trace, "Konfiguration fehlt")) << trace;
    EXPECT_FALSE(has(trace, "Bestzeiten fehlen")) << trace;
    EXPECT_FALSE(has(trace, "Spielstand fehlt, wird neu angelegt: ")) << trace;
}

// A pipe where a save file belongs held the start up for good.
TEST(SaveFilesRun, PipesInPlaceOfTheSaveFilesDoNotHoldTheStartUp) {
    HeadlessRun r;
    r.time_limit(240); // well below the test's own limit, far above a slow machine's run
    EXPECT_EQ(r.run({"--max-frames", "3"}), kWatchdogExit) << "the first run writes every file";
    const std::string saves = r.appData() + "/Vurkhaus/Frimbel/";
    for (const char* name : kSaveFiles) {
        std::filesystem::remove(saves + name);
        ASSERT_EQ(mkfifo((saves + name).c_str(), 0644), 0) << name;
    }
    EXPECT_EQ(r.run({"--script", r.script(kToTheMenu), "--max-frames", kMenuFrames}),
              kWatchdogExit);
    expect_damaged_not_missing(r.log("trace.log"));
    for (const char* name : kSaveFiles)
        EXPECT_EQ(std::filesystem::symlink_status(saves + name).type(),
                  std::filesystem::file_type::fifo)
            << name;
}

// Files of mode 000 keep out every user but root, so the game runs as
// nobody: it must not take them for missing and write blank ones over them.
TEST(SaveFilesRun, SaveFilesThatCannotBeOpenedAreKeptAsTheyAre) {
    HeadlessRun r;
    r.as_nobody();
    r.time_limit(240);
    EXPECT_EQ(r.run({"--max-frames", "3"}), kWatchdogExit) << "the first run writes every file";
    const std::string saves = r.appData() + "/Vurkhaus/Frimbel/";
    std::vector<std::string> before;
    for (const char* name : kSaveFiles) {
        before.push_back(read_file(saves + name));
        ASSERT_FALSE(before.back().empty()) << name;
        ASSERT_EQ(chmod((saves + name).c_str(), 0), 0) << name;
    }
    EXPECT_EQ(r.run({"--script", r.script(kToTheMenu), "--max-frames", kMenuFrames}),
              kWatchdogExit);
    expect_damaged_not_missing(r.log("trace.log"));
    for (size_t i = 0; i < std::size(kSaveFiles); ++i) {
        const std::string path = saves + kSaveFiles[i];
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_mode & 0777, 0u) << path << " was replaced";
        EXPECT_EQ(read_file(path), before[i]) << path;
    }
}

// A first player typed in while players1.psv cannot be opened: the name
// went into slot 1 and the new profile replaced the old one, though slots
// 2 to 9 were free. The kept file's slot counts as taken.
TEST(SaveFilesRun, ANewPlayerLeavesAProfileThatCannotBeOpenedAlone) {
    HeadlessRun r;
    r.as_nobody();
    r.time_limit(240);
    EXPECT_EQ(r.run({"--max-frames", "3"}), kWatchdogExit) << "the first run writes every file";
    const std::string saves = r.appData() + "/Vurkhaus/Frimbel/";
    std::string old = read_file(saves + "players1.psv");
    ASSERT_EQ(old.size(), 7404u);
    old[7400] = 3; // a named player, "Ute"
    old += "Ute";
    { std::ofstream(saves + "players1.psv", std::ios::binary) << old; }
    ASSERT_EQ(chmod((saves + "players1.psv").c_str(), 0), 0);
    const std::string script = std::string(kToTheMenu) +
                               "at 470: click 1 500 700\n" // the ice breaks
                               "at 490: click 1 517 573\n" // "startgame": a first player
                               "at 520: type \"Anna\"\n"
                               "at 530: keydown 13\n"
                               "at 532: keyup 13\n";
    EXPECT_EQ(r.run({"--script", r.script(script), "--max-frames", "560"}), kWatchdogExit);
    const std::string trace = r.log("trace.log");
    EXPECT_TRUE(has(trace, "fn newplayer() / gCurPl = 2")) << trace;
    struct stat st {};
    ASSERT_EQ(stat((saves + "players1.psv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0u) << "players1.psv was replaced";
    EXPECT_EQ(read_file(saves + "players1.psv"), old);
    const std::string second = read_file(saves + "players2.psv");
    ASSERT_EQ(second.size(), 7408u);
    EXPECT_EQ(second.substr(7404), "Anna");
}

} // namespace
