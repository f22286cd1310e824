#include "platform/sdl/sdl_backend.h"

#include "platform/core/audio/audio_core.h"
#include "platform/core/gfx/png_save_queue.h"
#include "platform/core/gfx/render_core.h"
#include "platform/core/gfx/tile_redraw.h"
#include "platform/core/posix_services.h"
#include "platform/filesystem.h"
#include "platform/runtime.h"
#include "platform/sdl/end_bound.h"
#include "platform/sdl/frame_log.h"
#include "platform/sdl/ico_icon.h"
#include "platform/sdl/render_path.h"
#include "platform/sdl/render_path_probe.h"
#include "platform/sdl/render_try.h"
#include "platform/sdl/x11_connection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// Focus changes this soon after a display opens are taken as the window
// manager's doing, not the player's.
constexpr int64_t kFocusQuietMs = 500;
// A try of the accelerated renderer that has not ended after this long
// (a GL driver that hangs) has the game start anew on the window surface.
constexpr int kRenderTrySeconds = 10;
// The end after a lost display takes no longer than this.
constexpr int kLostDisplayEndMs = 3000;
// Larger .ico files are not read.
constexpr int64_t kMaxIconFileBytes = 4 << 20;

// SDL gives 24 bits for the 32-bit storage formats (RGB888 and friends).
int modeDepth(Uint32 format) {
    const int bits = SDL_BITSPERPIXEL(format);
    return bits == 24 && SDL_BYTESPERPIXEL(format) == 4 ? 32 : bits;
}

void SDLCALL mixIntoDevice(void*, Uint8* stream, int len) {
    std::memset(stream, 0, static_cast<size_t>(len));
    audio_core_mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

// The back end the lost display and the exit belong to.
SdlBackend* gOwner = nullptr;

// Whatever ends the process (a library's own exit() among them) stops the
// sound and the audio thread before the static destructors free what it
// reads.
void stopAudioAtExit() {
    audio_core_shutdown();
    if (gOwner != nullptr) gOwner->closeAudio();
}

} // namespace

int64_t SdlBackend::nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

void SdlBackend::waitUntilMs(int64_t ms) {
    for (;;) {
        pumpEvents();
        advanceSilentAudio();
        const int64_t left = ms - nowMs();
        if (left <= 0) return;
        if (videoReady_) {
            SDL_Event ev;
            if (SDL_WaitEventTimeout(&ev, static_cast<int>(std::min<int64_t>(left, 1000))))
                handleEvent(ev);
        } else {
            timespec ts{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000};
            nanosleep(&ts, nullptr);
        }
    }
}

void SdlBackend::debugLogLine(const Text& text) {
    if (!debugLogTried_) {
        debugLogTried_ = true;
        const char* path = std::getenv("FRIMBEL_DEBUG_LOG");
        if (path != nullptr && *path != '\0') debugLog_ = std::fopen(path, "a");
    }
    if (debugLog_ == nullptr) return;
    const std::string line = toUtf8(text);
    std::fwrite(line.data(), 1, line.size(), debugLog_);
    std::fputc('\n', debugLog_);
    std::fflush(debugLog_);
}

namespace {
// With no X server or compositor to reach, SDL falls back to drivers that
// show nothing; unless the player asked for one by name, that is no display.
bool fellBackToNoDisplay(const char* driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') return false;
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0;
}
} // namespace

bool SdlBackend::ensureVideo() {
    if (videoReady_ || noDisplay_) return videoReady_;
    // No driver reaching a display (none asked for, or the one asked for
    // finds none) is no display, whatever SDL_VIDEODRIVER says.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        noDisplay_ = true;
        return false;
    }
    if (fellBackToNoDisplay(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        noDisplay_ = true;
        return false;
    }
    videoReady_ = true;
    watchDisplay();
    return true;
}

void SdlBackend::watchDisplay() {
    gOwner = this;
    prepareEndBound(kLostDisplayEndMs, kNoDisplayExitCode,
                    "display lost: the end did not finish within " +
                        std::to_string(kLostDisplayEndMs) + " ms: the game ends at once");
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) onX11ConnectionLost(displayLost);
}

void SdlBackend::displayLost() {
    // An end already under way that meets the lost connection again.
    static bool ending = false;
    if (ending) _exit(kNoDisplayExitCode);
    ending = true;
    // Whatever the end meets (a thread that does not stop, a sound output
    // or a disk that takes nothing more), the game is gone soon.
    beginEndBound();
    if (gOwner != nullptr) {
        gOwner->displayLost_ = true;
        gOwner->debugLogLine(u"display lost");
    }
    // Only the shots being written are finished.
    dropWaitingPngSaves();
    endProcessLeavingThreads(kNoDisplayExitCode);
}

