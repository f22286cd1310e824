/*
 * Runs the game with no display server or sound device: a virtual clock that moves only when the
 * game waits or presents, and scripted input handed to the input feed as each command's frame
 * comes due. The constructor resolves the out, lock and app-data folders and opens the logs.
 * openDisplay attaches the render core to a software renderer that draws into a 1024x768 ARGB
 * surface. presentFrame closes each frame in a fixed order: rasterize, call the observer, stream
 * the frame, save captures, advance the clock, deliver the next frame's commands, then check the
 * quit and watchdog limits. deliverUpTo stops at the first command due later, so commands are
 * taken in script order.
 */
#include "platform/headless/headless_backend.h"

#include "platform/core/audio/audio_core.h"
#include "platform/core/gfx/draw_log.h"
#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/tile_redraw.h"
#include "platform/core/posix_services.h"
#include "platform/filesystem.h"
#include "platform/input.h"
#include "platform/pixelbuffer.h"

#include <SDL.h>

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int kBackBufferWidth = 1024;
constexpr int kBackBufferHeight = 768;
// Compression level handed to savePixelBufferPng for every capture.
constexpr int kCaptureCompression = 6;
// The watchdog's exit code, the 3 that the usage text promises for --max-frames.
constexpr int kWatchdogExitCode = 3;

// Resolved against the working folder at the time of the call; lexically_normal works on the text
// alone, so "out/x/.." becomes "<cwd>/out/" with a trailing separator, which is why callers strip
// it.
std::string absoluteFolder(const std::string& folder) {
    return fs::absolute(fs::path(folder)).lexically_normal().string();
}

// Keeps a lone "/" so the root folder stays a valid path.
std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The error code is ignored on purpose: the is_directory check decides, so an existing folder
// passes while a file standing in its place throws.
void makeFolders(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) throw std::runtime_error("cannot create folder " + folder);
}

// Mode "w" truncates the log a previous run left in the same folder.
std::FILE* openLog(const std::string& folder, const char* name) {
    std::string path = folder + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    return f;
}

// Takes the pointer by reference and nulls it, so a second call does nothing.
void closeLog(std::FILE*& f) {
    if (f) std::fclose(f);
    f = nullptr;
}

} // namespace

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options, std::vector<ScriptCommand> script)
    : options_(options), script_(std::move(script)), clock_(options.clockStart) {
    outDir_ = withoutTrailingSlash(absoluteFolder(options_.outDir));
    lockDir_ =
        options_.lockDir.empty() ? outDir_ : withoutTrailingSlash(absoluteFolder(options_.lockDir));
    // Three cases: no --appdata gives "<out>/appdata/"; a non-empty one gives that folder made
    // absolute with one trailing "/"; "--appdata=" leaves appData_ empty, the "not found" answer.
    if (!options_.appDataGiven)
        appData_ = fromUtf8(outDir_ + "/appdata/");
    else if (!options_.appData.empty())
        appData_ = fromUtf8(withoutTrailingSlash(absoluteFolder(options_.appData)) + "/");
    // The folders must exist before openLog opens files inside them.
    makeFolders(outDir_);
    makeFolders(lockDir_);
    trace_ = openLog(outDir_, "trace.log");
    audio_ = openLog(outDir_, "audio.log");
    alerts_ = openLog(outDir_, "alerts.log");
    minimize_ = openLog(outDir_, "minimize.log");
    // Capture frames are gathered up front so updateRasterizing can switch rasterizing on for a
    // captured frame before its Capture command is delivered.
    for (const ScriptCommand& c : script_)
        if (c.op == ScriptOp::Capture) captureFrames_.insert(c.frame);
    draw_log_keep(options_.drawLog);
    if (options_.wholeFrames) render_core_redraw().setWholeFrames(true);
    // The frame stream is opened in binary mode; tiles.log and changed.log exist only alongside
    // it.
    if (!options_.framesTo.empty()) {
        frames_ = std::fopen(options_.framesTo.c_str(), "wb");
        if (!frames_) throw std::runtime_error("cannot write " + options_.framesTo);
        tiles_ = openLog(outDir_, "tiles.log");
        changed_ = openLog(outDir_, "changed.log");
    }
}

