// Shared pieces of the audio tests: a back end with a controllable clock and
// a recorded event log, and makers of small WAV and Ogg Vorbis files.
#pragma once

#include "base_temp_folder.h"
#include "platform/audio.h"
#include "platform/core/audio/audio_core.h"
#include "platform/core/backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct AudioEventRecord {
    std::string op;
    int channel;
    std::string clip;
    float volume;
    float pan;
};

class FakeAudioBackend : public Backend {
  public:
    int64_t now = 0;
    // openAudioDevice reports a device at this rate when set.
    bool hasDevice = false;
    int deviceRate = 48000;
    int deviceOpens = 0;
    int lockDepth = 0;
    int lockCount = 0;
    std::vector<AudioEventRecord> events;

    // The ops of the recorded events, joined by blanks.
    std::string ops() const;

    int64_t nowMs() override { return now; }
    void waitUntilMs(int64_t ms) override { now = std::max(now, ms); }
    std::vector<DisplayMode> displayModes() override { return {}; }
    bool canShow(int, int) override { return false; }
    bool openDisplay(int, int, bool) override { return false; }
    bool displayIsOpen() override { return false; }
    bool isFullScreen() override { return false; }
    void presentFrame(int) override {}
    void hideMousePointer() override {}
    void showAlert(const Text&, const Text&) override {}
    NamedMutex createNamedMutex(const Text&) override { return NamedMutex::Taken; }
    Text applicationDataFolder() override { return Text(); }
    bool setWindowIconFromFile(const Text&) override { return false; }
    void minimizeWindow() override {}
    int windowHandle() override { return 0; }
    int desktopRefreshRate() override { return 60; }
    void debugLogLine(const Text&) override {}
    void audioEvent(const char* op, int channel, const Text& clip, float volume,
                    float pan) override;
    bool openAudioDevice(int& sampleRate) override;
    void lockAudio() override {
        ++lockDepth;
        ++lockCount;
    }
    void unlockAudio() override { --lockDepth; }
    void shutdown() override {}
};

// A WAV file of integer PCM; `samples` holds channels x frames values,
// interleaved, in the file's own range (0..255 for 8 bits).
std::string makeWav(int rate, int channels, int bits, const std::vector<int>& samples);
// A mono WAV of 32-bit float samples.
std::string makeFloatWav(int rate, const std::vector<float>& samples);

// An Ogg Vorbis file of `frames` frames; `sample(channel, frame)` gives each
// value in -1..1.
std::string makeOgg(int rate, int channels, int frames,
                    const std::function<float(int, int)>& sample);

// Each test starts with a fresh mixer on the fake back end (no device unless
// the test sets one up before its first audio call).
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { gBackend = &backend; }
    void TearDown() override {
        audio_core_shutdown();
        gBackend = nullptr;
        EXPECT_EQ(backend.lockDepth, 0);
    }
    // Writes the bytes to a file of that name and loads it.
    SoundClip clipFrom(const std::string& name, const std::string& bytes, int flags = 0) {
        folder.writeFile(name, bytes);
        return loadSoundClip(folder.text(name), flags);
    }
    // Mixes `frames` frames as the device would.
    std::vector<float> mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        audio_core_mix(out.data(), frames);
        return out;
    }

    FakeAudioBackend backend;
    TempFolder folder;
};