int SdlBackend::exitStatusFor(int code) {
    return code == 0 && noDisplay_ && window_ == nullptr ? kNoDisplayExitCode : code;
}

std::vector<DisplayMode> SdlBackend::displayModes() {
    std::vector<DisplayMode> modes;
    if (!ensureVideo()) return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(0, i, &m) == 0)
            modes.push_back({m.w, m.h, modeDepth(m.format), m.refresh_rate});
    }
    return modes;
}

bool SdlBackend::canShow(int width, int height) {
    for (const DisplayMode& m : displayModes())
        if (m.width == width && m.height == height) return true;
    // The picture is scaled to the desktop in full screen.
    SDL_DisplayMode desktop{};
    return videoReady_ && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w >= width &&
           desktop.h >= height;
}

namespace {
// A full-screen window starts at the desktop's size: a desktop that ignores
// the full-screen request (an X server without a window manager) then still
// shows a window of the size the renderer draws to.
SDL_Rect fullScreenBounds(int width, int height) {
    SDL_Rect bounds{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    SDL_Rect desktop{};
    if (SDL_GetDisplayBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) bounds = desktop;
    return bounds;
}
} // namespace

bool SdlBackend::openWindow(int width, int height, bool fullscreen, Uint32 flags) {
    const std::string title = toUtf8(applicationTitle());
    const SDL_Rect at =
        fullscreen ? fullScreenBounds(width, height)
                   : SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    window_ = SDL_CreateWindow(title.c_str(), at.x, at.y, at.w, at.h,
                               flags | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    return window_ != nullptr;
}

bool SdlBackend::createWindowAndRenderer(int width, int height, bool fullscreen) {
    const RenderPathWish wish = renderPathWishFromEnvironment();
    if (const std::string unknown = describeUnknownDriver(wish); !unknown.empty())
        debugLogLine(fromUtf8(unknown));
    // A GL driver is loaded into the process by the probe, or for the
    // player's own driver: the try that a note guards (render_try.h).
    const bool glTry = wish.driverSet ? !wish.softwareDriver : hasGpuDeviceNode("/dev");
    RenderTryNote note(notesFolder_, SDL_GetCurrentVideoDriver());
    RenderProbeOutcome probe;
    _XDisplay* display = nullptr;
    std::optional<RenderTryWatchdog> watchdog;
    const int64_t tryBegan = nowMs();
    if (glTry && !wish.driverSet && note.leftByAnEarlierTry()) {
        probe.status = RenderProbeOutcome::Status::Unended;
        debugLogLine(u"render try: not made, the try of an earlier start on this machine and "
                     u"display did not end (its GL driver crashed or hung); "
                     u"SDL_RENDER_DRIVER=opengl tries again");
    } else {
        if (glTry) {
            debugLogLine(u"render try: begins");
            if (note.write())
                watchdog.emplace(kRenderTrySeconds,
                                 "render try: no end after " + std::to_string(kRenderTrySeconds) +
                                     " s: the game starts again, on the window surface");
        }
        probe = probeRenderPath(display);
    }
    const RenderPathChoice choice = chooseRenderPath(wish, probe);
    // A window for OpenGL is made for it at once, not made again by SDL.
    const Uint32 flags =
        choice == RenderPathChoice::Accelerated && probe.answer.renderer == "opengl"
            ? SDL_WINDOW_OPENGL
            : 0;
    // The software renderer writes the window's surface straight to X; with
    // framebuffer acceleration SDL would put a hidden OpenGL texture behind
    // it, copied every frame.
    const auto surfaceStraightToX = [&wish] {
        if (!wish.framebufferSet) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    };
    if (wish.softwareDriver) surfaceStraightToX();
    std::string glRenderer;
    std::string refused;
    {
        // A window made for OpenGL has SDL load the GL driver and make a
        // context already: one trap, on the connection the probe's window
        // was on, from its making through the renderer's, and the window's
        // end when no renderer came of it. (Without the probe the window is
        // made without OpenGL, and the renderer's own trap serves.)
        X11ErrorTrap trap(display);
        if (openWindow(width, height, fullscreen, flags) && choice != RenderPathChoice::Software)
            renderer_ = makeAcceleratedRenderer(window_, glRenderer, refused);
        if (renderer_ == nullptr && window_ != nullptr && flags != 0) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (const std::string caught = trap.finish(); !caught.empty()) refused = caught;
    }
    if (glTry && probe.status != RenderProbeOutcome::Status::Unended) {
        watchdog.reset();
        note.remove();
        debugLogLine(fromUtf8("render try: ends after " + std::to_string(nowMs() - tryBegan) +
                              " ms"));
    }
    if (window_ == nullptr && (flags == 0 || !openWindow(width, height, fullscreen))) return false;
    if (renderer_ == nullptr) {
        surfaceStraightToX();
        // By name, over the player's SDL_RENDER_DRIVER: for a name it has,
        // SDL would try that renderer again, whatever the flags ask.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    softwareRenderer_ = known && std::strcmp(info.name, "software") == 0;
    std::string line = std::string("render path: ") + renderPathOf(known ? info.name : nullptr);
    if (!glRenderer.empty()) line += " (" + glRenderer + ")";
    if (choice == RenderPathChoice::Software)
        line += describeRenderProbe(probe);
    else if (softwareRenderer_ && !refused.empty())
        line += describeRenderProbe({RenderProbeOutcome::Status::Answered, {"none", "", refused}});
    debugLogLine(fromUtf8(line));
    render_core_attach(renderer_, width, height);
    // Also over any handler the renderer's making installed.
    watchDisplay();
    return true;
}

void SdlBackend::updateLetterbox() {
    if (window_ == nullptr || renderer_ == nullptr) return;
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    if (SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_) != 0) outputW_ = outputH_ = 0;
    letterbox_ = fitLetterbox(outputW_, outputH_, width_, height_);
}

int SdlBackend::pointerX(int x) const {
    return pointerToPicture(x, windowW_, outputW_, letterbox_.x, letterbox_.w, width_);
}
int SdlBackend::pointerY(int y) const {
    return pointerToPicture(y, windowH_, outputH_, letterbox_.y, letterbox_.h, height_);
}

bool SdlBackend::openDisplay(int width, int height, bool fullscreen) {
    if (!ensureVideo()) return false;
    if (window_ == nullptr) {
        if (!createWindowAndRenderer(width, height, fullscreen)) return false;
        width_ = width;
        height_ = height;
    } else if (fullscreen != fullscreen_) {
        // The same window and renderer, so every texture stays valid. The
        // window takes the size of the mode first, as a desktop that ignores
        // the request leaves it at that size.
        if (fullscreen) {
            const SDL_Rect at = fullScreenBounds(width_, height_);
            SDL_SetWindowPosition(window_, at.x, at.y);
            SDL_SetWindowSize(window_, at.w, at.h);
        }
        if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            return false;
        if (!fullscreen) {
            SDL_SetWindowSize(window_, width_, height_);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    if (fullscreen != fullscreen_) render_core_redraw_whole();
    fullscreen_ = fullscreen;
    focusQuietUntilMs_ = nowMs() + kFocusQuietMs;
    return true;
}

// A window of the picture's own size shows it pixel for pixel.
bool SdlBackend::showsOneToOne() const {
    return outputW_ == width_ && outputH_ == height_ && letterbox_.x == 0 && letterbox_.y == 0 &&
           letterbox_.w == width_ && letterbox_.h == height_;
}

void SdlBackend::showBackBuffer() {
    if (scaled_.active()) {
        showScaled();
        return;
    }
    if (render_core_drawing_to_output()) {
        // The frame was drawn straight into the window's surface.
        render_core_begin_present();
        showChangedTiles();
        updateLetterbox();
        if (!showsOneToOne()) leaveOneToOne();
        return;
    }
    SDL_Texture* backBuffer = render_core_backbuffer();
    if (backBuffer == nullptr) return;
    render_core_begin_present();
    // The output's size is known only while it is the target.
    updateLetterbox();
    // Shown 1:1 there are no margins to clear, and nearest sampling is the
    // same picture as bilinear.
    const bool oneToOne = showsOneToOne();
    if (!oneToOne) {
        Uint8 r, g, b, a;
        SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_); // the letterbox margins
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    }
    // The target's alpha means nothing after Solid draws.
    SDL_SetTextureBlendMode(backBuffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(backBuffer, oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect box{letterbox_.x, letterbox_.y, letterbox_.w, letterbox_.h};
    SDL_RenderCopy(renderer_, backBuffer, nullptr, &box);
    SDL_RenderPresent(renderer_);
    render_core_end_present();
    if (!softwareRenderer_) return;
    // A software renderer shown 1:1 draws the next frames straight into the
    // window's surface, saving the back buffer's copy each frame; scaled, it
    // draws them into a surface of the picture's size, scaled as they change.
    if (oneToOne) {
        SDL_Window* window = window_;
        render_core_draw_to_output(true, [window] { return SDL_GetWindowSurface(window); });
    } else if (ScaledOutput::canShowIn(window_)) {
        scaled_.start(window_, width_, height_);
    }
}

void SdlBackend::showChangedTiles() {
    std::vector<SDL_Rect>& rects = changedTiles_;
    if (!render_core_redraw().takeChanged(rects)) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The window's surface holds the frame once the renderer is done.
    SDL_RenderFlush(renderer_);
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlBackend::leaveOneToOne() {
    if (softwareRenderer_ && ScaledOutput::canShowIn(window_) &&
        scaled_.start(window_, width_, height_))
        return;
    render_core_draw_to_output(false);
}

void SdlBackend::showScaled() {
    updateLetterbox();
    int w = 0, h = 0;
    if (scaled_.outputSize(window_, w, h)) {
        outputW_ = w;
        outputH_ = h;
        letterbox_ = fitLetterbox(w, h, width_, height_);
    }
    scaled_.present(window_, letterbox_);
    // Back in a window of the picture's size: drawn straight into it again
    // from the frame after the next.
    if (showsOneToOne()) scaled_.stop(renderer_, width_, height_);
}

void SdlBackend::presentFrame(int) {
    // Some drivers stall on presenting to an iconified window, and the game
    // keeps running while minimised: its frames are then not drawn at all.
    if (renderer_ != nullptr) {
        if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0) {
            showBackBuffer();
            noteFramePresented(nowMs());
        } else {
            render_core_frame_unshown();
        }
    }
    pumpEvents();
    advanceSilentAudio();
}

void SdlBackend::hideMousePointer() {
    if (ensureVideo()) SDL_ShowCursor(SDL_DISABLE);
}

void SdlBackend::showAlert(const Text& title, const Text& text) {
    const std::string caption = toUtf8(title);
    const std::string message = toUtf8(text);
    // Works before SDL_Init too; without a display it fails and the text goes
    // to standard error.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), message.c_str(),
                                 window_) != 0) {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
    }
}

NamedMutex SdlBackend::createNamedMutex(const Text& name) {
    return lockSingleInstance("", name);
}

Text SdlBackend::applicationDataFolder() {
    return xdgDataHomeFolder();
}

bool SdlBackend::setWindowIconFromFile(const Text& path) {
    if (window_ == nullptr) return false;
    ByteStream file = openFileForRead(path);
    if (!file) return false;
    const int64_t size = streamSize(file);
    if (size <= 0 || size > kMaxIconFileBytes) {
        closeByteStream(file);
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    bytes.resize(readBytes(file, bytes.data(), bytes.size()));
    closeByteStream(file);

    auto icon = decodeIcoIcon(bytes.data(), bytes.size());
    if (!icon) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon->rgba.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
    return true;
}

void SdlBackend::minimizeWindow() {
    if (window_ != nullptr) SDL_MinimizeWindow(window_);
}

int SdlBackend::windowHandle() {
    return window_ != nullptr ? static_cast<int>(SDL_GetWindowID(window_)) : 0;
}

int SdlBackend::desktopRefreshRate() {
    SDL_DisplayMode desktop{};
    if (!ensureVideo() || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return 0;
    return desktop.refresh_rate;
}

bool SdlBackend::openAudioDevice(int& sampleRate) {
    if (audioDevice_ != 0) {
        sampleRate = audioRate_;
        return true;
    }
    if (audioTried_) return false;
    audioTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = mixIntoDevice;
    SDL_AudioSpec have{};
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audioDevice_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audioRate_ = have.freq;
    sampleRate = audioRate_;
    gOwner = this;
    static const bool stopsAtExit = std::atexit(stopAudioAtExit) == 0;
    static_cast<void>(stopsAtExit);
    SDL_PauseAudioDevice(audioDevice_, 0);
    return true;
}

void SdlBackend::closeAudio() {
    if (audioDevice_ == 0) return;
    SDL_CloseAudioDevice(audioDevice_);
    audioDevice_ = 0;
}

void SdlBackend::lockAudio() {
    if (audioDevice_ != 0) SDL_LockAudioDevice(audioDevice_);
}

void SdlBackend::unlockAudio() {
    if (audioDevice_ != 0) SDL_UnlockAudioDevice(audioDevice_);
}

void SdlBackend::advanceSilentAudio() {
    if (audioDevice_ == 0) audio_core_advance_to(nowMs());
}

void SdlBackend::shutdown() {
    // With the display gone, the audio thread is not waited for: on a sound
    // output that stopped taking samples it never returns. Its mixer is
    // stopped, and that end destroys nothing it reads
    // (endProcessLeavingThreads).
    if (!displayLost_) closeAudio();
    // With the display gone, the window, the renderer and the video system
    // are left as they are: taking them down would talk to a server that is
    // no longer there.
    if (renderer_ != nullptr) {
        render_core_detach();
        scaled_.release();
        if (!displayLost_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        if (!displayLost_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!displayLost_) SDL_Quit();
    videoReady_ = false;
    if (debugLog_ != nullptr) {
        std::fclose(debugLog_);
        debugLog_ = nullptr;
    }
}
