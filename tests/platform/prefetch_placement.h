// Where the prefetch pool's workers really run: each worker asks the system
// for its own CPU mask from inside itself.
#pragma once

#include "platform/core/gfx/prefetched_pictures.h"
#include "platform/picture_prefetch.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

namespace prefetch_placement {

// The bound on the wait for the workers; a busy machine stays well within it.
inline constexpr std::chrono::seconds kWait{60};

inline cpu_set_t maskOf(const std::vector<int>& cores) {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (int core : cores)
        CPU_SET(core, &mask);
    return mask;
}

// "{0,2,3}".
inline std::string describe(const cpu_set_t& mask) {
    std::string text;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &mask)) text += (text.empty() ? "" : ",") + std::to_string(core);
    return "{" + text + "}";
}

// Starts the pool as a thread that may run on `allowed` alone does (its
// workers are made by that thread, so they start on its mask), telling it
// that thread runs on `startingCore`. False when no thread can be given
// that mask.
inline bool startFromAThreadOn(const cpu_set_t& allowed, int startingCore) {
    bool placed = false;
    std::thread starter([&] {
        placed = pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed) == 0;
        if (placed) startPicturePrefetch(allowed, startingCore);
    });
    starter.join();
    return placed;
}

// The mask each of `workers` workers finds it runs on, asked from inside
// it: one task each, every task held until all have begun, so no worker
// takes two. Fewer when not all of them began within the bound.
inline std::vector<cpu_set_t> workerMasks(unsigned workers) {
    struct Seen {
        std::mutex mutex;
        std::condition_variable arrived;
        std::vector<cpu_set_t> masks;
    };
    const auto seen = std::make_shared<Seen>();
    for (unsigned i = 0; i < workers; ++i)
        runOnPrefetchPool([seen, workers] {
            cpu_set_t mine;
            CPU_ZERO(&mine);
            pthread_getaffinity_np(pthread_self(), sizeof mine, &mine);
            std::unique_lock<std::mutex> lock(seen->mutex);
            seen->masks.push_back(mine);
            seen->arrived.notify_all();
            seen->arrived.wait_for(lock, kWait, [&] { return seen->masks.size() >= workers; });
        });
    std::unique_lock<std::mutex> lock(seen->mutex);
    seen->arrived.wait_for(lock, kWait, [&] { return seen->masks.size() >= workers; });
    return seen->masks;
}

// Whether every one of `workers` workers runs on `mask`, as they find it;
// `found` tells what they found.
inline bool allRunOn(unsigned workers, const cpu_set_t& mask, std::string& found) {
    const std::vector<cpu_set_t> masks = workerMasks(workers);
    bool all = masks.size() == workers;
    found.clear();
    for (const cpu_set_t& m : masks) {
        found += describe(m) + " ";
        all = all && CPU_EQUAL(&m, &mask);
    }
    found += "(" + std::to_string(masks.size()) + " of " + std::to_string(workers) + " workers)";
    return all;
}

} // namespace prefetch_placement