HeadlessBackend::~HeadlessBackend() {
    // The render core is detached before its renderer is destroyed, and the surface the renderer
    // draws into is freed only after it.
    if (renderer_) {
        render_core_detach();
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    closeLog(trace_);
    closeLog(audio_);
    closeLog(alerts_);
    closeLog(minimize_);
    closeLog(frames_);
    closeLog(tiles_);
    closeLog(changed_);
    if (options_.drawLog) draw_log_keep(false);
    // gBackend is cleared only when it points here, so a test that installed another back end
    // keeps it.
    if (gBackend == this) gBackend = nullptr;
}

void HeadlessBackend::waitUntilMs(int64_t ms) {
    // The clock never runs backwards: a wait for a time already past leaves it as it is.
    if (ms > clock_) clock_ = ms;
    deliverUpTo(currentFrame());
    audio_core_advance_to(clock_);
}

bool HeadlessBackend::canShow(int width, int height) {
    // True when any offered mode is at least as large in both directions; an empty mode list
    // (--modes=) shows nothing.
    for (const DisplayMode& m : options_.modes)
        if (m.width >= width && m.height >= height) return true;
    return false;
}

bool HeadlessBackend::openDisplay(int width, int height, bool fullscreen) {
    // The renderer is made only on the first call; later calls just update the flags, and the
    // requested size never changes the 1024x768 back buffer.
    if (!renderer_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kBackBufferWidth, kBackBufferHeight, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        // If the surface could not be made, renderer_ is still null here, so the call fails.
        if (!renderer_) return false;
        render_core_attach(renderer_, kBackBufferWidth, kBackBufferHeight);
        // The surface is the picture: draws land in it directly.
        SDL_Surface* surface = surface_;
        render_core_draw_to_output(true, [surface] { return surface; });
    }
    displayOpen_ = true;
    fullscreen_ = fullscreen;
    updateRasterizing();
    deliverUpTo(currentFrame());
    return true;
}

void HeadlessBackend::presentFrame(int sync) {
    // Counting first makes presented_ the number of the frame just shown, which the observer, the
    // frame stream and the captures all use.
    ++presented_;
    if (renderer_ && render_core_rasterize()) {
        render_core_settle_clear();
        SDL_RenderFlush(renderer_);
    }
    if (frameObserver_) frameObserver_(presented_);
    if (frames_ && renderer_) writeFrame();
    // The trace so far is written out with each frame: a run that goes on
    // can be read while it runs.
    std::fflush(trace_);
    // Commands that came too late for their frame's input still count.
    deliverUpTo(presented_);
    saveCaptures();
    // Cleared only after saveCaptures, so a NAME.draws holds exactly this frame's drawing calls.
    draw_log_clear();
    // frameCost_ is 0 until a Cost command sets it, so by default presenting alone never moves the
    // clock; only waitUntilMs does.
    clock_ += frameCost_;
    // Example: after the first present, presented_ is 1 and currentFrame() is 2, so commands for
    // frame 2 arrive before the game builds it.
    deliverUpTo(currentFrame());
    updateRasterizing();
    audio_core_advance_to(clock_);
    // quitAfterFrame_ of 0 means no QuitAfter command; the quit is checked before the watchdog, so
    // a run that reaches both ends with 0.
    if (quitAfterFrame_ > 0 && presented_ >= quitAfterFrame_) endProcessWithCode(0);
    if (options_.maxFrames > 0 && presented_ >= options_.maxFrames)
        endProcessWithCode(kWatchdogExitCode);
}

void HeadlessBackend::saveCaptures() {
    for (auto it = pendingCaptures_.begin(); it != pendingCaptures_.end();) {
        // Captures for later frames stay queued; erase returns the next element, so the loop
        // neither skips nor revisits one.
        if (it->first > presented_) {
            ++it;
            continue;
        }
        // Without a renderer the capture is dropped with no file. Example: a capture named "title"
        // for frame 5 becomes out/title.png after the fifth present.
        if (renderer_) {
            PixelBuffer pixels =
                render_core_read_backbuffer(0, 0, kBackBufferWidth, kBackBufferHeight);
            savePixelBufferPng(pixels, fromUtf8(outDir_ + "/" + it->second + ".png"),
                               kCaptureCompression);
            if (options_.drawLog) writeDrawList(outDir_ + "/" + it->second + ".draws");
        }
        it = pendingCaptures_.erase(it);
    }
}

void HeadlessBackend::writeFrame() {
    // FRAME, then the rectangles drawn again (X Y W H each), or "whole";
    // written out before the frame, so a reader of the frame finds its line.
    std::vector<SDL_Rect> rects;
    std::fprintf(changed_, "%lld", static_cast<long long>(presented_));
    if (render_core_redraw().takeChanged(rects)) {
        for (const SDL_Rect& r : rects)
            std::fprintf(changed_, "\t%d %d %d %d", r.x, r.y, r.w, r.h);
    } else {
        std::fputs("\twhole", changed_);
    }
    std::fputc('\n', changed_);
    std::fflush(changed_);
    PixelBuffer pixels = render_core_read_backbuffer(0, 0, kBackBufferWidth, kBackBufferHeight);
    // Copied row by row because the buffer's pitch may be wider than width times 4 bytes; only the
    // visible pixels are written.
    for (int y = 0; y < pixels->height; ++y)
        std::fwrite(pixels->pixels + static_cast<size_t>(y) * pixels->pitch, 4,
                    static_cast<size_t>(pixels->width), frames_);
    const int64_t drawn = render_core_redraw().tilesDrawn();
    // tilesDrawn() is a running total, so the frame's count is the difference, e.g. 184 now and
    // 120 before gives 64; -1 when the redraw keeps no tiles.
    const int64_t tiles = render_core_redraw().keeping() ? drawn - tilesBefore_ : -1;
    // Updated even when -1 was written, so the next difference starts from the current total.
    tilesBefore_ = drawn;
    std::fprintf(tiles_, "%lld\t%lld\n", static_cast<long long>(presented_),
                 static_cast<long long>(tiles));
}

void HeadlessBackend::writeDrawList(const std::string& path) {
    // Like the capture itself, a list that cannot be written is left out.
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    const std::string list = draw_log_text();
    std::fwrite(list.data(), 1, list.size(), f);
    std::fclose(f);
}

void HeadlessBackend::updateRasterizing() {
    // All rasterizes every frame, None never, and Captures only a frame that has a Capture
    // command, e.g. frame 10 alone for a capture at 10.
    bool on = options_.render == RenderMode::All ||
              (options_.render == RenderMode::Captures && captureFrames_.count(currentFrame()));
    render_core_set_rasterize(on);
}

void HeadlessBackend::deliverUpTo(int64_t frame) {
    while (nextCommand_ < script_.size() && script_[nextCommand_].frame <= frame)
        deliver(script_[nextCommand_++]);
}

void HeadlessBackend::deliver(const ScriptCommand& c) {
    switch (c.op) {
    case ScriptOp::Move:
        // The script's a and b arguments carry the pointer position.
        input_feed::mouseMoved(c.a, c.b);
        break;
    case ScriptOp::Press:
    case ScriptOp::Release:
        // Press and Release share one call; only the down flag differs.
        input_feed::mouseButton(c.a, c.op == ScriptOp::Press);
        break;
    case ScriptOp::Wheel:
        input_feed::wheel(c.a);
        break;
    case ScriptOp::KeyDown:
    case ScriptOp::Repeat:
        input_feed::key(c.a, true, c.op == ScriptOp::Repeat);
        // Backspace and Enter also arrive as typed characters, repeats included.
        if (c.a == 8 || c.a == 13) input_feed::typed(c.a);
        break;
    case ScriptOp::KeyUp:
        input_feed::key(c.a, false, false);
        break;
    case ScriptOp::Type:
        for (char16_t unit : c.text)
            input_feed::typed(unit);
        break;
    case ScriptOp::Close:
        input_feed::closeRequested();
        break;
    case ScriptOp::FocusLost:
        input_feed::appEvent(kAppEventSuspended);
        break;
    case ScriptOp::FocusGained:
        input_feed::appEvent(kAppEventResumed);
        break;
    case ScriptOp::Cost:
        // Takes effect at the next presentFrame, when the clock is advanced.
        frameCost_ = c.a;
        break;
    case ScriptOp::Capture:
        pendingCaptures_.emplace_back(c.frame, c.name);
        break;
    case ScriptOp::QuitAfter:
        // Counts the frame of the command itself: QuitAfter at frame 10 with a = 3 gives 12, so
        // frames 10, 11 and 12 are presented before the run ends.
        quitAfterFrame_ = c.frame + c.a - 1;
        break;
    }
}

void HeadlessBackend::showAlert(const Text& title, const Text& text) {
    // The title is not logged; each alert is flushed at once so it can be read during the run.
    std::fprintf(alerts_, "%s\n", toUtf8(text).c_str());
    std::fflush(alerts_);
}

NamedMutex HeadlessBackend::createNamedMutex(const Text& name) {
    // The lock lives in the --lockdir folder, or in the out folder when none is given.
    return lockSingleInstance(lockDir_, name);
}

bool HeadlessBackend::setWindowIconFromFile(const Text& path) {
    // No icon is shown; the call succeeds only when the path names an existing regular file.
    return pathKind(path) == 1;
}

void HeadlessBackend::minimizeWindow() {
    std::fprintf(minimize_, "%lld\tminimize\n", static_cast<long long>(currentFrame()));
    std::fflush(minimize_);
}

int HeadlessBackend::desktopRefreshRate() {
    // The first offered mode's rate, which can be 0 when --modes gave "@0"; 60 when no mode is
    // offered.
    return options_.modes.empty() ? 60 : options_.modes.front().hertz;
}

void HeadlessBackend::debugLogLine(const Text& text) {
    // Not flushed here; presentFrame flushes the trace once a frame.
    std::fprintf(trace_, "%lld\t%s\n", static_cast<long long>(currentFrame()),
                 toUtf8(text).c_str());
}

void HeadlessBackend::audioEvent(const char* op, int channel, const Text& clip, float volume,
                                 float pan) {
    std::fprintf(audio_, "%lld\t%s\t%d\t%s\t%g\t%g\n", static_cast<long long>(currentFrame()), op,
                 channel, toUtf8(clip).c_str(), static_cast<double>(volume),
                 static_cast<double>(pan));
}

void HeadlessBackend::shutdown() {
    // Flushes without closing, since the destructor still owns the files; changed.log is already
    // flushed after each of its lines.
    for (std::FILE* f : {trace_, audio_, alerts_, minimize_, frames_, tiles_})
        if (f) std::fflush(f);
}
