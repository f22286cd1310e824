/*
 * Implements the bounded end. prepareEndBound heap-allocates a Bound, opens a close-on-exec pipe
 * and starts a detached thread that blocks reading from it; once that thread exists, the Bound is
 * never freed. beginEndBound writes one byte into the pipe. The thread then sleeps the given
 * milliseconds, appends the line to the debug log if one was named, and calls _exit with the
 * status. gBound is set only after the thread is made, so a begin without a successful prepare
 * does nothing.
 */
#include "platform/sdl/end_bound.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

struct Bound {
    int milliseconds = 0;
    int status = 0;
    std::string line;
    std::string log; // the debug log's path, or empty
    int begin[2] = {-1, -1};
};

Bound* gBound = nullptr;

void* waitForTheEnd(void* made) {
    const Bound& bound = *static_cast<const Bound*>(made);
    char byte = 0;
    // Only EINTR retries the read; a byte, end of file or any other error all start the countdown.
    while (read(bound.begin[0], &byte, 1) < 0 && errno == EINTR) {
    }
    // Example: 2500 ms gives 2 s and 500000000 ns; nanosleep writes the remaining time back into
    // left, so an interrupted sleep resumes where it stopped instead of starting over.
    timespec left{bound.milliseconds / 1000, (bound.milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    if (!bound.log.empty()) {
        const int fd = open(bound.log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const ssize_t written = write(fd, bound.line.data(), bound.line.size());
            static_cast<void>(written);
            close(fd);
        }
    }
    _exit(bound.status);
}

} // namespace

bool prepareEndBound(int milliseconds, int status, const std::string& line) {
    if (gBound != nullptr) return true;
    auto* bound = new Bound{milliseconds, status, line + "\n", "", {-1, -1}};
    if (const char* log = std::getenv("FRIMBEL_DEBUG_LOG"); log != nullptr) bound->log = log;
    if (pipe2(bound->begin, O_CLOEXEC) != 0) {
        delete bound;
        return false;
    }
    // The thread takes none of the process's signals.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const bool made = pthread_create(&thread, &attributes, waitForTheEnd, bound) == 0;
    pthread_attr_destroy(&attributes);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!made) {
        close(bound->begin[0]);
        close(bound->begin[1]);
        delete bound;
        return false;
    }
    gBound = bound;
    return true;
}

void beginEndBound() {
    if (gBound == nullptr) return;
    const char byte = 1;
    const ssize_t written = write(gBound->begin[1], &byte, 1);
    static_cast<void>(written);
}
