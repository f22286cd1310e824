// The loader's side of the picture prefetch (platform/picture_prefetch.h).
#pragma once

#include "platform/core/gfx/picture_codec.h"
#include "platform/text.h"

#include <cstdint>
#include <functional>

// The picture prefetched from `path` at `offset`, once its decode is done;
// `end` is where the stream stands after it. False, with nothing kept, when
// none was prefetched there or its decode failed.
bool takePrefetchedPicture(const Text& path, int64_t offset, DecodedPicture& out, int64_t& end);
// Runs the task on one of the prefetch's worker threads.
void runOnPrefetchPool(std::function<void()> task);
// Ends the worker threads (before the process exits).
void stopPicturePrefetch();
