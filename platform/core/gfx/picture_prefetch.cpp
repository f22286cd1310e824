// The picture prefetch: a queue of decodes, a few worker threads, and the
// results by file and offset until a load takes them.
#include "platform/picture_prefetch.h"

#include "platform/core/gfx/prefetched_pictures.h"
#include "platform/core/gfx/texture_cache.h"
#include "platform/core/posix_services.h"
#include "platform/filesystem.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <utility>

namespace {

// Pictures of one file decoded by one task: enough to keep the workers'
// share of the locking small, few enough to spread a font over them all.
constexpr size_t kPicturesPerTask = 24;
constexpr unsigned kMaxWorkers = 6;

using Key = std::pair<Text, int64_t>;

struct Result {
    int loads = 0; // loads still to take it
    bool done = false;
    bool ok = false;
    DecodedPicture picture;
    int64_t end = 0;
};

class PrefetchPool {
  public:
    // Registers the keys as pending and queues the task that fills them.
    // A picture asked for again readies one more load of the same decode.
    void submit(const Text& path, const std::vector<int64_t>& offsets, std::function<void()> task) {
        std::lock_guard<std::mutex> lock(mutex_);
        bool fresh = offsets.empty();
        for (int64_t at : offsets)
            fresh |= results_[Key(path, at)].loads++ == 0;
        if (!fresh) return;
        queue_.push_back(std::move(task));
        startWorkers(allowedCores(), sched_getcpu());
        wake_.notify_one();
    }

    void run(std::function<void()> task) { submit(Text(), {}, std::move(task)); }

    void finish(const Text& path, int64_t offset, bool ok, DecodedPicture picture, int64_t end) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = results_.find(Key(path, offset));
        if (it == results_.end()) return; // dropped meanwhile
        it->second.done = true;
        it->second.ok = ok;
        if (picture.pixels) {
            picture.width = picture.pixels->width;
            picture.height = picture.pixels->height;
            if (int64_t{picture.width} * picture.height < kDecodedAheadKeptPixels)
                picture.pixels = nullptr;
        }
        it->second.picture = std::move(picture);
        it->second.end = end;
        done_.notify_all();
    }

    bool take(const Text& path, int64_t offset, DecodedPicture& out, int64_t& end) {
        if (path.empty()) return false;
        std::unique_lock<std::mutex> lock(mutex_);
        auto it = results_.find(Key(path, offset));
        if (it == results_.end()) return false;
        done_.wait(lock, [&] { return it->second.done; });
        Result& r = it->second;
        const bool ok = r.ok;
        end = r.end;
        if (--r.loads > 0) {
            // Each load owns its pixels.
            if (ok) {
                out.hasAlpha = r.picture.hasAlpha;
                out.width = r.picture.width;
                out.height = r.picture.height;
                if (r.picture.pixels) {
                    out.pixels = newUnsetPixelBuffer(out.width, out.height);
                    pastePixelBuffer(r.picture.pixels, out.pixels, 0, 0);
                }
            }
            return ok;
        }
        if (ok) out = std::move(r.picture);
        results_.erase(it);
        return ok;
    }

    void drop() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return queue_.empty() && running_ == 0; });
        results_.clear();
    }

    // From now on the workers may use every core the process may. Told of
    // every present, it costs a load once the first frame is known.
    void firstFrameShown() {
        if (firstFrameShown_.load(std::memory_order_relaxed)) return;
        std::lock_guard<std::mutex> lock(mutex_);
        if (firstFrameShown_) return;
        firstFrameShown_ = true;
        if (!beside_) return;
        for (std::thread& t : workers_)
            pthread_setaffinity_np(t.native_handle(), sizeof allowed_, &allowed_);
    }

    bool toldOfTheFirstFrame() const { return firstFrameShown_.load(); }

    void start(const cpu_set_t& allowed, int startingCore) {
        std::lock_guard<std::mutex> lock(mutex_);
        startWorkers(allowed, startingCore);
    }

    PrefetchWorkers workers() {
        std::lock_guard<std::mutex> lock(mutex_);
        PrefetchWorkers w;
        w.count = static_cast<unsigned>(workers_.size());
        return w;
    }

    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            queue_.clear();
            wake_.notify_all();
        }
        for (std::thread& t : workers_)
            t.join();
        workers_.clear();
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
        firstFrameShown_ = false;
        results_.clear();
    }

  private:
    // Until the first frame is shown the workers keep off the core the
    // starting thread runs on: the start's own work there waits for nothing
    // it does not show (a load that needs a decode waits for it as ever).
    // Called under the lock.
    void startWorkers(const cpu_set_t& allowed, int startingCore) {
        if (!workers_.empty()) return;
        allowed_ = allowed;
        const unsigned n = prefetchWorkerCount(allowed_);
        const cpu_set_t beside = coresBeside(allowed_, startingCore);
        beside_ = !firstFrameShown_ && CPU_COUNT(&beside) < CPU_COUNT(&allowed_);
        for (unsigned i = 0; i < n; ++i) {
            workers_.emplace_back([this] { work(); });
            if (beside_)
                pthread_setaffinity_np(workers_.back().native_handle(), sizeof beside, &beside);
        }
    }

    void work() {
        // Below the frame, which waits for the decodes only when it needs one.
        lowerThisThreadsPriority();
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            std::function<void()> task = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
            lock.unlock();
            task();
            lock.lock();
            --running_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> queue_;
    std::map<Key, Result> results_;
    std::vector<std::thread> workers_;
    int running_ = 0;
    bool stopping_ = false;
    // Written under the lock; read without it by firstFrameShown().
    std::atomic<bool> firstFrameShown_{false};
    // Whether the workers were started beside the starting thread's core,
    // and the mask they get back.
    bool beside_ = false;
    cpu_set_t allowed_{};
};

