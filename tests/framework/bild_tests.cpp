/*
 * Tests how vurkTBild and vurkTImage load PNGs, keep their box edges x1, x2, y1, y2, trace their
 * work and paint to the back buffer. The fixture writes a 40×20 red and a 4×4 green picture for
 * every test. setXY recomputes the box from X, Y, W, H and isCentered: a centred box reaches half
 * the size each way from the position, and a top-left box runs from the position over the full
 * size. setHandleTopLeft changes the flag and the picture's anchor, but the box keeps its edges
 * until the next setXY. A failed load still records its url and traces an unload of the old
 * picture.
 */
#include "framework/bild.h"
#include "framework/image.h"
#include "platform/display.h"
#include "platform/render2d.h"
#include "tests/framework/types_fixture.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class BildTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        wide = writePng("wide.png", 40, 20, 255, 0, 0);
        small = writePng("small.png", 4, 4, 0, 255, 0);
    }
    Text wide;
    Text small;
};

// Compares all four box edges, each with float tolerance.
void expectBox(const vurkTBild& b, float x1, float x2, float y1, float y2) {
    EXPECT_FLOAT_EQ(b.x1, x1);
    EXPECT_FLOAT_EQ(b.x2, x2);
    EXPECT_FLOAT_EQ(b.y1, y1);
    EXPECT_FLOAT_EQ(b.y2, y2);
}

TEST_F(BildTest, BoxFollowsTheAnchor) {
    struct Case {
        int center;
        float x1, x2, y1, y2;
        float anchorX, anchorY;
    };
    // Position (100, 50) with the 40×20 picture: centred gives 100±20 and 50±10 with the anchor at
    // the half size (20, 10); top-left gives 100..140 and 50..70 with the anchor at 0, 0.
    const Case cases[] = {
        {1, 80, 120, 40, 60, 20, 10},
        {0, 100, 140, 50, 70, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.center);
        vurkTBild b = vurkTBild::Create();
        // LoadFromDisk returns 0 both here and on the failed load below, so the result says
        // nothing about success; isLoaded and data do.
        EXPECT_EQ(b.LoadFromDisk(wide, c.center, -1), 0);
        EXPECT_EQ(b.setXY(100, 50), 1);
        EXPECT_EQ(b.isCentered, c.center);
        expectBox(b, c.x1, c.x2, c.y1, c.y2);
        EXPECT_FLOAT_EQ(imageAnchorX(b.data), c.anchorX);
        EXPECT_FLOAT_EQ(imageAnchorY(b.data), c.anchorY);
    }
}

TEST_F(BildTest, SuccessfulLoadSetsSizeLabelAndTracesOnce) {
    vurkTBild b;
    EXPECT_EQ(b.LoadFromDisk(wide, 0, -1), 0);
    EXPECT_EQ(b.isLoaded, 1);
    ASSERT_TRUE(b.data);
    EXPECT_FLOAT_EQ(b.W, 40);
    EXPECT_FLOAT_EQ(b.H, 20);
    EXPECT_EQ(b.url, wide);
    EXPECT_EQ(b.label, wide);
    expectBox(b, 0, 40, 0, 20);
    EXPECT_EQ(traceTexts(), Strings{"vurkTBild: Lade(" + toUtf8(wide) + ")"});
}

// The trace order is: the attempt, the unload of the old picture (new url, old label), then the
// failure. W, H and label keep the last good values, and url takes the new path.
TEST_F(BildTest, FailedLoadAfterSuccessKeepsTheOldSizeAndLabel) {
    vurkTBild b;
    b.LoadFromDisk(wide, 1, -1);
    Text missing = temp.text("missing.png");
    EXPECT_EQ(b.LoadFromDisk(missing, 1, -1), 0);
    EXPECT_EQ(b.isLoaded, 0);
    EXPECT_FALSE(b.data);
    EXPECT_FLOAT_EQ(b.W, 40);
    EXPECT_FLOAT_EQ(b.H, 20);
    EXPECT_EQ(b.label, wide);
    EXPECT_EQ(b.url, missing);
    std::string m = toUtf8(missing), w = toUtf8(wide);
    EXPECT_EQ(traceTexts(), (Strings{"vurkTBild: Lade(" + w + ")", "vurkTBild: Lade(" + m + ")",
                                     "vurkTBild: " + m + " (" + w + ") entladen.",
                                     "vurkTBild: Laden nicht erfolgreich (" + m + ")"}));
    EXPECT_EQ(b.Paint(), 0);
}

TEST_F(BildTest, LoadWithoutCentringKeepsTheFlagAndTheBoxFollowsIt) {
    vurkTBild b;
    b.LoadFromDisk(small, 1, -1);
    b.setXY(10, 10);
    // The box is rebuilt from the new 40×20 size with the kept centred flag: 10±20 and 10±10.
    b.LoadFromDisk(wide, 0, -1);
    EXPECT_EQ(b.isCentered, 1);
    expectBox(b, -10, 30, 0, 20);
    // The new picture itself is anchored at its top-left corner.
    EXPECT_FLOAT_EQ(imageAnchorX(b.data), 0);
}

TEST_F(BildTest, TopLeftHandleLeavesTheCentredBoxUntilTheNextMove) {
    vurkTBild b;
    b.LoadFromDisk(wide, 1, -1);
    b.setXY(100, 50);
    // Returns 1 only when it actually switches from centred to top-left; the second call below
    // returns 0.
    EXPECT_EQ(b.setHandleTopLeft(), 1);
    EXPECT_EQ(b.isCentered, 0);
    EXPECT_FLOAT_EQ(imageAnchorX(b.data), 0);
    EXPECT_FLOAT_EQ(imageAnchorY(b.data), 0);
    expectBox(b, 80, 120, 40, 60);
    EXPECT_EQ(b.setHandleTopLeft(), 0);
    b.setXY(100, 50);
    expectBox(b, 100, 140, 50, 70);
}

