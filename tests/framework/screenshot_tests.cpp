#include "framework/conversions.h"
#include "framework/screenshot.h"
#include "platform/core/backend.h"
#include "platform/core/gfx/png_save_queue.h"
#include "platform/core/gfx/render_core.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/render2d.h"
#include "platform/runtime.h"
#include "tests/framework/types_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define FRIMBEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRIMBEL_ADDRESS_SANITIZER 1
#endif
#endif
#if FRIMBEL_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace {

class ScreenshotTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
        temp.makeDirs("saves");
        // The game's own form: the save folder with a backslash.
        prefix = temp.text("saves") + u"\\screenshot";
    }
    // Draws a w x h block of one colour at (x, y).
    void drawBlock(int x, int y, int w, int h, const std::string& png, uint8_t r, uint8_t g,
                   uint8_t b) {
        drawImageFrame(loadImageFrom(writePng(png, w, h, r, g, b), 0), x, y, 0);
    }
    std::string expectedPath() const {
        return toUtf8(prefix) + "-" + std::to_string(millisecondsNow()) + ".png";
    }
    // Where the file of this millisecond lies.
    std::string nativeFile() const {
        return temp.native("saves/screenshot-" + std::to_string(millisecondsNow()) + ".png");
    }
    Text prefix;
};

TEST_F(ScreenshotTest, SavesTheBackBufferAsDrawnSoFar) {
    drawBlock(100, 50, 8, 4, "red.png", 255, 0, 0);
    EXPECT_EQ(toUtf8(saveScreenshot(prefix, 9)), expectedPath());
    finishQueuedPngSaves();
    PixelBuffer shot = loadPixelBuffer(fromUtf8(nativeFile()));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 1024);
    EXPECT_EQ(shot->height, 768);
    EXPECT_EQ(rgbAt(shot, 100, 50), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgbAt(shot, 107, 53), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgbAt(shot, 108, 53), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(rgbAt(shot, 1023, 767), (std::vector<int>{0, 0, 0}));
}

TEST_F(ScreenshotTest, EachMillisecondGetsItsOwnFileAndTheSameOneIsReplaced) {
    // Several shots of one millisecond, each of another picture: the writers
    // work side by side, yet the file holds the last one taken.
    Text first = saveScreenshot(prefix, 9);
    const uint8_t blues[] = {40, 80, 120, 160, 200, 255};
    for (uint8_t blue : blues) {
        drawBlock(0, 0, 2, 2, "blue" + std::to_string(blue) + ".png", 0, 0, blue);
        EXPECT_EQ(saveScreenshot(prefix, 9), first);
    }
    finishQueuedPngSaves();
    std::string firstFile = nativeFile();
    PixelBuffer replaced = loadPixelBuffer(fromUtf8(firstFile));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(rgbAt(replaced, 1, 1), (std::vector<int>{0, 0, 255}));

    backend->waitUntilMs(HeadlessFixture::kStart + 25);
    Text second = saveScreenshot(prefix, 9);
    EXPECT_EQ(toUtf8(second), expectedPath());
    EXPECT_NE(second, first);
    finishQueuedPngSaves();
    EXPECT_TRUE(std::filesystem::exists(firstFile));
    EXPECT_TRUE(std::filesystem::exists(nativeFile()));
}

TEST_F(ScreenshotTest, ALinkInTheShotsPlaceIsReplacedNeverWrittenThrough) {
    namespace fs = std::filesystem;
    // A link under the coming name, or under its temporary name.
    for (const char* planted : {"", ".tmp"}) {
        const std::string victim = temp.native("victim");
        std::ofstream(victim) << "keep me";
        const std::string shotFile = nativeFile();
        fs::create_symlink(victim, shotFile + planted);

        drawBlock(10, 10, 4, 4, "green.png", 0, 255, 0);
        saveScreenshot(prefix, 9);
        finishQueuedPngSaves();

        std::ifstream kept(victim);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me") << planted;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shotFile))) << planted;
        EXPECT_FALSE(fs::exists(fs::symlink_status(shotFile + ".tmp"))) << planted;
        PixelBuffer shot = loadPixelBuffer(fromUtf8(shotFile));
        ASSERT_TRUE(shot) << planted;
        EXPECT_EQ(rgbAt(shot, 12, 12), (std::vector<int>{0, 255, 0})) << planted;
        fs::remove(shotFile);
        fs::remove(victim);
    }
}

