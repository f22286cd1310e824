// The headless back end: a virtual clock, scripted input, no display server
// and no sound device; everything observable goes to log files in the out
// folder. Unit tests may make one in-process and install it as gBackend.
#pragma once

#include "platform/core/backend.h"
#include "platform/headless/headless_options.h"
#include "platform/headless/script.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;

// Files in the out folder:
//   trace.log     FRAME<TAB>TEXT for every debug-log line
//   audio.log     FRAME<TAB>OP<TAB>CHANNEL<TAB>CLIP<TAB>VOLUME<TAB>PAN
//   alerts.log    the text of every message box, one per line
//   minimize.log  FRAME<TAB>minimize for every minimise request
//   NAME.png      the back buffer as presented in a captured frame
//   NAME.draws    with --drawlog: that frame's drawing list (see draw_log.h)
//   tiles.log     with --frames-to: FRAME<TAB>TILES, the 32x32 tiles drawn to
//                 settle that frame (-1 when every frame is drawn whole)
// FRAME is the frame being built: the number of frames presented so far plus
// one, so start-up lines belong to frame 1.
class HeadlessBackend : public Backend {
  public:
    // Creates the out and lock folders and the logs; throws std::runtime_error
    // when they cannot be made. Relative folders are taken from the current
    // working folder now.
    HeadlessBackend(const HeadlessOptions& options, std::vector<ScriptCommand> script);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // The out folder as an absolute path.
    const std::string& outDir() const { return outDir_; }
    int64_t framesPresented() const { return presented_; }
    // Called once a frame, after its drawing has reached the back buffer and
    // before its captures are written, with the number of that frame.
    void setFrameObserver(std::function<void(int64_t frame)> observer) {
        frameObserver_ = std::move(observer);
    }

    int64_t nowMs() override { return clock_; }
    void waitUntilMs(int64_t ms) override;

    std::vector<DisplayMode> displayModes() override { return options_.modes; }
    bool canShow(int width, int height) override;
    bool openDisplay(int width, int height, bool fullscreen) override;
    bool displayIsOpen() override { return displayOpen_; }
    bool isFullScreen() override { return fullscreen_; }
    void presentFrame(int sync) override;
    void hideMousePointer() override {}

    void showAlert(const Text& title, const Text& text) override;

    NamedMutex createNamedMutex(const Text& name) override;
    Text applicationDataFolder() override { return appData_; }
    bool setWindowIconFromFile(const Text& path) override;
    void minimizeWindow() override;
    int windowHandle() override { return displayOpen_ ? 1 : 0; }
    int desktopRefreshRate() override;

    void debugLogLine(const Text& text) override;
    void audioEvent(const char* op, int channel, const Text& clip, float volume,
                    float pan) override;

    bool openAudioDevice(int& sampleRate) override { return false; }
    void lockAudio() override {}
    void unlockAudio() override {}

    void shutdown() override;

  private:
    int64_t currentFrame() const { return presented_ + 1; }
    // Delivers every script command due up to `frame`.
    void deliverUpTo(int64_t frame);
    void deliver(const ScriptCommand& c);
    void updateRasterizing();
    void saveCaptures();
    void writeDrawList(const std::string& path);
    void writeFrame();

    HeadlessOptions options_;
    std::vector<ScriptCommand> script_;
    std::size_t nextCommand_ = 0;
    std::set<int64_t> captureFrames_;
    std::vector<std::pair<int64_t, std::string>> pendingCaptures_;

    std::string outDir_;
    std::string lockDir_;
    Text appData_;

    int64_t clock_ = 0;
    int64_t frameCost_ = 0;
    int64_t presented_ = 0;
    int64_t quitAfterFrame_ = 0;

    bool displayOpen_ = false;
    bool fullscreen_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::function<void(int64_t)> frameObserver_;

    std::FILE* trace_ = nullptr;
    std::FILE* audio_ = nullptr;
    std::FILE* alerts_ = nullptr;
    std::FILE* minimize_ = nullptr;
    std::FILE* frames_ = nullptr; // --frames-to
    std::FILE* tiles_ = nullptr;
    std::FILE* changed_ = nullptr; // the rectangles each frame changed
    int64_t tilesBefore_ = 0;
};
