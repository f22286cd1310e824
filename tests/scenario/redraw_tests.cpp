// Redrawing only what changed gives the very frames drawing every frame
// whole gives: the benchmark's scripts (a new player's road, a first run,
// level 97 and its stress) run both ways side by side, each presented frame
// streamed through a pipe and compared byte for byte with its twin.
#include "platform/core/gfx/letterbox_scaler.h"
#include "tests/scenario/headless_run.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

constexpr size_t kFrameBytes = size_t{1024} * 768 * 4;

std::string benchScript(const std::string& name) {
    std::ifstream in(std::string(FRIMBEL_SOURCE_DIR) + "/tools/bench/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A run of frimbel-headless in the background, its frames into a pipe.
class StreamedRun {
  public:
    StreamedRun(TempFolder& temp, const std::string& name, const std::string& script,
                const std::string& appData, bool whole)
        : out_(temp.native(name)) {
        temp.makeDirs(name);
        fifo_ = out_ + "/frames";
        mkfifo(fifo_.c_str(), 0600);
        std::vector<std::string> args = {
            FRIMBEL_HEADLESS, "--data",       FRIMBEL_GAME_DIR, "--out",        out_,
            "--appdata",      appData,        "--lockdir",      out_ + "/lock", "--script",
            script,           "--max-frames", "5000",           "--frames-to",  fifo_};
        if (whole) args.push_back("--whole-frames");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        if (pid_ != 0) frames_ = std::fopen(fifo_.c_str(), "rb");
    }
    ~StreamedRun() {
        if (frames_) std::fclose(frames_);
        if (pid_ != 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return frames_ != nullptr; }
    // The next frame, false at the end of the run.
    bool next(std::vector<uint8_t>& frame) {
        frame.resize(kFrameBytes);
        return std::fread(frame.data(), 1, kFrameBytes, frames_) == kFrameBytes;
    }
    // Waits for the end; the exit code.
    int finish() {
        std::fclose(frames_);
        frames_ = nullptr;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string log(const std::string& name) const {
        std::ifstream in(out_ + "/" + name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    std::string out_, fifo_;
    pid_t pid_ = 0;
    std::FILE* frames_ = nullptr;
};

// Pixels not black in a frame (RGBA).
size_t litPixels(const std::vector<uint8_t>& frame) {
    size_t lit = 0;
    for (size_t i = 0; i < frame.size(); i += 4)
        lit += (frame[i] | frame[i + 1] | frame[i + 2]) != 0;
    return lit;
}

// What tiles.log (FRAME, TILES) says of a run: the frames, the tiles drawn
// again in all, and the frames drawn in part (some tiles, not all 768).
struct TileCounts {
    int64_t frames = 0, tiles = 0, inPart = 0;
};
TileCounts tileCounts(const std::string& log) {
    std::istringstream in(log);
    int64_t frame = 0, tiles = 0;
    TileCounts counts;
    while (in >> frame >> tiles) {
        ++counts.frames;
        counts.tiles += tiles;
        counts.inPart += tiles > 0 && tiles < 768;
    }
    return counts;
}

struct ScriptCase {
    const char* script;
    bool onLevel97;    // played by the player the first run made, moved on to level 97
    int64_t minFrames; // the script's length, short of its last frames
};

class RedrawScripts : public ::testing::TestWithParam<ScriptCase> {};

// A case's name: its script's, less the extension.
std::string scriptName(const ::testing::TestParamInfo<ScriptCase>& info) {
    const std::string name = info.param.script;
    return name.substr(0, name.find('.'));
}

// The save folder a script starts from: a fresh one, or one whose player
// the first run named and moved on to level 97.
void prepareAppData(TempFolder& temp, const ScriptCase& c) {
    temp.makeDirs("appdata");
    if (!c.onLevel97) return;
    // A first run names the player; the profile then says level 97.
    HeadlessRun first;
    temp.writeFile("newplayer.script", benchScript("newplayer.script"));
    ASSERT_EQ(first.run({"--data", FRIMBEL_GAME_DIR, "--script", temp.native("newplayer.script"),
                         "--max-frames", "5000"}),
              0);
    const std::string profile = first.appData() + "/Vurkhaus/Frimbel/players1.psv";
    std::fstream f(profile, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f.is_open()) << profile;
    for (std::streamoff at : {4, 16}) {
        f.seekp(at);
        f.write("\x61\0\0\0", 4);
    }
    f.close();
    std::filesystem::copy(first.appData(), temp.native("appdata"),
                          std::filesystem::copy_options::recursive);
}

TEST_P(RedrawScripts, EveryFrameIsTheOneDrawnWhole) {
    const ScriptCase& c = GetParam();
    TempFolder temp;
    ASSERT_NO_FATAL_FAILURE(prepareAppData(temp, c));
    const std::string appData = temp.native("appdata");
    std::filesystem::copy(appData, temp.native("appdata-whole"),
                          std::filesystem::copy_options::recursive);
    temp.writeFile("script", benchScript(c.script));
    const std::string script = temp.native("script");

    StreamedRun kept(temp, "kept", script, appData, false);
    StreamedRun whole(temp, "whole", script, temp.native("appdata-whole"), true);
    ASSERT_TRUE(kept.started());
    ASSERT_TRUE(whole.started());
    std::vector<uint8_t> a, b;
    int64_t frames = 0, shown = 0;
    for (;;) {
        const bool moreA = kept.next(a), moreB = whole.next(b);
        ASSERT_EQ(moreA, moreB) << c.script << ": one run ended at frame " << frames + 1;
        if (!moreA) break;
        ++frames;
        if (a != b) {
            size_t at = 0;
            while (a[at] == b[at])
                ++at;
            FAIL() << c.script << ": frame " << frames << " differs first at pixel ("
                   << at / 4 % 1024 << ", " << at / 4 / 1024 << ")";
        }
        if (litPixels(a) > a.size() / 8) ++shown;
    }
    EXPECT_EQ(kept.finish(), 0) << c.script;
    EXPECT_EQ(whole.finish(), 0) << c.script;
    // The runs played their scripts to the end, and the frames showed the game.
    EXPECT_GT(frames, c.minFrames) << c.script;
    EXPECT_GT(shown, frames * 9 / 10) << c.script;
    // Most frames were drawn in part, and still came out the same.
    const TileCounts keptCounts = tileCounts(kept.log("tiles.log"));
    EXPECT_EQ(keptCounts.frames, frames) << c.script;
    EXPECT_GT(keptCounts.inPart, frames / 2) << c.script;
    EXPECT_LT(keptCounts.tiles, frames * 768 * 3 / 4) << c.script;
    // Drawn whole, no frame counts tiles.
    const TileCounts wholeCounts = tileCounts(whole.log("tiles.log"));
    EXPECT_EQ(wholeCounts.frames, frames) << c.script;
    EXPECT_EQ(wholeCounts.tiles, -frames) << c.script;
}

const ScriptCase kScripts[] = {
    {"road.script", false, 1300},
    {"newplayer.script", false, 500},
    {"level97.script", true, 1000},
    {"stress.script", true, 1200},
};

INSTANTIATE_TEST_SUITE_P(Bench, RedrawScripts, ::testing::ValuesIn(kScripts), scriptName);

// The full-screen picture on a 1920x1080 desktop: every frame of the runs
// redrawing only what changed, stretched whole to 1440x1080 by SDL's software
// renderer (as a frame went to the window before) and scaled by the game's
// own scaler in the reach of the rectangles the frame drew again only, onto
// what the frames before left: the same bytes, frame after frame.
class ScaledRedrawScripts : public ::testing::TestWithParam<ScriptCase> {};

// SDL's own stretch of a frame into an output of the window's format.
class RendererStretch {
  public:
    RendererStretch(int w, int h)
        : out_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          renderer_(out_ ? SDL_CreateSoftwareRenderer(out_) : nullptr),
          tex_(renderer_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, 1024, 768)
                         : nullptr) {
        if (!tex_) return;
        SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(tex_, SDL_ScaleModeLinear);
    }
    ~RendererStretch() {
        if (tex_) SDL_DestroyTexture(tex_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (out_) SDL_FreeSurface(out_);
    }
    bool ready() const { return tex_ != nullptr; }
    const SDL_Surface& stretch(const std::vector<uint32_t>& frame) {
        SDL_UpdateTexture(tex_, nullptr, frame.data(), 1024 * 4);
        SDL_RenderCopy(renderer_, tex_, nullptr, nullptr);
        SDL_RenderFlush(renderer_);
        return *out_;
    }

  private:
    SDL_Surface* out_;
    SDL_Renderer* renderer_;
    SDL_Texture* tex_;
};

// One line of changed.log: the frame's rectangles, false for "whole".
bool changedRects(std::istream& log, int64_t frame, std::vector<ScaleRect>& rects) {
    std::string line;
    log.clear(); // the run writes on while the log is read
    std::getline(log, line);
    std::istringstream in(line);
    int64_t number = 0;
    in >> number;
    EXPECT_EQ(number, frame) << line;
    rects.clear();
    if (line.find("whole") != std::string::npos) return false;
    ScaleRect r;
    while (in >> r.x >> r.y >> r.w >> r.h)
        rects.push_back(r);
    return true;
}

TEST_P(ScaledRedrawScripts, EveryFrameScaledInPartIsTheOneScaledWhole) {
    const ScriptCase& c = GetParam();
    TempFolder temp;
    ASSERT_NO_FATAL_FAILURE(prepareAppData(temp, c));
    temp.writeFile("script", benchScript(c.script));
    constexpr int kW = 1440, kH = 1080;
    RendererStretch renderer(kW, kH);
    ASSERT_TRUE(renderer.ready()) << SDL_GetError();
    LetterboxScaler scaler;
    scaler.setSizes(1024, 768, kW, kH);
    std::vector<uint32_t> scaled(size_t{kW} * kH, 0x00123456u); // nothing shown yet

    StreamedRun kept(temp, "kept", temp.native("script"), temp.native("appdata"), false);
    ASSERT_TRUE(kept.started());
    std::vector<uint8_t> rgba;
    std::vector<uint32_t> frame(size_t{1024} * 768);
    std::vector<ScaleRect> rects;
    std::ifstream changed;
    int64_t frames = 0, inPart = 0;
    while (kept.next(rgba)) {
        ++frames;
        if (!changed.is_open()) changed.open(temp.native("kept") + "/changed.log");
        for (size_t i = 0; i < frame.size(); ++i)
            frame[i] = 0xff000000u | uint32_t{rgba[i * 4]} << 16 | uint32_t{rgba[i * 4 + 1]} << 8 |
                       rgba[i * 4 + 2];
        if (changedRects(changed, frames, rects)) {
            inPart += 1;
            for (const ScaleRect& r : rects)
                scaler.scale(frame.data(), 1024 * 4, scaled.data(), kW * 4, scaler.reach(r), false);
        } else {
            scaler.scale(frame.data(), 1024 * 4, scaled.data(), kW * 4, {0, 0, kW, kH}, false);
        }
        const SDL_Surface& whole = renderer.stretch(frame);
        for (int y = 0; y < kH; ++y) {
            const auto* want =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(whole.pixels) +
                                                  static_cast<ptrdiff_t>(y) * whole.pitch);
            const uint32_t* got = scaled.data() + static_cast<ptrdiff_t>(y) * kW;
            if (std::equal(got, got + kW, want)) continue;
            const auto at = std::mismatch(got, got + kW, want).first - got;
            FAIL() << c.script << ": frame " << frames << " differs first at (" << at << ", " << y
                   << ")";
        }
    }
    EXPECT_EQ(kept.finish(), 0) << c.script;
    EXPECT_GT(frames, c.minFrames) << c.script;
    // Most frames were scaled in part.
    EXPECT_GT(inPart, frames / 2) << c.script;
}

const ScriptCase kScaledScripts[] = {
    {"road.script", false, 1300},
    {"level97.script", true, 1000},
};

INSTANTIATE_TEST_SUITE_P(Bench, ScaledRedrawScripts, ::testing::ValuesIn(kScaledScripts),
                         scriptName);

} // namespace
