// The child process that finds out which renderer a window would get here,
// so that the game's own process never loads a GL driver it does not draw
// with (a rasteriser on the CPU stays resident for the whole session, tens
// of megabytes). Where the machine has a GPU device at all, the game binary
// starts itself again, by the fixed path /proc/self/exe and a fixed
// argument, at the very start of main(); the child makes a hidden window
// with an accelerated renderer and writes what it got through a pipe
// (render_path.h gives the answer's form) while the game loads. The answer
// is waited for only when the window is made, and at most until
// kRenderProbeDeadlineMs after the start: a hung or crashed driver ends in
// the software renderer, which works everywhere.
#pragma once

#include "platform/sdl/render_path.h"

#include <cstdint>
#include <sys/types.h>

// The probe's only argument; main() checks for it before anything else.
constexpr const char* kRenderProbeArgument = "--render-path-probe";
// The descriptor the probe writes its answer to (its standard output and
// error go to /dev/null, so a driver's chatter cannot mix with it).
constexpr int kRenderProbeAnswerFd = 3;
// How long after its start the game waits for the probe's answer.
constexpr int kRenderProbeDeadlineMs = 3000;
// The probe ends itself after this long whatever its driver does.
constexpr unsigned kRenderProbeSelfLimitSeconds = 10;

// Whether this process was started as the probe: exactly one argument,
// kRenderProbeArgument.
bool isRenderPathProbe(int argc, char** argv);
// The probe's work in the child; writes its answer to kRenderProbeAnswerFd
// (only when that is a pipe) and returns the exit status.
int runRenderPathProbe();

// A probe child with the pipe its answer comes through.
class RenderProbeChild {
  public:
    RenderProbeChild() = default;
    RenderProbeChild(const RenderProbeChild&) = delete;
    RenderProbeChild& operator=(const RenderProbeChild&) = delete;
    // Ends a child still running.
    ~RenderProbeChild();

    // Starts argv[0] (an absolute path, never looked up in PATH) with
    // argv, the process's environment, standard input, output and error on
    // /dev/null and the pipe's writing end as kRenderProbeAnswerFd.
    bool start(const char* const* argv);
    bool started() const { return pid_ > 0; }
    // Reads the answer until its line feed, the child's end or the
    // deadline (CLOCK_MONOTONIC milliseconds), whichever comes first; then
    // the child is killed, reaped when it has gone, and the pipe closed.
    RenderProbeOutcome finish(int64_t deadlineMs);

  private:
    void endChild();

    pid_t pid_ = -1;
    int fd_ = -1;
};

// CLOCK_MONOTONIC in milliseconds.
int64_t renderProbeClockMs();

// The game's probe, started unless the player's SDL_RENDER_DRIVER chose
// the renderer already or there is no GPU device (hasGpuDeviceNode).
void startRenderPathProbe();
// Its outcome, waited for until kRenderProbeDeadlineMs after its start;
// NotRun when it was not started. The first call ends the child; later
// calls give the same outcome.
RenderProbeOutcome renderPathProbeOutcome();
