// The accelerated renderer's try (render_path_probe.h) loads the machine's
// GL driver into the game's own process: a driver that crashes there takes
// the game with it, and one that hangs holds it. What the game keeps of a
// try is a note in a folder of its own, written before the try and removed
// once it is over: a note found at a later start is a try that never ended,
// and that start takes the window surface without trying again. Only the
// player's SDL_RENDER_DRIVER tries again; a try that ends removes the note.
#pragma once

#include "platform/text.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// The note's file name for a machine and the display the game shows on: a
// try on another machine that shares the folder (a home on the network),
// or on another display of this one, has a note of its own.
std::string renderTryNoteName(const std::string& machine, const std::string& videoDriver,
                              const std::string& display);

// This machine as the system names it: /etc/machine-id, else D-Bus's
// machine id, else the host name.
std::string thisMachineId();

class RenderTryNote {
  public:
    // The note for this machine and `videoDriver`'s display, in `folder` (a
    // game path ending in a separator); none when the folder is empty.
    RenderTryNote(const Text& folder, const char* videoDriver);

    // An earlier start's try left its note: it never ended.
    bool leftByAnEarlierTry() const;
    // Before a try: the note is on the disk (synced); false when it could
    // not be written (or there is no folder).
    bool write();
    // After the try, however it went.
    void remove();

  private:
    Text path_;
    std::string text_;
};

// The program's arguments, as main got them, for the watchdog's new start.
void keepProgramArguments(char** argv);

// Bounds a try that may hang: unless stop() comes within `seconds`, the
// debug log (FRIMBEL_DEBUG_LOG) gets `line` and the process starts anew as
// the program it is, with its arguments (the note then left makes that
// start take the window surface); when it cannot, it ends with status 1.
// All it needs is made beforehand: at the end it only writes and execs, so
// no lock a hung driver holds (the heap's, the loader's) can stop it.
class RenderTryWatchdog {
  public:
    RenderTryWatchdog(int seconds, const std::string& line);
    ~RenderTryWatchdog();
    RenderTryWatchdog(const RenderTryWatchdog&) = delete;
    RenderTryWatchdog& operator=(const RenderTryWatchdog&) = delete;

  private:
    [[noreturn]] void startAnew();

    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    int logFd_ = -1;
    std::string line_;
    std::thread thread_;
};
