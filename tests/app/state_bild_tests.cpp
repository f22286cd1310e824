// The image holder: loading once per url, failed loads, painting, and the
// trace lines of each.
#include "tests/app/state_fixture.h"

#include "app/bild.h"
#include "platform/display.h"
#include "platform/render2d.h"

namespace {

class Bild : public StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
        write_png("pics/red.png", 4, 2, 255, 0, 0);
        write_png("pics/green.png", 6, 6, 0, 255, 0);
        red = temp.text("pics/red.png");
        green = temp.text("pics/green.png");
    }
    // The game's trace lines, without their frame and number.
    std::vector<std::string> traces() {
        std::vector<std::string> lines;
        std::istringstream in(log("trace.log"));
        std::string row;
        while (std::getline(in, row))
            lines.push_back(row.substr(row.find(": ") + 2));
        return lines;
    }
    // The red component of the back buffer at (x, y).
    int red_at(int x, int y) {
        PixelBuffer px = grabBackBuffer(x, y, 1, 1);
        return px->pixels[0];
    }

    Text red, green;
};

TEST_F(Bild, SameUrlLoadsOnceWhateverTheFlags) {
    TBild b;
    b.LoadFromDisk(red, 0);
    b.Center();
    // Replacing the file shows whether it is read again.
    write_png("pics/red.png", 8, 8, 9, 9, 9);
    b.LoadFromDisk(red, -1);
    EXPECT_EQ(b.isLoaded, 1);
    EXPECT_EQ(b.W, 4);
    EXPECT_EQ(b.H, 2);
    EXPECT_EQ(toUtf8(b.label), toUtf8(red));
    EXPECT_EQ(imageAnchorX(b.data), 2);
    EXPECT_EQ(traces(), std::vector<std::string>{"TBild: Unnoetiges Neu-Laden von " + toUtf8(red) +
                                                 " verhindert!"});

    // After an unload, or under another spelling, the file is read again.
    b.Unload();
    b.LoadFromDisk(red, 0);
    EXPECT_EQ(b.W, 8);
    write_png("pics/red.png", 3, 3, 1, 1, 1);
    b.LoadFromDisk(temp.text("pics/RED.png"), 0);
    EXPECT_EQ(b.isLoaded, 1);
    EXPECT_EQ(b.W, 3);
    EXPECT_EQ(imageAnchorX(b.data), 0);
}

TEST_F(Bild, FailedLoadEmptiesTheHolderAndKeepsTheLastSize) {
    TBild b;
    b.LoadFromDisk(green, 0);
    const Text missing = temp.text("pics/missing.png");
    b.LoadFromDisk(missing, 0);
    EXPECT_EQ(b.isLoaded, 0);
    EXPECT_FALSE(b.data);
    EXPECT_EQ(toUtf8(b.url), toUtf8(missing));
    EXPECT_EQ(toUtf8(b.label), toUtf8(green));
    EXPECT_EQ(b.W, 6);
    EXPECT_EQ(b.H, 6);
    b.Center();
    b.setHandleTopLeft();
    const std::string m = toUtf8(missing), g = toUtf8(green);
    EXPECT_EQ(traces(), (std::vector<std::string>{"TBild: " + m + " (" + g + ") entladen.",
                                                  "TBild: Laden nicht erfolgreich (" + m + ")"}));
}

TEST_F(Bild, PaintDrawsOnlyALoadedPicture) {
    TBild b;
    b.setXY(100, 50);
    clearBackBuffer();
    b.Paint();
    b.PaintXY(512, 384);
    EXPECT_EQ(red_at(100, 50), 0);

    b.LoadFromDisk(red, 0);
    b.Paint();
    EXPECT_EQ(red_at(101, 50), 255);
    // PaintXY draws elsewhere and leaves the holder's place alone.
    b.PaintXY(300, 300);
    EXPECT_EQ(red_at(301, 300), 255);
    EXPECT_EQ(b.X, 100);
    EXPECT_EQ(b.Y, 50);

    EXPECT_EQ(traces(), (std::vector<std::string>{
                            "TBild: PaintErr:  ()",
                            "TBild: PaintErr:  () an 512.000000/384.000000",
                        }));
}

} // namespace
