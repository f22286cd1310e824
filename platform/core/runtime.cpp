// The process: title, arguments, clock, logs and the end.
#include "platform/runtime.h"

#include "platform/core/audio/audio_core.h"
#include "platform/core/backend.h"
#include "platform/core/gfx/png_save_queue.h"
#include "platform/core/gfx/prefetched_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {
Text gTitle;
} // namespace

void setApplicationTitle(const Text& title) {
    gTitle = title;
}
Text applicationTitle() {
    return gTitle;
}
std::vector<Text> commandLineArgs() {
    return gCommandLine;
}

int32_t millisecondsNow() {
    // Keep the low 32 bits; the clock wraps like a 32-bit tick counter.
    return static_cast<int32_t>(static_cast<uint32_t>(gBackend->nowMs()));
}

void keepFrameBuffersInHeap() {
    // Blocks up to 32 MB come from the heap; of what is freed at its top,
    // 8 MB may stay for the next frame, the rest goes back at once.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    // Every thread allocates from the one heap, whose free memory
    // reclaimReleasedObjects returns: the start's decode workers would
    // otherwise each keep an arena of their own with megabytes free in it.
    mallopt(M_ARENA_MAX, 1);
}

namespace {
// What every end does before the process exits; the exit status.
int endInOrder(int code) {
    stopPicturePrefetch();
    audio_core_shutdown();
    if (gBackend) code = gBackend->exitStatusFor(code);
    // The window closes at once; the shots still waiting are written after.
    if (gBackend) gBackend->shutdown();
    finishQueuedPngSaves();
    std::fflush(nullptr);
    return code;
}
} // namespace

void endProcessWithCode(int code) {
    std::exit(endInOrder(code));
}

void endProcessLeavingThreads(int code) {
    _exit(endInOrder(code));
}

void endProgram() {
    endProcessWithCode(0);
}

void debugLogLine(const Text& text) {
    if (gBackend) gBackend->debugLogLine(text);
}

int64_t allocatedMemoryBytes() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

// Called after a screen has dropped its pictures: the freed pages go back to
// the system here, where the frame is a screen change anyway. Between such
// points the allocator's own thresholds apply; they follow the largest block
// freed so far, so a frame's repeated large buffers stay in the heap.
void reclaimReleasedObjects() {
    malloc_trim(0);
}

Text typeNameOf(const void* obj) {
    return u"Object";
}

void printStdoutLine(const Text& text) {
    std::string line = toUtf8(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}
