// What the prefetch pool's workers run with, seen from a task on the pool.
#pragma once

#include "platform/core/gfx/prefetched_pictures.h"

#include <future>
#include <sched.h>

// The CPU mask a task on the pool runs with; starts the workers when none
// runs.
inline cpu_set_t prefetchWorkersMask() {
    std::promise<cpu_set_t> mask;
    runOnPrefetchPool([&mask] {
        cpu_set_t set;
        CPU_ZERO(&set);
        sched_getaffinity(0, sizeof set, &set);
        mask.set_value(set);
    });
    return mask.get_future().get();
}
