// Pictures decoded on the background pool ahead of their load.
#include "gfx_support.h"
#include "prefetch_placement.h"

#include "platform/core/gfx/image_obj.h"
#include "platform/core/gfx/png_save_queue.h"
#include "platform/core/gfx/prefetched_pictures.h"
#include "platform/core/posix_services.h"
#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/picture_prefetch.h"
#include "platform/stream.h"

#include <algorithm>
#include <fstream>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "prefetch_" + name;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// 5x3 with every pixel different, some of them pure black.
std::vector<uint8_t> rgbPng() {
    PngSpec spec{5, 3, 2, {}, {}, {}};
    for (int i = 0; i < 15; ++i)
        for (int c = 0; c < 3; ++c)
            spec.samples.push_back(static_cast<uint8_t>(i % 4 == 0 ? 0 : i * 17 + c * 5));
    return encodeTestPng(spec);
}

std::vector<uint8_t> rgbaPng() {
    PngSpec spec{4, 2, 6, {}, {}, {}};
    for (int i = 0; i < 8; ++i)
        for (int c = 0; c < 4; ++c)
            spec.samples.push_back(
                static_cast<uint8_t>(c == 3 ? i * 30 : (i % 3 == 0 ? 0 : 200 - i * c)));
    return encodeTestPng(spec);
}

std::vector<uint8_t> jpeg() {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 24 * 16; ++i)
        for (int c = 0; c < 3; ++c)
            rgb.push_back(static_cast<uint8_t>((i * 7 + c * 40) % 256));
    return encodeTestJpeg(24, 16, rgb);
}

std::string describe(const Image& img) {
    if (!img) return "none";
    std::string out = std::to_string(imagePixelWidth(img)) + "x" +
                      std::to_string(imagePixelHeight(img)) + " flags " +
                      std::to_string(imageFlags(img)) + ":";
    for (int y = 0; y < imagePixelHeight(img); ++y)
        for (int x = 0; x < imagePixelWidth(img); ++x) {
            Rgba p = imagePixel(img, x, y);
            out += " " + std::to_string(p.r) + "," + std::to_string(p.g) + "," +
                   std::to_string(p.b) + "," + std::to_string(p.a);
        }
    return out;
}

bool anyLeft(const Text& path, int64_t offset) {
    DecodedPicture picture;
    int64_t end = 0;
    return takePrefetchedPicture(path, offset, picture, end);
}

class GfxPrefetch : public ::testing::Test {
  protected:
    void TearDown() override { dropPrefetchedPictures(); }
};

} // namespace

// A prefetched picture loads to the same image as a picture decoded by the
// load itself, for every kind of file and flag; the load uses the prefetched
// pixels once, and a picture that cannot be read loads as nothing as before.
TEST_F(GfxPrefetch, APrefetchedFileLoadsLikeOneDecodedByTheLoad) {
    std::vector<uint8_t> cut = rgbPng();
    cut.resize(cut.size() - 20);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool readable;
    } files[] = {
        {"rgb.png", rgbPng(), true},
        {"rgba.png", rgbaPng(), true},
        {"picture.jpg", jpeg(), true},
        {"cut.png", cut, false},
        {"text.png", {'n', 'o', 'p', 'e'}, false},
    };
    for (const auto& f : files) {
        for (int flags : {0, kImageMasked, kImageDefault}) {
            SCOPED_TRACE(::testing::Message() << f.name << " flags " << flags);
            const std::string native = tempPath(f.name);
            writeFile(native, f.bytes);
            const Text path = fromUtf8(native);
            const Image plain = loadImageFrom(path, flags);
            EXPECT_EQ(plain != nullptr, f.readable);
            prefetchPicture(path);
            const Image ahead = loadImageFrom(path, flags);
            EXPECT_EQ(describe(ahead), describe(plain));
            if (ahead) {
                EXPECT_EQ(toUtf8(ahead->source), toUtf8(plain->source));
            }
            EXPECT_FALSE(anyLeft(path, 0));
        }
    }
    const Text missing = fromUtf8(tempPath("missing.png"));
    prefetchPicture(missing);
    EXPECT_FALSE(loadImageFrom(missing, -1));
}

