/*
 * Tests small framework value types: an RGB triple, a version triple, a scene's runtime counter
 * and a frames-per-second counter that keeps its state in globals. The random colour is checked by
 * reseeding the generator and drawing the same three numbers by hand. The FPS tests move the
 * headless clock forward through the fixture's back end.
 */
#include "framework/fps.h"
#include "framework/rgb.h"
#include "framework/scene.h"
#include "framework/version.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "tests/framework/types_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Rgb, CreateAndTheUnfinishedHexText) {
    // Create keeps each component as given, without clamping: 300 stays 300.
    vurkTRGB c = vurkTRGB::Create(1, 2, 300);
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.g, 2);
    EXPECT_EQ(c.b, 300);
    // rgb2Hex gives an empty text here.
    EXPECT_EQ(vurkTRGB::rgb2Hex(255, 0, 16), Text());
    vurkTRGB zero;
    EXPECT_EQ(zero.r + zero.g + zero.b, 0);
}

TEST(Rgb, RandomizeDrawsRedGreenBlueInOrder) {
    // The same seed before both draws, so randomize must take its three numbers in red, green,
    // blue order.
    seedRandom(12345);
    int r = randomInt(0, 255), g = randomInt(0, 255), b = randomInt(0, 255);
    seedRandom(12345);
    vurkTRGB c;
    EXPECT_EQ(c.randomize(), 0);
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
}

TEST(Version, TextAndParts) {
    EXPECT_EQ(vurkTVersion().getVersionString(), u"0.0.0");
    vurkTVersion v = vurkTVersion::Create(1, 0, 3);
    EXPECT_EQ(v.getVersionString(), u"1.0.3");
    // setVersionString returns 0 and leaves the parts unchanged.
    EXPECT_EQ(v.setVersionString(u"9.9.9"), 0);
    EXPECT_EQ(v.getVersionString(), u"1.0.3");
    EXPECT_EQ(v.setMajor(2), 0);
    EXPECT_EQ(v.setMinor(11), 0);
    EXPECT_EQ(v.setRevision(-4), 0);
    EXPECT_EQ(v.getMajor(), 2);
    EXPECT_EQ(v.getMinor(), 11);
    EXPECT_EQ(v.getRevision(), -4);
    // A negative revision is printed with its minus sign after the dot.
    EXPECT_EQ(v.getVersionString(), u"2.11.-4");
}

class CountingScene : public vurkTScene {
  public:
    // Prepare adds 100 and Update adds 1, so Prepare plus two Updates gives 102.
    int Prepare() override { return _incRuntime(100); }
    int Update() override { return _incRuntime(1); }
    int Leave() override { return resetRuntime(); }
};

TEST(Scene, RuntimeCountsUpAndResets) {
    CountingScene s;
    EXPECT_EQ(s.getRuntime(), 0);
    EXPECT_EQ(s._caption, Text());
    vurkTScene& base = s;
    EXPECT_EQ(base.Prepare(), 0);
    base.Update();
    base.Update();
    EXPECT_EQ(base.getRuntime(), 102);
    // Leave passes on resetRuntime's return value, 1.
    EXPECT_EQ(base.Leave(), 1);
    EXPECT_EQ(base.getRuntime(), 0);
}

class FpsTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The counters are globals, so each test resets them to start from the same state.
        gVurkFpsFrames = 0;
        gVurkFpsNextUpdate = 0;
        gVurkFpsLastCount = 0;
    }
    void advanceTo(int64_t ms) { backend->waitUntilMs(ms); }
};

TEST_F(FpsTest, CountsTheFramesOfTheLastSecond) {
    const int64_t start = millisecondsNow();
    EXPECT_EQ(vurkTFPS::Calc(), 1);
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ(vurkTFPS::Calc(), 1);
    // The next count is taken only once the clock has passed start + 1000.
    advanceTo(start + 1000);
    EXPECT_EQ(vurkTFPS::Calc(), 1);
    advanceTo(start + 1001);
    // The 42nd call, the first one past start + 1000, reports 41. The next update is then set 1000
    // ms ahead and the frame counter restarts at 0.
    EXPECT_EQ(vurkTFPS::Calc(), 41);
    EXPECT_EQ(gVurkFpsNextUpdate, start + 2001);
    EXPECT_EQ(gVurkFpsFrames, 0);
    advanceTo(start + 2002);
    EXPECT_EQ(vurkTFPS::Calc(), 1);
}

TEST_F(FpsTest, DrawCountsAFrame) {
    EXPECT_EQ(vurkTFPS::DrawFPS(10, 10), 0);
    // DrawFPS counts through the same globals: after one call the last count is 1, and after a
    // second call one frame is counted.
    EXPECT_EQ(gVurkFpsLastCount, 1);
    vurkTFPS::DrawFPS(10, 10);
    EXPECT_EQ(gVurkFpsFrames, 1);
}

} // namespace
