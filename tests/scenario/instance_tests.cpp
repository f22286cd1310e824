// Two real copies of the game at once on one save folder: the second ends at
// once and silently, having written nothing, whatever runtime folder it sees
// and whatever became of the save folder's lock file under the first, and
// the first runs on.
#include "tests/scenario/headless_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// So many frames that the watchdog never ends the first copy during a test.
constexpr const char* kFramesOfTheFirst = "1000000000";
// The wall-clock bound on a wait for the game's own signals; a busy machine
// stays well within it.
constexpr int kWaitSeconds = 120;

// Every entry below `folder` with its kind, modification time and bytes.
std::map<std::string, std::string> entries_below(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        lstat(e.path().c_str(), &st);
        std::string seen = std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_sec) +
                           "." + std::to_string(st.st_mtim.tv_nsec);
        if (S_ISREG(st.st_mode)) {
            std::ifstream in(e.path(), std::ios::binary);
            seen += " " + std::string(std::istreambuf_iterator<char>(in), {});
        }
        entries[fs::relative(e.path(), folder).string()] = seen;
    }
    return entries;
}

// The size of a log the game writes as it runs (0 before it has any).
std::uintmax_t bytes_in(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// The runner's options that give a line for each frame presented, written
// out at once: changed.log of --frames-to (the frames themselves go
// nowhere).
const std::vector<std::string> kFrameLines = {"--frames-to", "/dev/null"};

// Polls `done` until it holds (true) or the wait's bound is over (false).
bool wait_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The save folder of a run: the one under its application-data folder.
std::string saveFolderOf(const HeadlessRun& run) {
    return run.appData() + "/Vurkhaus/Frimbel";
}

// How the second copy's runtime folder relates to the first's.
struct RuntimeCase {
    const char* what;
    // Sets the case up while the first copy runs; gives the second's
    // --lockdir.
    std::function<std::string(const HeadlessRun& first, const HeadlessRun& second)> lockFolder;
    std::vector<std::string> gameArgs;
    // The first copy's --lockdir (its own when not set).
    std::function<std::string(const HeadlessRun& first)> firstLockFolder = nullptr;
    // Done to the save folder's lock file under the running first copy,
    // which takes its lock again before it is held (none when not set).
    std::function<void(const std::string& lockFile, const HeadlessRun& first)> underTheFirst =
        nullptr;
};

// Whether the game's debug log says it took the lock on `lockFile` again.
bool took_the_lock_again(const HeadlessRun& run, const std::string& lockFile) {
    return run.log("trace.log").find("\tsingle-instance lock " + lockFile + " taken again\n") !=
           std::string::npos;
}

// Both copies run as an unprivileged user, so that a folder of root's is one
// in which no lock file can be made.
TEST(TwoCopies, TheSecondOnTheSameSaveFolderEndsAtOnceWhateverItsRuntimeFolder) {
    TempFolder outside;
    outside.makeDirs("runtime");
    chmod(outside.native().c_str(), 0755);
    chmod(outside.native("runtime").c_str(), 0555);
    const auto ownLockFolder = [](const HeadlessRun&, const HeadlessRun& second) {
        return second.lockDir();
    };
    const RuntimeCase cases[] = {
        {"another runtime folder", ownLockFolder, {}},
        {"another runtime folder, with -v", ownLockFolder, {"-v"}},
        {"a runtime folder where no lock file can be made",
         [&](const HeadlessRun&, const HeadlessRun&) { return outside.native("runtime"); },
         {}},
        {"the first copy's runtime folder, its lock file removed",
         [](const HeadlessRun& first, const HeadlessRun&) {
             fs::remove(first.lockDir() + "/KMV.lock");
             return first.lockDir();
         },
         {}},
        {"the first copy's runtime folder, its lock file made again",
         [](const HeadlessRun& first, const HeadlessRun&) {
             const std::string lock = first.lockDir() + "/KMV.lock";
             fs::remove(lock);
             std::ofstream{lock};
             unprivileged::hand_over(first.lockDir());
             return first.lockDir();
         },
         {}},
        // Its runtime lock file is then the save folder's own, which the
        // first copy holds already as its own.
        {"the save folder as the runtime folder of both",
         [](const HeadlessRun& first, const HeadlessRun&) { return saveFolderOf(first); },
         {},
         saveFolderOf},
        // A clean-up or backup tool of the user's own at work in the save
        // folder.
        {"another runtime folder, the save folder's lock file removed under the first",
         ownLockFolder,
         {},
         nullptr,
         [](const std::string& lockFile, const HeadlessRun&) { fs::remove(lockFile); }},
        {"another runtime folder, the save folder's lock file replaced under the first",
         ownLockFolder,
         {},
         nullptr,
         [](const std::string& lockFile, const HeadlessRun& first) {
             const std::string copy = lockFile + ".new";
             std::ofstream{copy} << "restored";
             unprivileged::hand_over(first.appData());
             fs::rename(copy, lockFile);
         }},
    };
    for (const RuntimeCase& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessRun first;
        HeadlessRun second;
        first.as_nobody();
        second.as_nobody();
        std::vector<std::string> firstArgs = kFrameLines;
        firstArgs.insert(firstArgs.end(), {"--max-frames", kFramesOfTheFirst});
        if (c.firstLockFolder)
            firstArgs.insert(firstArgs.end(), {"--lockdir", c.firstLockFolder(first)});
        ASSERT_TRUE(first.start(firstArgs));
        // Frames come after the start-up has taken its locks.
        const std::string firstFrames = first.out() + "/changed.log";
        ASSERT_TRUE(wait_until([&] { return bytes_in(firstFrames) > 0 || !first.running(); }));
        ASSERT_GT(bytes_in(firstFrames), 0u) << "the first copy presents no frames";
        if (c.underTheFirst) {
            const std::string lockFile = saveFolderOf(first) + "/KMV.lock";
            ASSERT_FALSE(took_the_lock_again(first, lockFile));
            c.underTheFirst(lockFile, first);
            ASSERT_TRUE(wait_until(
                [&] { return took_the_lock_again(first, lockFile) || !first.running(); }));
            ASSERT_TRUE(took_the_lock_again(first, lockFile)) << first.log("trace.log");
        }
        // Held still while the second runs, the first writes nothing: every
        // change to the save folder meanwhile is the second's.
        ASSERT_TRUE(first.hold()) << "the first copy ended";
        const std::string lockFolder = c.lockFolder(first, second);
        const std::map<std::string, std::string> saves = entries_below(first.appData());

        std::vector<std::string> args = kFrameLines;
        args.insert(args.end(), {"--appdata", first.appData(), "--lockdir", lockFolder,
                                 "--max-frames", "200", "--"});
        args.insert(args.end(), c.gameArgs.begin(), c.gameArgs.end());
        EXPECT_EQ(second.run(args), 0) << "3: the second copy ran to its watchdog";
        EXPECT_EQ(second.log("trace.log"), "") << "past its single-instance test";
        EXPECT_EQ(second.log("changed.log"), "") << "it presented frames";
        EXPECT_EQ(second.log("alerts.log"), "");
        EXPECT_EQ(entries_below(first.appData()), saves) << "the save folder was written";

        first.go_on();
        ASSERT_TRUE(first.running());
        const std::uintmax_t shown = bytes_in(firstFrames);
        EXPECT_TRUE(wait_until([&] { return bytes_in(firstFrames) > shown; }))
            << "the first copy presents no more frames";
        EXPECT_EQ(first.stop(), 128 + SIGKILL) << "the first copy ended by itself";
    }
}

} // namespace