TEST_F(BildTest, CentreAndTopLeftWithoutPicture) {
    vurkTBild b;
    b.W = 40;
    b.H = 20;
    b.X = 100;
    b.Y = 50;
    b.isCentered = 1;
    // With no picture loaded, setHandleTopLeft returns 0 and leaves the flag alone. Center also
    // returns 0, and the test expects it to leave the flag cleared and the box top-left.
    EXPECT_EQ(b.setHandleTopLeft(), 0);
    EXPECT_EQ(b.isCentered, 1);
    EXPECT_EQ(b.Center(), 0);
    EXPECT_EQ(b.isCentered, 0);
    expectBox(b, 100, 140, 50, 70);
}

TEST_F(BildTest, ResetDropsThePictureAndKeepsTheSize) {
    vurkTBild b;
    b.LoadFromDisk(wide, 1, -1);
    b.setXY(100, 50);
    b.sc = 2;
    b.rot = 45;
    // reset clears the picture, X, sc, rot and the box. It keeps isCentered, W, H, url and label,
    // so the setXY below rebuilds a centred 40×20 box.
    EXPECT_EQ(b.reset(), 0);
    EXPECT_FALSE(b.data);
    EXPECT_EQ(b.isLoaded, 0);
    EXPECT_EQ(b.isCentered, 1);
    EXPECT_FLOAT_EQ(b.X, 0);
    EXPECT_FLOAT_EQ(b.sc, 0);
    EXPECT_FLOAT_EQ(b.rot, 0);
    expectBox(b, 0, 0, 0, 0);
    EXPECT_EQ(b.url, wide);
    EXPECT_EQ(b.label, wide);
    b.setXY(10, 10);
    expectBox(b, -10, 30, 0, 20);
    EXPECT_EQ(b.Center(), 0);
}

TEST_F(BildTest, PaintDrawsAtThePositionAndPaintXYElsewhere) {
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    vurkTBild b;
    b.LoadFromDisk(small, 0, 0);
    b.setXY(10, 20);
    // Without centring the 4×4 picture covers 10..13 by 20..23; the checks on pixels 9 and 14 show
    // its edges.
    EXPECT_EQ(b.Paint(), 1);
    EXPECT_EQ(b.PaintXY(100, 200), 1);
    EXPECT_FLOAT_EQ(b.X, 10);
    EXPECT_FLOAT_EQ(b.Y, 20);
    b.Center();
    // X and Y stay 10, 20, so PaintXY does not move the holder. Once centred, the 4×4 picture
    // covers 298..301, so 297 stays black.
    EXPECT_EQ(b.PaintXY(300, 300), 1);
    PixelBuffer shot = grabBackBuffer(0, 0, 1024, 768);
    const std::vector<int> green{0, 255, 0}, black{0, 0, 0};
    EXPECT_EQ(rgbAt(shot, 10, 20), green);
    EXPECT_EQ(rgbAt(shot, 13, 23), green);
    EXPECT_EQ(rgbAt(shot, 9, 20), black);
    EXPECT_EQ(rgbAt(shot, 14, 20), black);
    EXPECT_EQ(rgbAt(shot, 100, 200), green);
    EXPECT_EQ(rgbAt(shot, 298, 298), green);
    EXPECT_EQ(rgbAt(shot, 297, 298), black);
}

TEST_F(BildTest, PaintingAnEmptyHolderDrawsNothingAndTraces) {
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    vurkTBild b;
    EXPECT_EQ(b.Paint(), 0);
    // PaintXY's error trace adds the coordinates with eight decimals; url and label are empty
    // here.
    EXPECT_EQ(b.PaintXY(3.5f, -2), 0);
    b.LoadFromDisk(small, 0, 0);
    // Unload returns 1 when it drops a loaded picture.
    EXPECT_EQ(b.Unload(), 1);
    EXPECT_EQ(b.isLoaded, 0);
    EXPECT_EQ(b.Paint(), 0);
    std::string s = toUtf8(small);
    EXPECT_EQ(
        traceTexts(),
        (Strings{"vurkTBild: PaintErr:  ()", "vurkTBild: PaintErr:  () an 3.50000000/-2.00000000",
                 "vurkTBild: Lade(" + s + ")", "vurkTBild: " + s + " (" + s + ") entladen.",
                 "vurkTBild: PaintErr: " + s + " (" + s + ")"}));
    PixelBuffer shot = grabBackBuffer(0, 0, 8, 8);
    EXPECT_EQ(rgbAt(shot, 0, 0), (std::vector<int>{0, 0, 0}));
}

TEST_F(BildTest, BoxCoordinatesTrace) {
    vurkTBild b;
    b.LoadFromDisk(wide, 1, -1);
    b.setXY(100, 50);
    // The trace lists the edges in the order x1, y1, x2, y2, not the order of the fields.
    EXPECT_EQ(b.debugOutputCoords(), 0);
    EXPECT_EQ(traceTexts().back(), "vurkTBild: Box-Koordinaten (x1,y1,x2,y2): "
                                   "(80.0000000,40.0000000,120.000000,60.0000000)");
}

TEST_F(BildTest, ImageTypeIsAnImageHolder) {
    vurkTImage img = vurkTImage::Create();
    EXPECT_EQ(img.isLoaded, 0);
    EXPECT_FLOAT_EQ(img.W, 0);
    img.LoadFromDisk(wide, 1, -1);
    img.setXY(100, 50);
    expectBox(img, 80, 120, 40, 60);
}

} // namespace
