// The sound prefetch: decodes on the picture prefetch's workers, results by
// path until the loads take them.
#include "platform/sound_prefetch.h"

#include "platform/core/audio/clip_prefetch.h"
#include "platform/core/audio/ogg_decoder.h"
#include "platform/core/audio/sound_clip.h"
#include "platform/core/audio/wav_decoder.h"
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
    std::vector<float> frames;
    int rate = 0;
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

// What decodeSoundClip decodes before converting the rate; false for what it
// streams or refuses.
bool decodeAtOwnRate(std::vector<uint8_t> bytes, std::vector<float>& frames, int& rate) {
    if (looksLikeWav(bytes)) {
        auto wav = decodeWav(bytes);
        if (!wav) return false;
        frames = std::move(wav->frames);
        rate = wav->rate;
        return true;
    }
    auto ogg =
        OggFrameSource::open(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), false);
    if (!ogg || ogg->totalFrames() > static_cast<int64_t>(kMaxDecodedSeconds) * ogg->rate())
        return false;
    rate = ogg->rate();
    frames = readAllFrames(*ogg);
    return true;
}

void decode(const Text& path) {
    std::vector<float> frames;
    int rate = 0;
    const bool ok = decodeAtOwnRate(loadWholeFile(path), frames, rate);
    Prefetched& p = prefetched();
    std::lock_guard<std::mutex> lock(p.mutex);
    Decoded& d = p.results[path];
    d.done = true;
    d.ok = ok;
    d.frames = std::move(frames);
    d.rate = rate;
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

bool takePrefetchedSoundFrames(const Text& path, std::vector<float>& frames, int& rate) {
    Prefetched& p = prefetched();
    std::unique_lock<std::mutex> lock(p.mutex);
    auto it = p.results.find(path);
    if (it == p.results.end()) return false;
    p.done.wait(lock, [&] { return it->second.done; });
    Decoded& d = it->second;
    const bool ok = d.ok;
    rate = d.rate;
    if (--d.loads > 0) {
        frames = d.frames;
    } else {
        frames = std::move(d.frames);
        p.results.erase(it);
    }
    return ok;
}