// A large picture's pixels are kept for its load and equal the load's own
// decode; of a small one only the outcome and the size are kept.
TEST_F(GfxPrefetch, TheDecodedPicturesEqualTheLoadsOwnDecode) {
    PngSpec large{128, 128, 6, {}, {}, {}};
    for (int i = 0; i < 128 * 128 * 4; ++i)
        large.samples.push_back(static_cast<uint8_t>(i * 7 % 251));
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool pixelsKept;
    } cases[] = {{"small.png", rgbaPng(), false}, {"large.png", encodeTestPng(large), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string native = tempPath(c.name);
        writeFile(native, c.bytes);
        const Text path = fromUtf8(native);
        prefetchPicture(path);
        DecodedPicture taken;
        int64_t end = 0;
        ASSERT_TRUE(takePrefetchedPicture(path, 0, taken, end));
        EXPECT_EQ(end, static_cast<int64_t>(c.bytes.size()));
        EXPECT_FALSE(anyLeft(path, 0)) << "a result is taken once";
        DecodedPicture own;
        ByteStream s = openFileForRead(path);
        ASSERT_TRUE(decodePicture(s, own));
        closeByteStream(s);
        EXPECT_EQ(taken.hasAlpha, own.hasAlpha);
        EXPECT_EQ(taken.width, own.pixels->width);
        EXPECT_EQ(taken.height, own.pixels->height);
        ASSERT_EQ(taken.pixels != nullptr, c.pixelsKept);
        if (c.pixelsKept) {
            EXPECT_EQ(taken.pixels->storage, own.pixels->storage);
        }
    }
}

// One prefetch for each of several loads of a file: every load gets the
// picture, each with pixels of its own.
TEST_F(GfxPrefetch, EachPrefetchReadiesOneLoadWithItsOwnPixels) {
    const std::string native = tempPath("twice.png");
    writeFile(native, rgbPng());
    const Text path = fromUtf8(native);
    const std::string want = describe(loadImageFrom(path, kImageDefault));
    prefetchPicture(path);
    prefetchPicture(path);
    const Image first = loadImageFrom(path, kImageDefault);
    const Image second = loadImageFrom(path, kImageDefault);
    EXPECT_FALSE(anyLeft(path, 0));
    EXPECT_EQ(describe(first), want);
    EXPECT_EQ(describe(second), want);
    setImagePixel(first, 0, 0, Rgba{1, 2, 3, 4});
    EXPECT_EQ(describe(second), want) << "the loads share their pixels";
}

// Pictures inside a larger file: the loads from a stream on the file at
// their offsets take them and leave the stream where their own decode would;
// an offset that holds no picture falls back to the load's decode.
TEST_F(GfxPrefetch, EmbeddedPicturesLeaveTheStreamWhereTheirDecodeWould) {
    std::vector<uint8_t> bytes = {'h', 'e', 'a', 'd'};
    std::vector<int64_t> offsets;
    for (int i = 0; i < 60; ++i) {
        const std::vector<uint8_t> pic = i % 3 == 2 ? jpeg() : (i % 3 ? rgbaPng() : rgbPng());
        offsets.push_back(static_cast<int64_t>(bytes.size()));
        bytes.insert(bytes.end(), pic.begin(), pic.end());
        bytes.push_back(static_cast<uint8_t>('0' + i % 10));
    }
    offsets.push_back(1); // no picture there
    const std::string native = tempPath("many.bin");
    writeFile(native, bytes);
    const Text path = fromUtf8(native);

    auto loadAll = [&] {
        std::vector<std::string> out;
        ByteStream s = openFileForRead(path);
        for (int64_t at : offsets) {
            streamSeek(s, at);
            out.push_back(describe(loadImageFrom(s, kImageDefault)) + " end " +
                          std::to_string(streamPosition(s)));
        }
        closeByteStream(s);
        return out;
    };
    const std::vector<std::string> plain = loadAll();
    prefetchEmbeddedPictures(path, bytes, offsets);
    EXPECT_EQ(loadAll(), plain);
    for (int64_t at : offsets)
        EXPECT_FALSE(anyLeft(path, at)) << at;
}

// The decode pool and the shot writers size themselves from the cores the
// process may run on (its CPU mask), not from the machine's: one of each a
// core, at most six decoders. The masks are made up, so any machine tries
// them all: which cores a mask names does not matter, only how many.
TEST(PoolSizes, FollowTheCpuMask) {
    const struct {
        std::vector<int> cores;
        unsigned workers;
        size_t writers;
    } cases[] = {
        {{}, 1, 1},
        {{0}, 1, 1},
        {{5}, 1, 1},
        {{0, 1}, 2, 2},
        {{3, 9}, 2, 2},
        {{0, 2, 7}, 3, 3},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 6, 8},
        {{1, 3, 5, 7, 9, 11, 13, 15, 17, 19}, 6, 10},
    };
    for (const auto& c : cases) {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        for (int core : c.cores)
            CPU_SET(core, &mask);
        SCOPED_TRACE(c.cores.size());
        EXPECT_EQ(prefetchWorkerCount(mask), c.workers);
        EXPECT_EQ(shotWriterCount(mask), c.writers);
    }
}

