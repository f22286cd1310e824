// The back end of the real game: an SDL2 window and renderer, the SDL audio
// device, the monotonic clock and the POSIX system services.
#pragma once

#include "platform/core/backend.h"
#include "platform/sdl/scaled_output.h"
#include "platform/sdl/sdl_input_map.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

class SdlBackend : public Backend {
  public:
    int64_t nowMs() override;
    void waitUntilMs(int64_t ms) override;

    std::vector<DisplayMode> displayModes() override;
    bool canShow(int width, int height) override;
    bool openDisplay(int width, int height, bool fullscreen) override;
    bool displayIsOpen() override { return window_ != nullptr; }
    bool isFullScreen() override { return fullscreen_; }
    void presentFrame(int sync) override;
    void hideMousePointer() override;

    void showAlert(const Text& title, const Text& text) override;

    NamedMutex createNamedMutex(const Text& name) override;
    Text applicationDataFolder() override;
    bool setWindowIconFromFile(const Text& path) override;
    void minimizeWindow() override;
    int windowHandle() override;
    int desktopRefreshRate() override;
    void keepDisplayNotesIn(const Text& folder) override { notesFolder_ = folder; }

    // Debug-log lines go to the file named by FRIMBEL_DEBUG_LOG (appended,
    // one line each); without it they are dropped.
    void debugLogLine(const Text& text) override;
    void audioEvent(const char*, int, const Text&, float, float) override {}

    bool openAudioDevice(int& sampleRate) override;
    void lockAudio() override;
    void unlockAudio() override;
    // Closes the audio device, which ends its thread (again: nothing).
    void closeAudio();

    void shutdown() override;
    int exitStatusFor(int code) override;

    // The exit status of a program that ends because no display could be
    // reached (the player sees only the alert's text on standard error), or
    // because the display went away while it ran.
    static constexpr int kNoDisplayExitCode = 1;

  private:
    bool ensureVideo();
    // Makes a lost connection to the display end the game as its own quit
    // does, with kNoDisplayExitCode (x11_connection.h).
    void watchDisplay();
    [[noreturn]] static void displayLost();
    bool openWindow(int width, int height, bool fullscreen, Uint32 flags = 0);
    // The window and the cheapest renderer for it (render_path.h); the
    // debug log gets the path taken.
    bool createWindowAndRenderer(int width, int height, bool fullscreen);

    void showBackBuffer();
    // A frame drawn straight into the window's surface: only the tiles
    // drawn again are handed to the window.
    void showChangedTiles();
    // The window no longer shows the picture 1:1 (full screen, resized).
    void leaveOneToOne();
    // A frame drawn into the scaled output's surface (scaled_output.h).
    void showScaled();
    // Takes every waiting event (sdl_events.cpp).
    void pumpEvents();
    void handleEvent(const SDL_Event& ev);
    void handleWindowEvent(const SDL_WindowEvent& ev);
    void handleKey(const SDL_KeyboardEvent& ev);
    void handleTextInput(const char* utf8);
    // Posts a focus loss held back after openDisplay once the quiet time is
    // over and the focus has not come back.
    void flushHeldFocusLoss();
    // The null sink advances the mixer while no device is open.
    void advanceSilentAudio();
    // Takes the window's and the renderer's output size as they are now and
    // places the picture in the output; on every present, so a change of
    // size shows from the next frame on, in the picture and for the pointer.
    void updateLetterbox();
    bool showsOneToOne() const;
    // A pointer position in window units as a picture pixel.
    int pointerX(int x) const;
    int pointerY(int y) const;

    // Where the display's notes are kept (keepDisplayNotesIn).
    Text notesFolder_;

    bool videoReady_ = false;
    // The video system could not be started, or came up on a driver that
    // shows nothing unasked (see ensureVideo): there is no display to open.
    bool noDisplay_ = false;
    // The connection to the display is gone: nothing may talk to it again.
    bool displayLost_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The renderer draws in software into the window's surface.
    bool softwareRenderer_ = false;
    ScaledOutput scaled_;
    std::vector<SDL_Rect> changedTiles_;
    int width_ = 0;
    int height_ = 0;
    bool fullscreen_ = false;
    // The window in window units, its output in pixels, and where the picture
    // lies in that output.
    int windowW_ = 0, windowH_ = 0;
    int outputW_ = 0, outputH_ = 0;
    Letterbox letterbox_{};
    // Focus losses before this time are held back (window managers send
    // focus pairs around mapping and full-screen switches).
    int64_t focusQuietUntilMs_ = 0;
    bool focusLossHeld_ = false;

    bool debugLogTried_ = false;
    std::FILE* debugLog_ = nullptr;

    bool audioTried_ = false;
    SDL_AudioDeviceID audioDevice_ = 0;
    int audioRate_ = 0;
};
