// The sound prefetch: decodes on the picture prefetch's workers, results by
// path until the loads take them.
#include "platform/sound_prefetch.h"

#include "platform/core/audio/clip_prefetch.h"
#include "platform/core/audio/sample_rates.h"
#include "platform/core/audio/sound_clip.h"
#include "platform/core/gfx/prefetched_pictures.h"
#include "platform/filesystem.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace {

struct Decoded {
    int loads = 0; // loads still to take it
    bool done = false;
    bool ok = false;
    std::vector<int16_t> samples;
};

struct Prefetched {
    std::mutex mutex;
    std::condition_variable done;
    std::map<Text, Decoded> results;
};

// Never destroyed: a decode still running while the process ends must not
// find it gone.
Prefetched& prefetched() {
    static Prefetched* p = new Prefetched;
    return *p;
}

void decode(const Text& path) {
    // Only what the load would decode whole; streamed and undecodable files
    // are left to it.
    ClipSource source = openClipSource(loadWholeFile(path));
    const bool ok = source.whole != nullptr;
    std::vector<int16_t> samples;
    if (ok) samples = decodeClipSamples(std::move(source.whole), source.frames, kDefaultSampleRate);
    Prefetched& p = prefetched();
    std::lock_guard<std::mutex> lock(p.mutex);
    auto it = p.results.find(path);
    if (it == p.results.end()) return; // dropped meanwhile
    it->second.done = true;
    it->second.ok = ok;
    it->second.samples = std::move(samples);
    p.done.notify_all();
}

} // namespace

void prefetchSoundClip(const Text& path) {
    {
        Prefetched& p = prefetched();
        std::lock_guard<std::mutex> lock(p.mutex);
        if (p.results[path].loads++ > 0) return; // decoded once for every load
    }
    runOnPrefetchPool([path] { decode(path); });
}

void dropPrefetchedSounds() {
    Prefetched& p = prefetched();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.results.clear(); // a decode still running finds its result gone
}

bool takePrefetchedSoundSamples(const Text& path, std::vector<int16_t>& samples, int& rate) {
    Prefetched& p = prefetched();
    std::unique_lock<std::mutex> lock(p.mutex);
    auto it = p.results.find(path);
    if (it == p.results.end()) return false;
    p.done.wait(lock, [&] { return it->second.done; });
    Decoded& d = it->second;
    const bool ok = d.ok;
    rate = kDefaultSampleRate;
    if (--d.loads > 0) {
        samples = d.samples;
    } else {
        samples = std::move(d.samples);
        p.results.erase(it);
    }
    return ok;
}
