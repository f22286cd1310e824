/*
 * noteFramePresented opens the file named by FRIMBEL_FRAME_LOG once, on its first call, and keeps
 * it open for the life of the process. An unset or empty variable, or a failed open, makes every
 * call return at once. Each line is flushed immediately.
 */
#include "platform/sdl/frame_log.h"

#include "platform/core/gfx/png_save_queue.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

int64_t clockUs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return int64_t{ts.tv_sec} * 1000000 + ts.tv_nsec / 1000;
}

} // namespace

void noteFramePresented(int64_t clockMs) {
    static std::FILE* log = [] {
        const char* path = std::getenv("FRIMBEL_FRAME_LOG");
        return path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
    }();
    static long long presented = 0;
    if (log == nullptr) return;
    ++presented;
    // The clock as the game reads it: its low 32 bits.
    const auto ms = static_cast<int32_t>(static_cast<uint32_t>(clockMs));
    std::fprintf(log, "%lld\t%d\t%lld\t%lld\t%lld\n", presented, ms,
                 static_cast<long long>(clockUs(CLOCK_REALTIME)),
                 static_cast<long long>(clockUs(CLOCK_PROCESS_CPUTIME_ID)),
                 static_cast<long long>(shotsTaken()));
    std::fflush(log);
}
