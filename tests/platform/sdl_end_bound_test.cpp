// The bound on an end: a process whose end is held up for good (its main
// thread joining a thread that never returns, that thread holding the lock
// the main thread then also asks for) is gone with the bound's status, and
// the debug log gets the bound's line. The case runs in a child process.
#include "platform/sdl/end_bound.h"

#include "tests/platform/base_temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kBoundStatus = 7;
const char* const kLine = "the end took too long";

// How the child ended: its exit status, or -1 when it did not end within a
// minute (a hang, not a matter of speed: the bound is 200 ms).
int endOfChild(pid_t child) {
    for (int tenths = 0; tenths < 600; ++tenths) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(100000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

TEST(EndBound, AnEndHeldUpForGoodIsCutShortWithTheBoundsStatusAndLine) {
    TempFolder folder;
    const std::string log = folder.native("debug.log");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("FRIMBEL_DEBUG_LOG", log.c_str(), 1);
        if (!prepareEndBound(200, kBoundStatus, kLine)) _exit(2);
        static std::mutex held;
        std::thread stuck([] {
            held.lock();
            pause();
        });
        while (held.try_lock()) held.unlock();
        // From inside the end: the lock the stuck thread holds, then the
        // join that never returns.
        beginEndBound();
        held.lock();
        stuck.join();
        _exit(0);
    }
    EXPECT_EQ(endOfChild(child), kBoundStatus);
    EXPECT_EQ(folder.readFile("debug.log"), std::string(kLine) + "\n");
}

} // namespace
