// What the prefetch pool's workers run with, seen from tasks on the pool.
#pragma once

#include "platform/core/gfx/prefetched_pictures.h"

#include <future>
#include <latch>
#include <memory>
#include <sched.h>
#include <vector>

// The CPU mask of every worker of the pool, one each (starts the workers
// when none runs): a task for each of the prefetchWorkerCount() workers the
// pool has when this thread started it, each held until all of them have
// read the mask of the worker they run on, so that no worker runs two.
inline std::vector<cpu_set_t> prefetchWorkerMasks() {
    const unsigned workers = prefetchWorkerCount();
    // Shared with the tasks: the last one out lets it go.
    const auto allRead = std::make_shared<std::latch>(workers);
    std::vector<std::future<cpu_set_t>> read;
    for (unsigned i = 0; i < workers; ++i) {
        const auto mask = std::make_shared<std::promise<cpu_set_t>>();
        read.push_back(mask->get_future());
        runOnPrefetchPool([mask, allRead] {
            cpu_set_t set;
            CPU_ZERO(&set);
            sched_getaffinity(0, sizeof set, &set);
            allRead->arrive_and_wait();
            mask->set_value(set);
        });
    }
    std::vector<cpu_set_t> masks;
    for (std::future<cpu_set_t>& mask : read)
        masks.push_back(mask.get());
    return masks;
}