TEST_F(ScreenshotTest, ShotsBeyondTheMemoryBoundAreAllKeptEachWithItsOwnPicture) {
    // More shots than the bound holds, taken faster than they are written:
    // none is dropped, the memory they wait in stays bounded, and no reused
    // buffer mixes one frame's picture into another's file.
    constexpr int kScreen = 1024 * 768 * 4;
    const int shots = static_cast<int>(kMaxWaitingShotBytes / kScreen) + 8;
    Image marker = loadImageFrom(writePng("marker.png", 8, 8, 255, 255, 0), 0);
    std::vector<std::string> files;
    for (int i = 0; i < shots; ++i) {
        clearBackBuffer();
        drawImageFrame(marker, static_cast<float>(i * 8), 0, 0);
        files.push_back(toUtf8(saveScreenshot(temp.text("saves/shot" + std::to_string(i)), 1)));
    }
    EXPECT_LE(peakWaitingShotBytes(), kMaxWaitingShotBytes);
    finishQueuedPngSaves();
    for (int i = 0; i < shots; ++i) {
        PixelBuffer shot = loadPixelBuffer(fromUtf8(files[i]));
        ASSERT_TRUE(shot) << files[i];
        EXPECT_EQ(rgbAt(shot, i * 8 + 4, 4), (std::vector<int>{255, 255, 0})) << files[i];
        EXPECT_EQ(rgbAt(shot, i * 8 + 12, 4), (std::vector<int>{0, 0, 0})) << files[i];
    }
}

// The frame copies the back buffer in its own pixel layout and the writers
// turn it into RGB: every pixel of the file is the back buffer's, channels
// in their places, both while drawing goes straight into the output surface
// and into the back-buffer texture.
TEST_F(ScreenshotTest, TheFileHoldsTheBackBuffersColoursWhateverItsPixelLayout) {
    PixelBuffer pattern = newPixelBuffer(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = pattern->pixels + y * pattern->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = static_cast<uint8_t>(255 - x * 3);
            p[3] = 255;
        }
    const Image picture = loadImageFrom(pattern, 0);
    for (const bool toOutput : {true, false}) {
        SCOPED_TRACE(toOutput ? "drawn into the output" : "drawn into the texture");
        if (!toOutput) render_core_draw_to_output(false);
        ASSERT_EQ(render_core_drawing_to_output(), toOutput);
        clearBackBuffer();
        drawImageFrame(picture, 100, 200, 0);
        const Text file = saveScreenshot(temp.text(toOutput ? "saves/out" : "saves/tex"), 1);
        const PixelBuffer drawn = render_core_read_backbuffer(0, 0, 1024, 768);
        finishQueuedPngSaves();
        const PixelBuffer shot = loadPixelBuffer(file);
        ASSERT_TRUE(shot && drawn);
        ASSERT_EQ(shot->width, 1024);
        ASSERT_EQ(shot->height, 768);
        EXPECT_EQ(rgbAt(shot, 100 + 13, 200 + 7), (std::vector<int>{52, 56, 216}));
        EXPECT_EQ(rgbAt(shot, 99, 200), (std::vector<int>{0, 0, 0}));
        int differing = 0;
        for (int y = 0; y < 768; ++y) {
            const uint8_t* a = shot->pixels + y * shot->pitch;
            const uint8_t* b = drawn->pixels + y * drawn->pitch;
            for (int i = 0; i < 1024 * 4; i += 4)
                differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        }
        EXPECT_EQ(differing, 0);
    }
}

// The memory the process holds: its resident memory, from the system's own
// count. Under AddressSanitizer, whose allocator keeps freed blocks aside
// by design, the bytes that allocator has handed out and not taken back.
int64_t residentBytes() {
#if FRIMBEL_ADDRESS_SANITIZER
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
#endif
}

