// A headless back end installed in-process, a save folder of its own, and the
// program state of the input, the screens and the pause put back to the
// start-up's values before every test.
#pragma once

#include "app/config.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/player_slots.h"
#include "app/popups.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/system_services.h"
#include "platform/core/audio/audio_core.h"
#include "platform/core/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/pixelbuffer.h"
#include "tests/platform/base_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// One line of audio.log.
struct AudioLine {
    // The fields follow the tab-separated column order that audio_lines reads: frame, op, channel,
    // clip, volume, pan; a row with fewer columns makes std::stoi or std::stod throw.
    int frame = 0;
    std::string op;
    int channel = 0;
    std::string clip;
    double volume = 0;
    double pan = 0;
};

// Each test gets a new HeadlessBackend writing into its own temporary out/ folder and globals put
// back by reset_program_state; TearDown releases the audio, the channels and the back end.
class StateFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        install();
        reset_program_state();
    }

    void TearDown() override {
        // The audio core is shut down before the channel pointers are cleared and before the back
        // end is destroyed, and gBackend is nulled before backend.reset so the global never points
        // at a destroyed back end.
        audio_core_shutdown();
        gMusicChannel = nullptr;
        gSecondChannel = nullptr;
        gBackend = nullptr;
        backend.reset();
        input_feed::resetAll();
        // An empty oldCwd_ means enter_folder was never called, so the working folder is left
        // alone.
        if (!oldCwd_.empty()) std::filesystem::current_path(oldCwd_);
    }

    // A fresh back end writing into out/; `options` may set the appdata answer.
    void install(HeadlessOptions options = {}) {
        // The global is cleared before the old back end is destroyed; this lets a test call
        // install again mid-test, as the save-folder tests do to change the appdata answer.
        gBackend = nullptr;
        backend.reset();
        // outDir always overrides whatever the caller's options held, so every log lands in out/
        // of this test's folder.
        options.outDir = temp.native("out");
        backend = std::make_unique<HeadlessBackend>(options, std::vector<ScriptCommand>{});
        gBackend = backend.get();
        input_feed::resetAll();
    }

    // Static, so it can run without a fixture object; gPauseState and gCurPl start at -1 rather
    // than 0, and the suspend tests rely on -1 for both.
    static void reset_program_state() {
        gMouseEnabled = 0;
        gMouseX = gMouseY = 0;
        gMouseHit1 = gMouseHit2 = gMouseDown1 = gMouseDown2 = gMouseDown1Frames = gMouseZ = 0;
        gKeyEnter = gKeySpace = gKeyEsc = 0;
        gPauseState = -1;
        gAppSuspended = 0;
        gScreen = gPrevScreen = 0;
        gFadeLevel = gFadeState = gFadeTarget = gFadeArg = 0;
        gQuit = 0;
        gStatePopup = gRunPopup = gPopupDirection = 0;
        gFrameCount = 0;
        gCurPl = -1;
        gConfig = TConfig();
        gMusicChannel = nullptr;
        gSecondChannel = nullptr;
    }

    // Makes `folder` the working folder until the test ends.
    void enter_folder(const std::filesystem::path& folder) {
        // Only the first call records the folder, so after several calls TearDown still returns to
        // the folder from before the test.
        if (oldCwd_.empty()) oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    void enter_temp_folder() { enter_folder(temp.native()); }

    // A one-colour w x h PNG at `rel` in the temporary folder.
    void write_png(const std::string& rel, int w, int h, uint8_t r, uint8_t g, uint8_t b,
                   uint8_t a = 255) const {
        std::filesystem::create_directories(std::filesystem::path(temp.native(rel)).parent_path());
        PixelBuffer px = newPixelBuffer(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Rows are stepped by pitch, which may be wider than w * 4, and each pixel is four
                // bytes in r, g, b, a order.
                uint8_t* p = px->pixels + y * px->pitch + x * 4;
                p[0] = r;
                p[1] = g;
                p[2] = b;
                p[3] = a;
            }
        }
        ASSERT_TRUE(savePixelBufferPng(px, temp.text(rel), 6));
    }

    // A save folder in the temporary folder, with the settings and the ten
    // slots pointing into it.
    void use_save_folder() {
        temp.makeDirs("saves");
        // gSaveDir ends in a backslash so file names are appended directly, e.g.
        // "...saves\\settings.txt".
        gSaveDir = temp.text("saves") + u"\\";
        gConfig.setUrl(gSaveDir + u"settings.txt");
        // Slots 0 to 9 inclusive give the ten profiles; slot 1 gets players1.psv, the name the
        // suspend tests look for with save_file_exists.
        for (int slot = 0; slot <= 9; ++slot) {
            gPlayers[slot] = std::make_unique<TSpieler>();
            gPlayers[slot]->setUrl(gSaveDir + u"players" + intToText(slot) + u".psv");
        }
    }
    // A short 16-bit mono WAV file (the clip loader reads WAV by content,
    // whatever the name).
    void write_wav(const std::string& rel, int frames = 2205) const {
        // Appends the low `bytes` bytes of v, lowest first: 16 with two bytes gives 0x10 then
        // 0x00.
        auto le = [](std::string& out, uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        // Two bytes per 16-bit mono frame: the default 2205 frames give 4410 data bytes, a tenth
        // of a second at 22050 Hz.
        const uint32_t rate = 22050, data = static_cast<uint32_t>(frames) * 2;
        std::string w = "RIFF";
        // The RIFF size counts "WAVE" (4), the fmt header and body (8 + 16) and the data header
        // (8): 36 plus the samples.
        le(w, 36 + data, 4);
        w += "WAVEfmt ";
        le(w, 16, 4);
        // Format 1 (PCM) and one channel, then the sample rate, the byte rate of rate * 2, a block
        // of 2 bytes and 16 bits per sample.
        le(w, 1, 2);
        le(w, 1, 2);
        le(w, rate, 4);
        le(w, rate * 2, 4);
        le(w, 2, 2);
        le(w, 16, 2);
        w += "data";
        le(w, data, 4);
        for (int i = 0; i < frames; ++i)
            le(w, static_cast<uint32_t>(i % 64 < 32 ? 8000 : -8000), 2);
        std::filesystem::create_directories(std::filesystem::path(temp.native(rel)).parent_path());
        temp.writeFile(rel, w);
    }
    bool save_file_exists(const std::string& name) const {
        return std::filesystem::exists(temp.native("saves/" + name));
    }

    std::string log(const std::string& name) {
        // The back end is shut down before out/<name> is read; the suspend tests call this more
        // than once in one test.
        backend->shutdown();
        return temp.readFile("out/" + name);
    }

    // Each row of audio.log becomes one AudioLine; a trailing empty row would make std::stoi
    // throw.
    std::vector<AudioLine> audio_lines() {
        std::vector<AudioLine> lines;
        std::istringstream in(log("audio.log"));
        std::string row;
        while (std::getline(in, row)) {
            std::istringstream fields(row);
            AudioLine a;
            std::string frame, channel, volume, pan;
            std::getline(fields, frame, '\t');
            std::getline(fields, a.op, '\t');
            std::getline(fields, channel, '\t');
            std::getline(fields, a.clip, '\t');
            std::getline(fields, volume, '\t');
            std::getline(fields, pan, '\t');
            a.frame = std::stoi(frame);
            a.channel = std::stoi(channel);
            a.volume = std::stod(volume);
            a.pan = std::stod(pan);
            lines.push_back(a);
        }
        return lines;
    }

    // Every test has its own TempFolder, so save, output and working folders never leak between
    // tests.
    TempFolder temp;
    // Owned here; gBackend is only a raw copy of this pointer and is cleared whenever this one is
    // reset.
    std::unique_ptr<HeadlessBackend> backend;

  private:
    std::filesystem::path oldCwd_;
};
