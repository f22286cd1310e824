// The seam between the shared platform core and its two back ends (sdl and
// headless). Only platform code includes this header.
#pragma once

#include "platform/display.h"
#include "platform/system.h"
#include "platform/text.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;

class Backend {
  public:
    virtual ~Backend() = default;

    // Clock: monotonic milliseconds (virtual in the headless back end).
    virtual int64_t nowMs() = 0;
    // Handles window events until the clock reaches `ms` (returns at once
    // when it has already passed; the headless clock jumps there).
    virtual void waitUntilMs(int64_t ms) = 0;

    // Display.
    virtual std::vector<DisplayMode> displayModes() = 0;
    // True when the desktop (or the offered modes) can show width x height.
    virtual bool canShow(int width, int height) = 0;
    // Opens or switches the display; the back end then attaches its renderer
    // to the render core (render_core_attach). True on success.
    virtual bool openDisplay(int width, int height, bool fullscreen) = 0;
    virtual bool displayIsOpen() = 0;
    virtual bool isFullScreen() = 0;
    // Shows the render core's back buffer and handles the window's events.
    virtual void presentFrame(int sync) = 0;
    virtual void hideMousePointer() = 0;

    // Message box; returns once dismissed.
    virtual void showAlert(const Text& title, const Text& text) = 0;

    // System services.
    virtual NamedMutex createNamedMutex(const Text& name) = 0;
    virtual Text applicationDataFolder() = 0;
    virtual bool setWindowIconFromFile(const Text& path) = 0;
    virtual void minimizeWindow() = 0;
    virtual int windowHandle() = 0;
    virtual int desktopRefreshRate() = 0;
    // The folder the display keeps what it learns of this machine's
    // drivers in (the save folder); given before the display first opens.
    virtual void keepDisplayNotesIn(const Text&) {}

    // Logs.
    virtual void debugLogLine(const Text& text) = 0;
    // One audio call that starts, cues, pauses, resumes, stops or changes a
    // channel (the headless back end writes audio.log).
    virtual void audioEvent(const char* op, int channel, const Text& clip, float volume,
                            float pan) = 0;

    // Audio sink: true when a real output device was opened. The back end
    // then pulls samples with audio_core_mix (see audio core).
    virtual bool openAudioDevice(int& sampleRate) = 0;
    virtual void lockAudio() = 0;
    virtual void unlockAudio() = 0;

    // Called by endProgram before the process exits.
    virtual void shutdown() = 0;
    // The exit status of an end the game asks for with `code`: an end for
    // want of a display is a failure, whatever the game passes.
    virtual int exitStatusFor(int code) { return code; }
};

// The active back end; set by the back end's main before gameMain runs.
extern Backend* gBackend;
// The program's arguments as commandLineArgs gives them.
extern std::vector<Text> gCommandLine;
// Keeps the frame's large buffers (the GL driver's among them) in the heap
// instead of mapping and unmapping them every frame, while no more than a
// few megabytes freed at the heap's top stay in the process between the
// trims at screen changes; every thread allocates from that one heap.
// Called first thing by each back end's main.
void keepFrameBuffersInHeap();
// Stops the audio, shuts the back end down (the window closes), waits for
// the screenshots still being written, flushes every stream and exits with
// `code` (endProgram passes 0).
[[noreturn]] void endProcessWithCode(int code);
// The same end for a back end that may have left a thread it cannot stop
// (the audio thread of a sound output that takes no more samples): the
// process then exits without running the exit handlers and static
// destructors, so nothing such a thread uses is freed under it.
[[noreturn]] void endProcessLeavingThreads(int code);
