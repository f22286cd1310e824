// The probe child as the game waits for it: real child processes (small
// shell scripts in place of the game's probe) that answer, crash, hang,
// chatter or write garbage; whatever they do, the game gets an outcome by
// the deadline and no child is left behind.
#include "platform/sdl/render_path_probe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Generous: nothing here waits for it unless the child hangs on purpose.
constexpr int64_t kLongDeadlineMs = 60000;

RenderProbeOutcome runChild(const std::string& script, int64_t deadlineMs = kLongDeadlineMs) {
    const char* const argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    RenderProbeChild child;
    EXPECT_TRUE(child.start(argv)) << script;
    return child.finish(renderProbeClockMs() + deadlineMs);
}

// No child of this process is left, running or as a zombie.
bool noChildLeft() {
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

TEST(RenderPathProbe, EveryChildEndsInAnOutcomeAndLeavesNothingBehind) {
    using Status = RenderProbeOutcome::Status;
    struct Case {
        const char* script;
        Status status;
        const char* renderer;
        const char* gl;
    };
    const Case cases[] = {
        {"printf 'opengl\\tllvmpipe (LLVM 15.0.6, 256 bits)\\n' >&3", Status::Answered, "opengl",
         "llvmpipe (LLVM 15.0.6, 256 bits)"},
        // Chatter on standard output and error goes nowhere.
        {"echo 'libGL error: no driver'; echo warning >&2; printf 'opengl\\tIntel\\n' >&3",
         Status::Answered, "opengl", "Intel"},
        // The answer counts at its line feed: the child is not waited for.
        {"printf 'opengles2\\tMali\\n' >&3; exec sleep 600", Status::Answered, "opengles2", "Mali"},
        {"exit 0", Status::NoAnswer, "", ""},
        {"kill -SEGV $$", Status::NoAnswer, "", ""},
        {"printf 'opengl\\tcut off' >&3", Status::Invalid, "", ""},
        {"printf 'garbage\\n' >&3", Status::Invalid, "", ""},
        {"exec yes >&3", Status::Invalid, "", ""},
        {"head -c 1000 /dev/zero | tr '\\0' x >&3; exec sleep 600", Status::Invalid, "", ""},
    };
    for (const Case& c : cases) {
        const RenderProbeOutcome outcome = runChild(c.script);
        EXPECT_EQ(outcome.status, c.status) << c.script;
        EXPECT_EQ(outcome.answer.renderer, c.renderer) << c.script;
        EXPECT_EQ(outcome.answer.glRenderer, c.gl) << c.script;
        EXPECT_TRUE(noChildLeft()) << c.script;
    }
}

TEST(RenderPathProbe, AHungChildIsKilledAtTheDeadline) {
    // One that hangs before its answer, one between its words; the second
    // also ignores the polite signals.
    for (const char* script :
         {"exec sleep 600", "trap '' TERM INT HUP; printf 'opengl\\t' >&3; sleep 600"}) {
        const RenderProbeOutcome outcome = runChild(script, 300);
        EXPECT_EQ(outcome.status, RenderProbeOutcome::Status::TimedOut) << script;
        EXPECT_EQ(outcome.answer.renderer, "") << script;
        EXPECT_TRUE(noChildLeft()) << script;
    }
}

TEST(RenderPathProbe, OnlyAnAbsolutePathIsStartedAndNeverTwice) {
    RenderProbeChild child;
    const char* const relative[] = {"sh", "-c", "exit 0", nullptr};
    EXPECT_FALSE(child.start(relative));
    EXPECT_FALSE(child.started());
    const char* const missing[] = {"/no/such/probe", nullptr};
    EXPECT_FALSE(child.start(missing));
    EXPECT_EQ(child.finish(renderProbeClockMs() + kLongDeadlineMs).status,
              RenderProbeOutcome::Status::NotRun);

    const char* const answering[] = {"/bin/sh", "-c", "printf 'none\\t\\n' >&3", nullptr};
    ASSERT_TRUE(child.start(answering));
    EXPECT_FALSE(child.start(answering));
    EXPECT_EQ(child.finish(renderProbeClockMs() + kLongDeadlineMs).status,
              RenderProbeOutcome::Status::Answered);
    EXPECT_TRUE(noChildLeft());
}

TEST(RenderPathProbe, AGameStartedWithItsStandardStreamsClosedStillHearsTheAnswer) {
    // The pipe's two ends then take descriptors 0 and 1, which the child's
    // own standard streams replace.
    int saved[3];
    for (int fd = 0; fd < 3; ++fd)
        saved[fd] = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    for (int fd = 0; fd < 3; ++fd)
        close(fd);
    const RenderProbeOutcome outcome = runChild("printf 'opengl\\tIntel\\n' >&3");
    for (int fd = 0; fd < 3; ++fd) {
        dup2(saved[fd], fd);
        close(saved[fd]);
    }
    EXPECT_EQ(outcome.status, RenderProbeOutcome::Status::Answered);
    EXPECT_EQ(outcome.answer.glRenderer, "Intel");
    EXPECT_TRUE(noChildLeft());
}

TEST(RenderPathProbe, AChildNotCollectedIsEndedWithItsHolder) {
    {
        RenderProbeChild child;
        const char* const argv[] = {"/bin/sh", "-c", "exec sleep 600", nullptr};
        ASSERT_TRUE(child.start(argv));
    }
    EXPECT_TRUE(noChildLeft());
}

TEST(RenderPathProbe, TheProbeIsCalledOnlyByItsOneArgument) {
    char game[] = "/proc/self/exe";
    char probe[] = "--render-path-probe";
    char other[] = "-v";
    char* alone[] = {game, probe, nullptr};
    char* withMore[] = {game, probe, other, nullptr};
    char* afterOther[] = {game, other, probe, nullptr};
    char* none[] = {game, nullptr};
    EXPECT_TRUE(isRenderPathProbe(2, alone));
    EXPECT_FALSE(isRenderPathProbe(3, withMore));
    EXPECT_FALSE(isRenderPathProbe(3, afterOther));
    EXPECT_FALSE(isRenderPathProbe(1, none));
}

} // namespace
