// Tick timers and the runtime clock on the headless back end's virtual clock.
#include "platform/runtime.h"
#include "platform/timer.h"
#include "tests/platform/backend_fixture.h"

namespace {

using TimerTest = HeadlessFixture;

TEST_F(TimerTest, TickCountIsWholePeriodsSinceCreation) {
    struct Case {
        int hz;
        int64_t elapsed;
        int ticks;
    };
    // 1000 div 3 = 333 ms: a fractional period would give 2 ticks at 999 ms.
    const Case cases[] = {{40, 0, 0},     {40, 24, 0}, {40, 25, 1},  {40, 49, 1},
                          {40, 1000, 40}, {1, 999, 0}, {1, 1000, 1}, {3, 998, 2},
                          {3, 999, 3},    {0, 7, 7},   {2000, 5, 5}};
    for (const Case& c : cases) {
        HeadlessBackend& b = install();
        TickTimer t = createTickTimer(c.hz);
        b.waitUntilMs(kStart + c.elapsed);
        EXPECT_EQ(timerTickCount(t), c.ticks) << c.hz << " Hz after " << c.elapsed << " ms";
    }
}

TEST_F(TimerTest, WaitJumpsToTheNextTickWithoutCatchingUp) {
    HeadlessBackend& b = install();
    b.waitUntilMs(kStart + 10);
    TickTimer t = createTickTimer(40); // ticks at +35, +60, +85, ...
    waitTimerTick(t);
    EXPECT_EQ(b.nowMs(), kStart + 35);
    // A slow frame runs past ticks 2 to 4; the wait returns at once...
    b.waitUntilMs(kStart + 120);
    waitTimerTick(t);
    EXPECT_EQ(b.nowMs(), kStart + 120);
    // ...and the next one waits for the next tick instead of making up the
    // missed ones.
    waitTimerTick(t);
    EXPECT_EQ(b.nowMs(), kStart + 135);
    waitTimerTick(t);
    EXPECT_EQ(b.nowMs(), kStart + 160);
    EXPECT_EQ(timerTickCount(t), 6);
}

TEST_F(TimerTest, FirstWaitCountsFromTickZero) {
    HeadlessBackend& b = install();
    TickTimer late = createTickTimer(40);
    TickTimer fresh = createTickTimer(40);
    waitTimerTick(fresh);
    EXPECT_EQ(b.nowMs(), kStart + 25);
    b.waitUntilMs(kStart + 60);
    // Two ticks passed before its first wait: returns at once.
    waitTimerTick(late);
    EXPECT_EQ(b.nowMs(), kStart + 60);
}

TEST_F(TimerTest, NullTimerNeitherCountsNorWaits) {
    HeadlessBackend& b = install();
    waitTimerTick(nullptr);
    EXPECT_EQ(timerTickCount(nullptr), 0);
    EXPECT_EQ(b.nowMs(), kStart);
}

// The main loop's pacing: present, then wait on the 40 Hz frame timer.
int64_t msForFrames(HeadlessBackend& b, int frames) {
    TickTimer t = createTickTimer(40);
    int64_t start = b.nowMs();
    for (int i = 0; i < frames; ++i) {
        b.presentFrame(1);
        waitTimerTick(t);
    }
    return b.nowMs() - start;
}

TEST_F(TimerTest, LoopRunsAtFortyFramesPerVirtualSecond) {
    HeadlessBackend& b = install();
    EXPECT_EQ(msForFrames(b, 40), 1000);
    EXPECT_EQ(b.framesPresented(), 40);
}

TEST_F(TimerTest, FrameCostSlowsTheLoopOnlyAboveThePeriod) {
    // Cost from frame 1 on: 10 ms fits in a tick, 40 ms makes 25 fps.
    EXPECT_EQ(msForFrames(install("at 1: cost 10"), 40), 1000);
    EXPECT_EQ(msForFrames(install("at 1: cost 40"), 25), 1000);
    // Set from frame 3 on: frames 1 and 2 still take 25 ms each.
    EXPECT_EQ(msForFrames(install("at 3: cost 100"), 4), 250);
}

TEST_F(TimerTest, MillisecondsNowKeepsTheLow32Bits) {
    HeadlessBackend& b = install();
    EXPECT_EQ(millisecondsNow(), static_cast<int32_t>(kStart));
    b.waitUntilMs((int64_t{1} << 32) + 5);
    EXPECT_EQ(millisecondsNow(), 5);
    b.waitUntilMs((int64_t{1} << 32) + (int64_t{1} << 31));
    EXPECT_EQ(millisecondsNow(), INT32_MIN);
}

} // namespace
