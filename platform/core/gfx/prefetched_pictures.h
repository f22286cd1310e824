// The loader's side of the picture prefetch (platform/picture_prefetch.h).
#pragma once

#include "platform/core/gfx/picture_codec.h"
#include "platform/text.h"

#include <cstdint>
#include <functional>
#include <sched.h>

// Pictures at least this large keep the pixels decoded ahead until their
// first upload. Of smaller ones (font glyphs, most of them never drawn) the
// pool keeps only the outcome and the size: they decode again when drawn,
// which costs little, and the start holds no glyph pixels meanwhile.
constexpr int64_t kDecodedAheadKeptPixels = 128 * 128;

// The picture prefetched from `path` at `offset`, once its decode is done;
// `end` is where the stream stands after it. False, with nothing kept, when
// none was prefetched there or its decode failed. `out.pixels` is nothing
// for a picture below kDecodedAheadKeptPixels; its size is always given.
bool takePrefetchedPicture(const Text& path, int64_t offset, DecodedPicture& out, int64_t& end);
// How many worker threads the pool starts: one per core this process may
// run on (its CPU mask), at most six, below the frame's priority: they use
// the cores the frame leaves, its own too while it waits for a decode (but
// see prefetchFirstFrameShown).
unsigned prefetchWorkerCount();
// The same for a process whose CPU mask is `mask`.
unsigned prefetchWorkerCount(const cpu_set_t& mask);
// Until prefetchFirstFrameShown, workers started then run on every core the
// process may run on but the one the thread that started them ran on (all
// of them when that leaves none); from then on on all of them. Every present
// calls it; only the first after the pool's start (or its last stop) counts.
void prefetchFirstFrameShown();
// Whether that first call came since the pool's start or its last stop.
bool prefetchToldOfTheFirstFrame();
// Starts the workers, when none runs, as placed for a starting thread that
// may use `allowed` and runs on `startingCore`; the pool's first task starts
// them so from the mask and core of the thread that gives it.
void startPicturePrefetch(const cpu_set_t& allowed, int startingCore);
// The running workers (none: count 0).
struct PrefetchWorkers {
    unsigned count = 0;
};
PrefetchWorkers prefetchWorkers();
// Runs the task on one of the prefetch's worker threads.
void runOnPrefetchPool(std::function<void()> task);
// Ends the worker threads (before the process exits); workers started after
// it are placed as at the process's start.
void stopPicturePrefetch();
