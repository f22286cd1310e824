// Shots saved behind the frame. The frame only copies the back buffer into a
// buffer (one that a written shot left, when there is one); a pool of
// background writers, one per core the process may run on and below the
// frame's priority, turns each shot into RGBA, encodes it and writes it as
// PNG. No shot is dropped: only when the shots waiting hold
// kMaxWaitingShotBytes does the frame wait for the writers to catch up.
#include "platform/core/gfx/png_save_queue.h"

#include "platform/core/gfx/picture_codec.h"
#include "platform/core/gfx/shot_grab.h"
#include "platform/core/posix_services.h"
#include "platform/filesystem.h"
#include "platform/render2d.h"
#include "platform/runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct PendingShot {
    PixelBuffer pixels; // as the back buffer lays them out
    ShotLayout layout;
    Text path;
    int compression;
};

// Written buffers kept for the next shots while writing goes on.
constexpr size_t kSpareBuffers = 4;
// How long the writers wait for a next shot once the last one is written
// before they give the memory back: longer than a frame, so a held F10 does
// not give it back between its shots.
constexpr std::chrono::milliseconds kQuietBeforeGivingBack{250};

int64_t bytesOf(const PixelBufferObj& buf) {
    return static_cast<int64_t>(buf.storage.size());
}


void writeShot(PendingShot& shot) {
    PixelBufferObj& px = *shot.pixels;
    // The back buffer's alpha means nothing: a screenshot is opaque.
    shotPixelsToOpaqueRgba(px, shot.layout);
    writeWholeFile(shot.path,
                   [&](const ByteStream& s) { return encodePngWhole(px, s, shot.compression); });
}

class ShotWriters {
  public:
    // A buffer of w x h for the next shot, counted as waiting from now on:
    // waits while the shots waiting leave no room for it.
    PixelBuffer take(int w, int h) {
        const int64_t need = int64_t{w} * h * 4;
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [&] { return bytes_ == 0 || bytes_ + need <= kMaxWaitingShotBytes; });
        bytes_ += need;
        peak_ = std::max(peak_, bytes_);
        while (!spare_.empty()) {
            PixelBuffer buf = std::move(spare_.back());
            spare_.pop_back();
            if (buf->width == w && buf->height == h) return buf;
        }
        lock.unlock();
        return newUnsetPixelBuffer(w, h);
    }

    // Queues a shot taken with take().
    void add(PendingShot shot) {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(std::move(shot));
        if (idle_ == 0 && writers_.size() < maxWriters_) writers_.emplace_back([this] { run(); });
        work_.notify_one();
    }

    void finish() {
        std::vector<std::thread> writers;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            work_.notify_all();
            writers.swap(writers_);
        }
        for (std::thread& w : writers)
            w.join();
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
        trimDue_ = false;
        spare_.clear();
        peak_ = bytes_;
    }

    void dropWaiting() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const PendingShot& shot : waiting_)
            bytes_ -= bytesOf(*shot.pixels);
        waiting_.clear();
        room_.notify_all();
    }

    int64_t peak() {
        std::lock_guard<std::mutex> lock(mutex_);
        return peak_;
    }

    void waitUntilWritten() {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [&] {
            return bytes_ == 0 && waiting_.empty() && busyPaths_.empty() && returning_ == 0 &&
                   !trimDue_;
        });
    }

  private:
    // The oldest shot of a path no writer is busy with: shots of one path
    // are written in the order taken, so the last one taken stays.
    std::deque<PendingShot>::iterator nextShot() {
        return std::find_if(waiting_.begin(), waiting_.end(), [this](const PendingShot& s) {
            return std::find(busyPaths_.begin(), busyPaths_.end(), s.path) == busyPaths_.end();
        });
    }

    void run() {
        // Below the frame: the writers take the cores the frame leaves.
        lowerThisThreadsPriority();
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            auto next = nextShot();
            if (next == waiting_.end()) {
                if (stopping_ && waiting_.empty()) return;
                ++idle_;
                if (trimDue_ && bytes_ == 0 && waiting_.empty() && busyPaths_.empty()) {
                    // Once no new shot has come for a moment (F10 let go),
                    // the memory goes back.
                    if (!work_.wait_for(lock, kQuietBeforeGivingBack,
                                        [&] { return !waiting_.empty() || stopping_; }) &&
                        bytes_ == 0 && busyPaths_.empty()) {
                        trimDue_ = false;
                        giveMemoryBack(lock);
                        room_.notify_all();
                    }
                } else {
                    work_.wait(lock);
                }
                --idle_;
                continue;
            }
            PendingShot shot = std::move(*next);
            waiting_.erase(next);
            busyPaths_.push_back(shot.path);
            lock.unlock();
            writeShot(shot);
            lock.lock();
            busyPaths_.erase(std::find(busyPaths_.begin(), busyPaths_.end(), shot.path));
            bytes_ -= bytesOf(*shot.pixels);
            // Buffers are kept only while shots are being taken.
            if (bytes_ == 0)
                spare_.clear();
            else if (spare_.size() < kSpareBuffers)
                spare_.push_back(std::move(shot.pixels));
            shot = PendingShot{};
            if (bytes_ == 0 && waiting_.empty() && busyPaths_.empty()) trimDue_ = true;
            room_.notify_all();
            work_.notify_all();
        }
    }

    // What the shots waited in goes back to the system (the heap keeps
    // freed pages between its blocks otherwise, tens of megabytes after F10
    // was held).
    void giveMemoryBack(std::unique_lock<std::mutex>& lock) {
        ++returning_;
        lock.unlock();
        reclaimReleasedObjects();
        lock.lock();
        --returning_;
    }

    const size_t maxWriters_ = shotWriterCount();
    std::mutex mutex_;
    std::condition_variable work_; // writers wait for shots
    std::condition_variable room_; // the frame waits for room
    std::deque<PendingShot> waiting_;
    std::vector<Text> busyPaths_;
    std::vector<PixelBuffer> spare_;
    std::vector<std::thread> writers_;
    size_t idle_ = 0;
    int returning_ = 0;    // writers giving the memory back
    bool trimDue_ = false; // the last shot is written, its memory not given back
    int64_t bytes_ = 0; // held by the shots taken and not yet written
    int64_t peak_ = 0;
    bool stopping_ = false;
};

std::atomic<int64_t> gShotsTaken{0};

// Never destroyed: a joinable thread must not meet a destructor at exit.
ShotWriters& shotWriters() {
    static ShotWriters* writers = new ShotWriters;
    return *writers;
}

} // namespace

void saveBackBufferPngLater(int x, int y, int w, int h, const Text& path, int compression) {
    if (w <= 0 || h <= 0) return;
    PixelBuffer shot = shotWriters().take(w, h);
    // No conversion here: the writers turn the pixels into RGBA.
    const ShotLayout layout = copyBackBufferRaw(*shot, x, y);
    shotWriters().add({std::move(shot), layout, path, compression});
    ++gShotsTaken;
}

size_t shotWriterCount() {
    return shotWriterCount(allowedCores());
}

size_t shotWriterCount(const cpu_set_t& mask) {
    return static_cast<size_t>(coreCountOf(mask));
}

void finishQueuedPngSaves() {
    shotWriters().finish();
}

void dropWaitingPngSaves() {
    shotWriters().dropWaiting();
}

void waitForQueuedPngSaves() {
    shotWriters().waitUntilWritten();
}

int64_t peakWaitingShotBytes() {
    return shotWriters().peak();
}

int64_t shotsTaken() {
    return gShotsTaken.load();
}
