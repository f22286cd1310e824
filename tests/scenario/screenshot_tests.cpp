// F10 held on the real game: one screenshot a frame, every one of them, named
// by the clock and written to the save folder by the time the program ends,
// while the frames themselves keep their pace (the PNG encoding runs behind
// them).
#include "tests/scenario/headless_run.h"

#include "platform/pixelbuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

constexpr int kF10 = 121;
constexpr int kFirstHeld = 30; // F10 is down in frames 30..69
constexpr int kLastHeld = 69;
constexpr int64_t kClockStart = 10000000;
constexpr int kFrameMs = 25;

// The lines of a log that contain `part`.
int lines_with(const std::string& log, const std::string& part) {
    int n = 0;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

// CPU time of each frame on the main thread, from frimbel-bench's frames.log
// (FRAME, CPU, WALL, EFFECTS, MAIN_CPU).
std::vector<int64_t> main_thread_us(const std::string& log, int first, int last) {
    std::vector<int64_t> us;
    std::istringstream in(log);
    int64_t frame = 0, cpu = 0, wall = 0, effects = 0, main = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        if (fields >> frame >> cpu >> wall >> effects >> main && frame >= first && frame <= last)
            us.push_back(main);
    }
    return us;
}

int64_t median(std::vector<int64_t> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

TEST(ScreenshotRun, HoldingF10WritesAShotAFrameBehindTheFrame) {
    HeadlessRun r;
    std::ostringstream script;
    script << "at " << kFirstHeld << ": keydown " << kF10 << "\n"
           << "at " << kLastHeld + 1 << ": keyup " << kF10 << "\n"
           << "at " << kLastHeld + 1 << ": quit-after 1\n";
    ASSERT_EQ(
        r.run({"--data", FRIMBEL_GAME_DIR, "--render", "all", "--script", r.script(script.str())},
              FRIMBEL_BENCH),
        0);

    // Every held frame wrote its own file: none is dropped.
    const std::string saves = r.appData() + "/Vurkhaus/Frimbel/";
    std::set<std::string> written;
    for (const auto& e : std::filesystem::directory_iterator(saves)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("screenshot-", 0) == 0) written.insert(name);
    }
    const int held = kLastHeld - kFirstHeld + 1;
    EXPECT_EQ(static_cast<int>(written.size()), held);
    EXPECT_EQ(lines_with(r.log("trace.log"), "Bildschirmfoto"), 0);

    // Names as ever: the clock of the frame that took the shot, 25 ms apart,
    // one for each of the frames 30..69.
    std::set<int64_t> shotFrames;
    for (const std::string& name : written) {
        ASSERT_GT(name.size(), 11u + 4u) << name;
        const int64_t ms = std::stoll(name.substr(11, name.size() - 11 - 4));
        EXPECT_EQ(name, "screenshot-" + std::to_string(ms) + ".png");
        EXPECT_EQ((ms - kClockStart) % kFrameMs, 0) << name;
        shotFrames.insert((ms - kClockStart) / kFrameMs + 1);
    }
    ASSERT_FALSE(shotFrames.empty());
    EXPECT_EQ(*shotFrames.begin(), kFirstHeld);
    EXPECT_EQ(*shotFrames.rbegin(), kLastHeld);
    EXPECT_EQ(static_cast<int>(shotFrames.size()), held);
    // Complete pictures of the screen, the last one too (written at the end).
    for (const std::string& name : {*written.begin(), *written.rbegin()}) {
        PixelBuffer shot = loadPixelBuffer(fromUtf8(saves + name));
        ASSERT_TRUE(shot) << name;
        EXPECT_EQ(shot->width, 1024);
        EXPECT_EQ(shot->height, 768);
        const uint8_t* centre = shot->pixels + 384 * shot->pitch + 512 * 4;
        EXPECT_GT(centre[0] + centre[1] + centre[2], 60) << name << " shows the splash page";
    }

    // The held frames cost the main thread only the copy of the back buffer
    // (a few milliseconds, tens under the sanitizers); a level-9 encode of the
    // screen in the frame takes hundreds.
    const std::string frames = r.log("frames.log");
    const int64_t before = median(main_thread_us(frames, 10, kFirstHeld - 1));
    const int64_t during = median(main_thread_us(frames, kFirstHeld + 1, kLastHeld));
    EXPECT_GT(before, 0);
    EXPECT_LT(during, 2 * before + 100000) << "before " << before << " us, during " << during;
}

// What a run that ended while writing its shots left behind: only the shots'
// own regular temporary files go at the next start. Links of that name stay
// links and their targets keep their bytes; every other name stays. Run as
// nobody, the game's own rights, with the folders and the targets handed over.
TEST(ScreenshotRun, AStartRemovesTheShotFilesACutOffRunLeftAndNothingElse) {
    namespace fs = std::filesystem;
    HeadlessRun r;
    const std::string saves = r.appData() + "/Vurkhaus/Frimbel/";
    const std::string outside = r.appData() + "/elsewhere/";
    fs::create_directories(saves);
    fs::create_directories(outside + "folder");
    const auto write = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    write(outside + "target.png", "the link's target");
    write(outside + "folder/inside", "in the linked folder");

    const std::vector<std::string> leftovers = {
        "screenshot-10000000.png.tmp", "screenshot-12345678901.png.tmp", "screenshot-.png.tmp"};
    for (const std::string& name : leftovers)
        write(saves + name, std::string(5000, 'x'));
    // Names and kinds that are not such a leftover, with what each holds.
    struct Kept {
        std::string name;
        std::string link; // where a link points; empty for a file or folder
        bool folder;
    };
    const std::vector<Kept> kept = {
        {"screenshot-10000025.png", "", false},
        {"screenshot-10000050.png.tmp.old", "", false},
        {"screenshot-10000075.PNG.TMP", "", false},
        {"Screenshot-10000100.png.tmp", "", false},
        {"photo-10000000.png.tmp", "", false},
        {"screenshot-10000125.png.tmp", outside + "target.png", false},
        {"screenshot-10000150.png.tmp", outside + "folder", false},
        {"screenshot-10000175.png.tmp", outside + "missing.png", false},
        {"screenshot-10000200.png.tmp", "", true},
    };
    for (const Kept& k : kept) {
        if (!k.link.empty())
            fs::create_symlink(k.link, saves + k.name);
        else if (k.folder)
            fs::create_directories(saves + k.name + "/inner.png.tmp");
        else
            write(saves + k.name, "kept " + k.name);
    }

    r.as_nobody();
    ASSERT_EQ(r.run({"--data", FRIMBEL_GAME_DIR, "--script", r.script("at 5: quit-after 1\n")}), 0);

    for (const std::string& name : leftovers)
        EXPECT_FALSE(fs::exists(fs::symlink_status(saves + name))) << name << " is still there";
    for (const Kept& k : kept) {
        const std::string path = saves + k.name;
        if (!k.link.empty()) {
            ASSERT_TRUE(fs::is_symlink(fs::symlink_status(path))) << k.name;
            EXPECT_EQ(fs::read_symlink(path).string(), k.link) << k.name;
        } else if (k.folder) {
            EXPECT_TRUE(fs::exists(path + "/inner.png.tmp")) << k.name;
        } else {
            std::ifstream in(path, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept " + k.name)
                << k.name;
        }
    }
    std::ifstream target(outside + "target.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "the link's target");
    EXPECT_TRUE(fs::exists(outside + "folder/inside"));
}

} // namespace
