// frimbel-bench: frimbel-headless (same options, same game) that also writes
// frames.log in the out folder, one line a frame:
//   FRAME<TAB>CPU_US<TAB>WALL_US<TAB>EFFECTS<TAB>MAIN_CPU_US
// the process's CPU time and the wall time the frame took, the effects alive
// in the pool at its end and the CPU time of the main thread alone; and, when the run ends, a last
// line
//   end<TAB>PEAK_RSS_KB<TAB>FIRST_FRAME_US
// with the peak resident memory and the time from the start of the process
// to the end of its first frame.
//
// `frimbel-bench --baseline N` instead copies a 1024x768 picture of 4 bytes
// a pixel N times with memcpy, hot (the same two buffers, in the cache as
// far as they fit), and prints the median CPU time of one copy in
// microseconds: the frame copy the benchmark divides by.
#include "match3/effects.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_main.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

int64_t clockUs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return int64_t{ts.tv_sec} * 1000000 + ts.tv_nsec / 1000;
}

int liveEffects() {
    int n = 0;
    for (int slot = 1; slot < kPartTable; ++slot)
        if (gPartType[slot] != 0) ++n;
    return n;
}

std::FILE* gFrames = nullptr;
int64_t gStartWallUs = 0;
int64_t gFirstFrameUs = -1;
int64_t gLastCpuUs = 0;
int64_t gLastWallUs = 0;
int64_t gLastMainUs = 0;

void writeEnd() {
    if (!gFrames) return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(gFrames, "end\t%ld\t%lld\n", usage.ru_maxrss,
                 static_cast<long long>(gFirstFrameUs));
    std::fclose(gFrames);
    gFrames = nullptr;
}

void observeFrame(int64_t frame) {
    const int64_t cpu = clockUs(CLOCK_PROCESS_CPUTIME_ID);
    const int64_t wall = clockUs(CLOCK_MONOTONIC);
    const int64_t main = clockUs(CLOCK_THREAD_CPUTIME_ID);
    if (gFirstFrameUs < 0) gFirstFrameUs = wall - gStartWallUs;
    std::fprintf(gFrames, "%lld\t%lld\t%lld\t%d\t%lld\n", static_cast<long long>(frame),
                 static_cast<long long>(cpu - gLastCpuUs),
                 static_cast<long long>(wall - gLastWallUs), liveEffects(),
                 static_cast<long long>(main - gLastMainUs));
    // The log's own writing is not the next frame's cost.
    gLastCpuUs = clockUs(CLOCK_PROCESS_CPUTIME_ID);
    gLastWallUs = clockUs(CLOCK_MONOTONIC);
    gLastMainUs = clockUs(CLOCK_THREAD_CPUTIME_ID);
}

int runBaseline(int copies) {
    constexpr size_t kBytes = size_t{1024} * 768 * 4;
    std::vector<uint8_t> from(kBytes), to(kBytes);
    for (size_t i = 0; i < kBytes; ++i)
        from[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
    std::vector<int64_t> times;
    // Four copies first, so every one measured is hot.
    for (int i = -4; i < copies; ++i) {
        const int64_t t0 = clockUs(CLOCK_THREAD_CPUTIME_ID);
        std::memcpy(to.data(), from.data(), kBytes);
        // The copy is kept: the compiler may not drop what is read after it.
        asm volatile("" : : "r"(to.data()) : "memory");
        if (i >= 0) times.push_back(clockUs(CLOCK_THREAD_CPUTIME_ID) - t0);
    }
    std::sort(times.begin(), times.end());
    std::printf("%lld\n", static_cast<long long>(times[times.size() / 2]));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--baseline") == 0)
        return runBaseline(std::max(1, std::atoi(argv[2])));
    gStartWallUs = clockUs(CLOCK_MONOTONIC);
    runHeadless(argc, argv, [](HeadlessBackend& backend) {
        const std::string path = backend.outDir() + "/frames.log";
        gFrames = std::fopen(path.c_str(), "w");
        if (!gFrames) return;
        std::atexit(writeEnd);
        gLastCpuUs = clockUs(CLOCK_PROCESS_CPUTIME_ID);
        gLastWallUs = clockUs(CLOCK_MONOTONIC);
        gLastMainUs = clockUs(CLOCK_THREAD_CPUTIME_ID);
        backend.setFrameObserver(observeFrame);
    });
}