// Once F10's shots are written, the memory they waited in goes back to the
// system while the game runs on: its resident memory is within 5 MB of what
// it was before the shots, though small blocks made meanwhile are kept.
TEST_F(ScreenshotTest, WrittenShotsGiveTheirMemoryBackWhileTheGameRunsOn) {
    keepFrameBuffersInHeap(); // the heap as the game's start sets it up
    Image marker = loadImageFrom(writePng("marker.png", 8, 8, 255, 255, 0), 0);
    // The writers and the encoder exist before the first figure.
    saveScreenshot(temp.text("saves/first"), 9);
    waitForQueuedPngSaves();
    const int64_t before = residentBytes();
    std::vector<Text> files;
    std::vector<std::vector<char>> kept; // what the frames make meanwhile and keep
    for (int i = 0; i < 40; ++i) {
        clearBackBuffer();
        drawImageFrame(marker, static_cast<float>(i * 8), 0, 0);
        files.push_back(saveScreenshot(temp.text("saves/held" + std::to_string(i)), 9));
        kept.emplace_back(200 + i);
    }
    waitForQueuedPngSaves();
    const int64_t after = residentBytes();
    EXPECT_LE(after - before, int64_t{5} << 20)
        << "before " << before / 1024 << " KB, after " << after / 1024 << " KB";
    for (const Text& file : files) {
        const PixelBuffer shot = loadPixelBuffer(file);
        ASSERT_TRUE(shot) << toUtf8(file);
    }
    EXPECT_GE(shotsTaken(), 41);
}

TEST_F(ScreenshotTest, CompressionLevelReachesTheFile) {
    drawBlock(0, 0, 64, 64, "grey.png", 128, 128, 128);
    Text fast = saveScreenshot(temp.text("saves/fast"), 0);
    Text small = saveScreenshot(temp.text("saves/small"), 9);
    finishQueuedPngSaves();
    EXPECT_GT(std::filesystem::file_size(toUtf8(fast)), std::filesystem::file_size(toUtf8(small)));
    EXPECT_TRUE(loadPixelBuffer(fast));
}

TEST_F(ScreenshotTest, UnwritableFileIsLostSilently) {
    Text missing = temp.text("no-such-folder/screenshot");
    std::string expected = toUtf8(missing) + "-" + std::to_string(millisecondsNow()) + ".png";
    EXPECT_EQ(toUtf8(saveScreenshot(missing, 9)), expected);
    finishQueuedPngSaves();
    EXPECT_FALSE(std::filesystem::exists(expected));
}

TEST(SmallRoutines, CoordinatesAsText) {
    struct Case {
        float x, y;
        int asInt;
        const char16_t* prefix;
        const char16_t* text;
    };
    const Case cases[] = {
        {3.7f, -2.2f, 1, u"P", u"P(3|-2)"},
        {-0.9f, 0, 5, u"", u"(0|0)"},
        {3.7f, -2.2f, 0, u"at ", u"at (3.70000005|-2.20000005)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coordsToString(c.x, c.y, c.asInt, c.prefix), Text(c.text));
}

TEST(SmallRoutines, Arithmetic) {
    EXPECT_EQ(boolNot(0), 1);
    EXPECT_EQ(boolNot(1), 0);
    EXPECT_EQ(boolNot(-3), 0);
    EXPECT_FLOAT_EQ(floatDivA(7, 2), 3.5f);
    EXPECT_FLOAT_EQ(floatDivB(-9, 4), -2.25f);
    EXPECT_FLOAT_EQ(floatMul(1.5f, -4), -6);
    EXPECT_FLOAT_EQ(rad2deg(std::numbers::pi_v<float>), 180.0f);
    EXPECT_FLOAT_EQ(deg2rad(90), std::numbers::pi_v<float> / 2);
    EXPECT_FLOAT_EQ(rad2deg(deg2rad(-45)), -45);
}

} // namespace