// The pools read the mask the process has now: a child given a mask of one
// core (one the process may run on, so the mask holds) gets one of each,
// whatever the parent was allowed.
TEST(PoolSizes, ReadTheProcessMask) {
    const cpu_set_t own = allowedCores();
    EXPECT_EQ(prefetchWorkerCount(), prefetchWorkerCount(own));
    EXPECT_EQ(shotWriterCount(), shotWriterCount(own));
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &own))
        ++first;
    ASSERT_LT(first, CPU_SETSIZE) << "the process's mask names no core";
    const pid_t child = fork();
    if (child == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        const bool ok = sched_setaffinity(0, sizeof one, &one) == 0 && prefetchWorkerCount() == 1 &&
                        shotWriterCount() == 1;
        _exit(ok ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

using prefetch_placement::allRunOn;
using prefetch_placement::describe;
using prefetch_placement::maskOf;

// Until the first frame is shown the workers leave the starting thread's
// core to it: they run on every other core of its mask (on its only core
// when it has one); from the first frame on on all of them, and so do
// workers started after it. The pool is started from a thread of the mask
// it is given, as the game's start-up is, and each worker says where it
// runs; the masks are of the two cores every machine the tests run on has.
TEST(PoolSizes, WorkersLeaveTheStartingCoreUntilTheFirstFrame) {
    const struct {
        std::vector<int> cores;
        int start;
        std::vector<int> before;
    } cases[] = {
        {{0}, 0, {0}}, {{1}, 1, {1}}, {{0, 1}, 0, {1}}, {{0, 1}, 1, {0}},
    };
    for (const auto& c : cases) {
        const cpu_set_t given = maskOf(c.cores);
        SCOPED_TRACE("starting on core " + std::to_string(c.start) + " of " + describe(given));
        const unsigned workers = prefetchWorkerCount(given);
        std::string found;
        stopPicturePrefetch();
        ASSERT_TRUE(prefetch_placement::startFromAThreadOn(given, c.start));
        EXPECT_EQ(prefetchWorkers().count, workers);
        EXPECT_TRUE(allRunOn(workers, maskOf(c.before), found)) << found;
        prefetchFirstFrameShown();
        EXPECT_TRUE(allRunOn(workers, given, found)) << "after the first frame: " << found;
        stopPicturePrefetch();
        EXPECT_EQ(prefetchWorkers().count, 0u);
        prefetchFirstFrameShown();
        ASSERT_TRUE(prefetch_placement::startFromAThreadOn(given, c.start));
        EXPECT_TRUE(allRunOn(workers, given, found)) << "started after the first frame: " << found;
        stopPicturePrefetch();
    }
    // Masks of more cores than a machine may have: a worker for each core,
    // at most six.
    for (const auto& [cores, workers] :
         {std::pair<std::vector<int>, unsigned>{{2, 5, 7}, 3u}, {{0, 1, 2, 3, 4, 5, 6, 7}, 6u}}) {
        startPicturePrefetch(maskOf(cores), cores[1]);
        EXPECT_EQ(prefetchWorkers().count, workers) << describe(maskOf(cores));
        stopPicturePrefetch();
    }
    // A first task starts the pool from the mask of the thread that gives it.
    runOnPrefetchPool([] {});
    EXPECT_EQ(prefetchWorkers().count, prefetchWorkerCount());
    stopPicturePrefetch();
}

TEST(PoolSizes, CoresBesideTheMainOne) {
    const struct {
        std::vector<int> cores;
        int main;
        std::vector<int> beside;
    } cases[] = {
        {{0, 1}, 0, {1}}, {{0, 1}, 1, {0}},    {{6, 7}, 7, {6}},           {{0, 2, 7}, 2, {0, 7}},
        {{3}, 3, {3}},    {{4, 5}, 9, {4, 5}}, {{0, 1, 2}, -1, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        const cpu_set_t want = maskOf(c.beside);
        const cpu_set_t got = coresBeside(maskOf(c.cores), c.main);
        EXPECT_TRUE(CPU_EQUAL(&got, &want)) << "main core " << c.main;
    }
}

TEST(GfxPngLength, ThePictureEndsAfterItsEndChunk) {
    const std::vector<uint8_t> png = rgbPng();
    std::vector<uint8_t> followed = png;
    followed.insert(followed.end(), {'I', 'E', 'N', 'D', 0, 0});
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int64_t length;
    } cases[] = {
        {"whole", png, static_cast<int64_t>(png.size())},
        {"followed by more", followed, static_cast<int64_t>(png.size())},
        {"cut in the end chunk", std::vector<uint8_t>(png.begin(), png.end() - 1), -1},
        {"cut in the data", std::vector<uint8_t>(png.begin(), png.begin() + 40), -1},
        {"signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8), -1},
        {"jpeg", jpeg(), -1},
        {"empty", {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pngByteLength(c.bytes.data(), c.bytes.size()), c.length) << c.name;
}
