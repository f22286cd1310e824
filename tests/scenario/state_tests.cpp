// The save folder chosen at start and the switch away from the game, run for
// real on the headless back end.
#include "tests/scenario/headless_run.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The exit code of a run ended by the frame limit that --max-frames sets; every run here expects
// it.
constexpr int kWatchdogExit = 3;
// The trace texts that tell a first run, which sets up a new save folder, from a run that loads
// saves and best times; each run expects exactly one.
const std::string kFirstRun = "Setze neu auf";
const std::string kLoad = "Lade Spielstaende sowie Bestzeiten";

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
bool has_file(const std::vector<std::string>& files, const std::string& name) {
    return std::find(files.begin(), files.end(), name) != files.end();
}

TEST(SaveFolderRun, FirstRunCreatesTheFolderAndTheNextRunLoadsIt) {
    HeadlessRun r;
    EXPECT_EQ(r.run({"--max-frames", "3"}), kWatchdogExit);
    std::string trace = r.log("trace.log");
    EXPECT_TRUE(has(trace, kFirstRun)) << trace;
    EXPECT_FALSE(has(trace, kLoad));
    const std::vector<std::string> files = r.appDataFiles();
    EXPECT_TRUE(has_file(files, "Vurkhaus/Frimbel")) << ::testing::PrintToString(files);
    EXPECT_TRUE(has_file(files, "Vurkhaus/Frimbel/settings.txt"));

    // The same HeadlessRun keeps its application-data folder, so this run finds the folder the
    // first run made.
    EXPECT_EQ(r.run({"--max-frames", "3"}), kWatchdogExit);
    trace = r.log("trace.log");
    EXPECT_TRUE(has(trace, kLoad)) << trace;
    EXPECT_FALSE(has(trace, kFirstRun));
}

TEST(SaveFolderRun, ExistingFolderWithoutItsFilesIsNotAFirstRun) {
    HeadlessRun r;
    // Only the folder is made, no file in it, so the folder's presence alone must decide between
    // the two paths.
    std::filesystem::create_directories(r.appData() + "/Vurkhaus/Frimbel");
    EXPECT_EQ(r.run({"--max-frames", "3"}), kWatchdogExit);
    const std::string trace = r.log("trace.log");
    EXPECT_TRUE(has(trace, kLoad)) << trace;
    EXPECT_FALSE(has(trace, kFirstRun));
}

// The application-data folder lies below a plain file, so nothing can be made
// there; the game folder is a fresh folder linking the build's data.
TEST(SaveFolderRun, UnwritableApplicationDataSavesUnderTheWorkingFolder) {
    HeadlessRun r;
    TempFolder game;
    game.makeDirs("data");
    const std::filesystem::path built = std::filesystem::path(FRIMBEL_GAME_DIR) / "data";
    if (std::filesystem::is_directory(built)) {
        // Each entry is linked rather than the data folder itself, so saves written under
        // data/saves land in the temporary folder, not in the build.
        for (const auto& e : std::filesystem::directory_iterator(built))
            std::filesystem::create_symlink(e.path(), game.native("data") + "/" +
                                                          e.path().filename().string());
    }
    game.writeFile("blocker", "x");

    EXPECT_EQ(r.run({"--max-frames", "3", "--data", game.native(), "--appdata",
                     game.native("blocker/appdata")}),
              kWatchdogExit);
    EXPECT_TRUE(has(r.log("trace.log"), kFirstRun));
    // With --appdata sent below the blocker, the run's own application-data folder must stay empty
    // too.
    EXPECT_TRUE(r.appDataFiles().empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(game.native("data/saves/settings.txt")));
    EXPECT_TRUE(std::filesystem::is_regular_file(game.native("data/saves/besttimes.psv")));
}

TEST(SuspendRun, SwitchingAwayMinimisesOnceUnlessBackInTheSameFrame) {
    struct Case {
        const char* script;
        const char* minimised;
    };
    // Each minimize.log line is frame, tab, "minimize": a second focus loss at 30 adds none, and a
    // loss undone in frame 10 leaves the log empty.
    const Case cases[] = {
        {"at 10: focus-lost\nat 20: focus-gained\nat 30: focus-lost\n", "10\tminimize\n"},
        {"at 10: focus-lost\nat 10: focus-gained\n", ""},
    };
    for (const Case& c : cases) {
        HeadlessRun r;
        EXPECT_EQ(r.run({"--max-frames", "40", "--script", r.script(c.script)}), kWatchdogExit);
        EXPECT_EQ(r.log("minimize.log"), c.minimised) << c.script;
    }
}

} // namespace