// Never destroyed; the workers are ended at exit before anything they use
// is: the path resolver's folder listings are made first (a name that no
// folder holds makes the resolver list one), and the stop is registered after
// them.
PrefetchPool& pool() {
    static PrefetchPool* p = [] {
        resolvePath(Text(u"\x01"));
        auto* made = new PrefetchPool;
        std::atexit([] { pool().stop(); });
        return made;
    }();
    return *p;
}

// Decodes the pictures at `offsets` of a stream on a copy of the file's bytes
// from `base` on.
void decodeSlice(const Text& path, const std::vector<uint8_t>& slice, int64_t base,
                 const std::vector<int64_t>& offsets) {
    ByteStream s = openMemoryStream(slice);
    for (int64_t at : offsets) {
        DecodedPicture picture;
        const bool ok = streamSeek(s, at - base) && decodePicture(s, picture);
        pool().finish(path, at, ok, std::move(picture), base + streamPosition(s));
    }
    closeByteStream(s);
}

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

} // namespace

void prefetchPicture(const Text& path) {
    pool().submit(path, {0}, [path] {
        DecodedPicture picture;
        ByteStream s = openFileForRead(path);
        const bool ok = s && decodePicture(s, picture);
        const int64_t end = s ? streamPosition(s) : 0;
        closeByteStream(s);
        pool().finish(path, 0, ok, std::move(picture), end);
    });
}

void prefetchEmbeddedPictures(const Text& path, const std::vector<uint8_t>& bytes,
                              const std::vector<int64_t>& offsets) {
    for (size_t first = 0; first < offsets.size(); first += kPicturesPerTask) {
        const size_t last = std::min(first + kPicturesPerTask, offsets.size());
        const std::vector<int64_t> part(offsets.begin() + static_cast<ptrdiff_t>(first),
                                        offsets.begin() + static_cast<ptrdiff_t>(last));
        const int64_t from =
            std::clamp<int64_t>(part.front(), 0, static_cast<int64_t>(bytes.size()));
        const int64_t to =
            last < offsets.size()
                ? std::clamp<int64_t>(offsets[last], from, static_cast<int64_t>(bytes.size()))
                : static_cast<int64_t>(bytes.size());
        std::vector<uint8_t> slice(bytes.begin() + from, bytes.begin() + to);
        pool().submit(path, part, [path, slice = std::move(slice), from, part] {
            decodeSlice(path, slice, from, part);
        });
    }
}

int64_t pngByteLength(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return -1;
    size_t at = sizeof kSignature;
    while (size - at >= 12) {
        const uint64_t length = bigEndian32(data + at);
        const bool last = std::memcmp(data + at + 4, "IEND", 4) == 0;
        if (length > size - at - 12) return -1;
        at += 12 + static_cast<size_t>(length);
        if (last) return static_cast<int64_t>(at);
    }
    return -1;
}

unsigned prefetchWorkerCount() {
    return prefetchWorkerCount(allowedCores());
}

unsigned prefetchWorkerCount(const cpu_set_t& mask) {
    return std::min(static_cast<unsigned>(coreCountOf(mask)), kMaxWorkers);
}

void dropPrefetchedPictures() {
    pool().drop();
    dropAllDecodedAhead();
}

bool takePrefetchedPicture(const Text& path, int64_t offset, DecodedPicture& out, int64_t& end) {
    return pool().take(path, offset, out, end);
}

void runOnPrefetchPool(std::function<void()> task) {
    pool().run(std::move(task));
}

void prefetchFirstFrameShown() {
    pool().firstFrameShown();
}

bool prefetchToldOfTheFirstFrame() {
    return pool().toldOfTheFirstFrame();
}

void startPicturePrefetch(const cpu_set_t& allowed, int startingCore) {
    pool().start(allowed, startingCore);
}

PrefetchWorkers prefetchWorkers() {
    return pool().workers();
}

void stopPicturePrefetch() {
    pool().stop();
}
