// The game's start-up and main loop, run for real on the headless back end.
#include "tests/scenario/headless_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kWatchdogExit = 3;

// Holds a lock file as a running copy of the game does: a record lock on
// the whole file.
bool hold_like_a_running_copy(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return fcntl(fd, F_SETLK, &whole) == 0;
}

TEST(Startup, VersionSwitchShowsTheVersionAndTouchesNoFile) {
    HeadlessRun r;
    EXPECT_EQ(r.run({"--max-frames", "5", "--", "-v"}), 0);
    EXPECT_EQ(r.log("alerts.log"), "1.0\n");
    EXPECT_TRUE(r.appDataFiles().empty()) << ::testing::PrintToString(r.appDataFiles());
    EXPECT_EQ(r.log("trace.log").find("Erzeuge Timer"), std::string::npos);
}

TEST(Startup, SwitchIsCaseSensitive) {
    HeadlessRun r;
    EXPECT_EQ(r.run({"--max-frames", "2", "--", "-V", "/v"}), kWatchdogExit);
    EXPECT_EQ(r.log("alerts.log"), "");
}

TEST(Startup, SecondCopyEndsSilently) {
    // Even with "-v": the single-instance test comes first.
    for (const std::vector<std::string>& gameArgs :
         {std::vector<std::string>{}, std::vector<std::string>{"-v"}}) {
        HeadlessRun r;
        std::filesystem::create_directories(r.lockDir());
        int fd = open((r.lockDir() + "/KMV.lock").c_str(), O_CREAT | O_RDWR, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(hold_like_a_running_copy(fd));
        std::vector<std::string> args = {"--max-frames", "5", "--"};
        args.insert(args.end(), gameArgs.begin(), gameArgs.end());
        EXPECT_EQ(r.run(args), 0);
        EXPECT_EQ(r.log("alerts.log"), "");
        EXPECT_TRUE(r.appDataFiles().empty());
        close(fd);
    }
}

// Two first starts on a new save folder that see different runtime folders
// both pass the single-instance test, and the one that makes the folder
// locks it. The other, started with "-v", is a second copy and stays silent
// as every second copy does, though its first look found no folder (here:
// one it may not list, its lock held by then). With nobody holding that
// lock it shows the version.
TEST(Startup, ASecondCopyWithTheVersionSwitchIsSilentOnASaveFolderMadeMeanwhile) {
    HeadlessRun r;
    r.as_nobody();
    const std::string folder = r.appData() + "/Vurkhaus/Frimbel";
    std::filesystem::create_directories(folder);
    const int fd = open((folder + "/KMV.lock").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(hold_like_a_running_copy(fd));
    chmod(folder.c_str(), 0311);
    const std::vector<std::string> files = r.appDataFiles();
    EXPECT_EQ(r.run({"--max-frames", "5", "--", "-v"}), 0);
    EXPECT_EQ(r.log("alerts.log"), "");
    EXPECT_EQ(r.appDataFiles(), files);
    close(fd);
    EXPECT_EQ(r.run({"--max-frames", "5", "--", "-v"}), 0);
    EXPECT_EQ(r.log("alerts.log"), "1.0\n");
    EXPECT_EQ(r.appDataFiles(), files);
    chmod(folder.c_str(), 0755);
}

// A lock file that is a link (or not the user's own) proves nothing: the
// game goes on with its lock in the save folder alone, and a second copy
// that finds that one held ends silently before it reads or writes a save
// file.
TEST(Startup, AnUntrustedLockFileGivesWayToALockInTheSaveFolder) {
    HeadlessRun r;
    std::filesystem::create_directories(r.lockDir());
    std::filesystem::create_symlink(r.appData() + "/../elsewhere", r.lockDir() + "/KMV.lock");
    EXPECT_EQ(r.run({"--max-frames", "5"}), kWatchdogExit);
    const std::string saves = r.appData() + "/Vurkhaus/Frimbel/";
    EXPECT_TRUE(std::filesystem::is_regular_file(saves + "KMV.lock"));
    EXPECT_TRUE(std::filesystem::is_symlink(r.lockDir() + "/KMV.lock"));
    EXPECT_FALSE(std::filesystem::exists(r.appData() + "/../elsewhere")) << "made through the link";

    HeadlessRun second;
    std::filesystem::create_directories(second.lockDir());
    std::filesystem::create_symlink("/nowhere", second.lockDir() + "/KMV.lock");
    const std::string folder = second.appData() + "/Vurkhaus/Frimbel";
    std::filesystem::create_directories(folder);
    const int fd = open((folder + "/KMV.lock").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(hold_like_a_running_copy(fd));
    EXPECT_EQ(second.run({"--max-frames", "5"}), 0);
    EXPECT_EQ(second.log("alerts.log"), "");
    EXPECT_EQ(second.appDataFiles().size(), 3u) << ::testing::PrintToString(second.appDataFiles());
    close(fd);
}

// The application-data folder is a native path, taken as it stands: the
// save folder and every save file lie in the folder named, "\" and the case
// of its names included, and nothing is made elsewhere.
TEST(Startup, TheSavesLieInTheApplicationDataFolderAsItIsNamed) {
    for (const std::string folder : {"a\\b", "Data"}) {
        SCOPED_TRACE(folder);
        HeadlessRun r;
        std::filesystem::create_directories(r.appData() + "/data");
        const std::string given = r.appData() + "/" + folder;
        std::filesystem::create_directories(given);
        EXPECT_EQ(r.run({"--appdata", given, "--max-frames", "5"}), kWatchdogExit);
        const std::string saves = given + "/Vurkhaus/Frimbel/";
        for (const char* file : {"settings.txt", "players1.psv", "besttimes.psv", "KMV.lock"})
            EXPECT_TRUE(std::filesystem::is_regular_file(saves + file)) << file;
        for (const std::string& f : r.appDataFiles())
            EXPECT_TRUE(f == "data" || f == folder || f.rfind(folder + "/", 0) == 0) << f;
    }
}

TEST(Startup, WithoutA1024x768ModeTheGameRefusesToStart) {
    HeadlessRun r;
    EXPECT_EQ(r.run({"--max-frames", "5", "--modes", "800x600x32@60"}), 0);
    EXPECT_EQ(r.log("alerts.log"), "Failure: System does not support 1024x768 resolution!\n");
    const std::string trace = r.log("trace.log");
    EXPECT_NE(trace.find("800,600,32,60"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Erzeuge Timer"), std::string::npos);
}

TEST(Startup, WatchdogEndsARunWithNumberedTraceLines) {
    HeadlessRun r;
    EXPECT_EQ(r.run({"--max-frames", "200"}), kWatchdogExit);
    EXPECT_EQ(r.log("alerts.log"), "");
    // FRAME<TAB>TEXT; the game's own lines are "N: text", numbered from 1
    // without gaps (the framework's unnumbered lines may come between).
    std::istringstream trace(r.log("trace.log"));
    const std::regex numbered(R"(^(\d+)\t(\d+): (.*)$)");
    std::string line;
    int expected = 1;
    int lastFrame = 0;
    bool timers = false;
    while (std::getline(trace, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, numbered)) continue;
        EXPECT_EQ(std::stoi(m[2]), expected) << line;
        expected = std::stoi(m[2]) + 1;
        lastFrame = std::stoi(m[1]);
        timers = timers || m[3] == "Erzeuge Timer";
    }
    EXPECT_GT(expected, 2);
    EXPECT_TRUE(timers);
    EXPECT_LE(lastFrame, 200);
}

// Screenshots are named by the millisecond clock: F10 held in two frames 40
// apart gives the virtual time 40 frames take.
TEST(MainLoop, FortyFramesTakeOneVirtualSecond) {
    struct Case {
        const char* cost;
        int ms;
    };
    for (const Case& c : {Case{"", 1000}, Case{"at 1: cost 40\n", 1600}}) {
        HeadlessRun r;
        std::string script = std::string(c.cost) + "at 41: keydown 121\nat 42: keyup 121\n"
                                                   "at 81: keydown 121\nat 82: keyup 121\n";
        EXPECT_EQ(r.run({"--max-frames", "90", "--script", r.script(script)}), kWatchdogExit);
        std::vector<long> stamps;
        const std::regex shot(R"(.*screenshot-(-?\d+)\.png$)");
        for (const std::string& f : r.appDataFiles()) {
            std::smatch m;
            if (std::regex_match(f, m, shot)) stamps.push_back(std::stol(m[1]));
        }
        std::sort(stamps.begin(), stamps.end());
        ASSERT_EQ(stamps.size(), 2u) << ::testing::PrintToString(r.appDataFiles());
        EXPECT_EQ(stamps[1] - stamps[0], c.ms) << c.cost;
    }
}

} // namespace
