#include "platform/sdl/render_path_probe.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// How long a killed child is given to be reaped before it is left to the
// system (one stuck inside a driver may not end at once).
constexpr int kReapWaitMs = 1000;

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int64_t renderProbeClockMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

bool isRenderPathProbe(int argc, char** argv) {
    return argc == 2 && std::strcmp(argv[1], kRenderProbeArgument) == 0;
}

int runRenderPathProbe() {
    struct stat answerTo {};
    if (fstat(kRenderProbeAnswerFd, &answerTo) != 0 || !S_ISFIFO(answerTo.st_mode)) return 2;
    // Gone with the game, and gone by itself should its driver hang.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    alarm(kRenderProbeSelfLimitSeconds);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const char* renderer = nullptr;
    const char* gl = nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        // Hidden: nothing shows, and the game's window keeps the focus.
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        SDL_Renderer* made =
            window != nullptr ? SDL_CreateRenderer(window, -1, kAcceleratedRendererFlags) : nullptr;
        SDL_RendererInfo info{};
        if (made != nullptr && SDL_GetRendererInfo(made, &info) == 0) {
            renderer = info.name;
            gl = glRendererOf(made);
        }
    }
    const bool written = writeAll(kRenderProbeAnswerFd, renderProbeAnswerLine(renderer, gl));
    // No tear-down: the driver's own could take longer than the probe.
    _exit(written ? 0 : 1);
}

RenderProbeChild::~RenderProbeChild() {
    endChild();
}

bool RenderProbeChild::start(const char* const* argv) {
    if (pid_ > 0 || argv == nullptr || argv[0] == nullptr || argv[0][0] != '/') return false;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The answer's descriptor first: the writing end may itself be 0, 1 or 2
    // in a process started with those closed.
    posix_spawn_file_actions_adddup2(&actions, ends[1], kRenderProbeAnswerFd);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    // The child starts with no signal blocked and SIGPIPE at its default, so
    // a game that is gone ends it at its write.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGALRM);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, argv[0], &actions, &attributes, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[1]);
    if (failed != 0) {
        close(ends[0]);
        return false;
    }
    pid_ = pid;
    fd_ = ends[0];
    return true;
}

RenderProbeOutcome RenderProbeChild::finish(int64_t deadlineMs) {
    using Status = RenderProbeOutcome::Status;
    RenderProbeOutcome outcome;
    if (pid_ <= 0) return outcome;
    char bytes[kRenderProbeAnswerMax];
    size_t got = 0;
    outcome.status = Status::TimedOut;
    for (;;) {
        const int64_t left = deadlineMs - renderProbeClockMs();
        if (left <= 0) break;
        pollfd wait{fd_, POLLIN, 0};
        const int ready = poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = read(fd_, bytes + got, sizeof bytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            outcome.status = got == 0 ? Status::NoAnswer : Status::Invalid;
            break;
        }
        got += static_cast<size_t>(n);
        if (std::memchr(bytes, '\n', got) != nullptr) {
            outcome.status = parseRenderProbeAnswer(bytes, got, outcome.answer) ? Status::Answered
                                                                                : Status::Invalid;
            break;
        }
        if (got == sizeof bytes) {
            outcome.status = Status::Invalid;
            break;
        }
    }
    if (outcome.status != Status::Answered) outcome.answer = {};
    endChild();
    return outcome;
}

void RenderProbeChild::endChild() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // Never a blocking wait: a child stuck in its driver must not hold up
    // the game. One that has not gone by then stays a zombie until the end.
    for (int waited = 0; waited <= kReapWaitMs; ++waited) {
        const pid_t reaped = waitpid(pid_, nullptr, WNOHANG);
        if (reaped == pid_ || (reaped < 0 && errno != EINTR)) break;
        const timespec oneMs{0, 1000000};
        nanosleep(&oneMs, nullptr);
    }
    pid_ = -1;
}

namespace {
RenderProbeChild gProbe;
int64_t gProbeStartMs = 0;
bool gProbeDone = false;
RenderProbeOutcome gProbeOutcome;
} // namespace

void startRenderPathProbe() {
    if (gProbe.started() || gProbeDone || renderPathWishFromEnvironment().driverSet) return;
    if (!hasGpuDeviceNode("/dev")) {
        gProbeOutcome.status = RenderProbeOutcome::Status::NoGpuDevice;
        gProbeDone = true;
        return;
    }
    static const char* const argv[] = {"/proc/self/exe", kRenderProbeArgument, nullptr};
    gProbeStartMs = renderProbeClockMs();
    gProbe.start(argv);
}

RenderProbeOutcome renderPathProbeOutcome() {
    if (!gProbeDone) {
        gProbeOutcome = gProbe.finish(gProbeStartMs + kRenderProbeDeadlineMs);
        gProbeDone = true;
    }
    return gProbeOutcome;
}
