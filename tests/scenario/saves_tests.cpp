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

} // namespace
