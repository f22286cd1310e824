// Pictures saved behind the frame: a bounded queue that one background thread
// empties, encoding and writing each picture as PNG in the order queued.
#include "platform/core/gfx/png_save_queue.h"

#include "platform/pixelbuffer.h"
#include "platform/runtime.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct PendingPng {
    PixelBuffer pixels;
    Text path;
    int compression;
};

// How many pictures may wait: four full screens, about 12 MB.
constexpr size_t kMaxQueuedPngs = 4;

class PngSaveQueue {
  public:
    bool add(PendingPng png) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.size() >= kMaxQueuedPngs) return false;
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        queue_.push_back(std::move(png));
        wake_.notify_one();
        return true;
    }

    void finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            wake_.notify_one();
        }
        if (worker_.joinable()) worker_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
    }

  private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return; // stopping, and all is written
            PendingPng png = std::move(queue_.front());
            lock.unlock();
            savePixelBufferPng(png.pixels, png.path, png.compression);
            png.pixels.reset();
            lock.lock();
            // Only now it leaves the queue, so the bound counts the one being written.
            queue_.pop_front();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<PendingPng> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

// Never destroyed: a joinable thread must not meet a destructor at exit.
PngSaveQueue& saveQueue() {
    static PngSaveQueue* queue = new PngSaveQueue;
    return *queue;
}

} // namespace

bool savePixelBufferPngLater(const PixelBuffer& buf, const Text& path, int compression) {
    if (!buf) return false;
    if (saveQueue().add({buf, path, compression})) return true;
    debugLogLine(u"Bildschirmfoto verworfen: " + path);
    return false;
}

void finishQueuedPngSaves() {
    saveQueue().finish();
}
