// The drawing list: the rectangle each call covers, checked against the
// pixels it lights; what is left out; pictures' sources; text runs; the lines
// written beside a capture.
#include "gfx_support.h"

#include "platform/core/gfx/draw_log.h"
#include "platform/core/gfx/render_core.h"
#include "platform/render2d.h"
#include "platform/stream.h"
#include "tests/platform/base_temp_folder.h"

#include <cmath>
#include <string>

namespace {

// Turns the drawing list on for each test and off again before the base fixture's teardown, so
// recording does not carry into other tests.
class GfxDrawLogTest : public GfxDisplayTest {
  protected:
    void SetUp() override {
        GfxDisplayTest::SetUp();
        draw_log_keep(true);
    }
    void TearDown() override {
        draw_log_keep(false);
        GfxDisplayTest::TearDown();
    }
};

// Writes `copies` solid light PNGs of w x h back to back into the file and
// gives its path.
Text writePngs(const TempFolder& temp, const std::string& name, int w, int h, int copies = 1) {
    // Colour type 2 is PNG's RGB, with three samples a pixel, here all 200.
    PngSpec spec;
    spec.width = w, spec.height = h, spec.colorType = 2;
    spec.samples.assign(static_cast<size_t>(w * h * 3), 200);
    const std::vector<uint8_t> png = encodeTestPng(spec);
    std::string bytes;
    // Repeating the encoded bytes puts a second complete PNG right after the first, so one stream
    // can yield two pictures in turn.
    for (int i = 0; i < copies; ++i)
        bytes.append(png.begin(), png.end());
    temp.writeFile(name, bytes);
    return temp.text(name);
}

// The noted rectangle, rounded out to whole pixels.
Box noted(const DrawLogEntry& e) {
    // Floors the low edges and ceils the high ones: x 290.3 to 330.6 becomes x 290, width 41.
    const int x0 = static_cast<int>(std::floor(e.x0)), y0 = static_cast<int>(std::floor(e.y0));
    return {x0, y0, static_cast<int>(std::ceil(e.x1)) - x0, static_cast<int>(std::ceil(e.y1)) - y0};
}

} // namespace

TEST_F(GfxDrawLogTest, ARectangleCoversWhatTheCallLights) {
    struct Case {
        const char* what;
        float anchorX, anchorY, scaleX, scaleY, rotation;
        int clipX, clipY, clipW, clipH;
        // Worked from the 40x20 image at (300, 200). Anchored at (10, 5), it starts at 290, 195.
        // With anchor (20, 10) scaled 2 by 0.5, it spans x 300 - 40 = 260 to 340 and y 195..205.
        // Mirrored with anchor 10, it spans 270..310. Turned 90, it spans x 280..300, y 200..240.
        // Scaled 30, its right edge stops at the screen's 1024, and the clip cuts x to 310..320.
        float x0, y0, x1, y1; // expected exactly, unless rotated
    } cases[] = {
        {"plain", 0, 0, 1, 1, 0, 0, 0, 1024, 768, 300, 200, 340, 220},
        {"anchored", 10, 5, 1, 1, 0, 0, 0, 1024, 768, 290, 195, 330, 215},
        {"scaled", 20, 10, 2, 0.5f, 0, 0, 0, 1024, 768, 260, 195, 340, 205},
        {"mirrored", 10, 0, -1, 1, 0, 0, 0, 1024, 768, 270, 200, 310, 220},
        {"clipped", 0, 0, 1, 1, 0, 310, 0, 10, 768, 310, 200, 320, 220},
        {"off the screen's edge", 0, 0, 30, 1, 0, 0, 0, 1024, 768, 300, 200, 1024, 220},
        {"quarter turn", 0, 0, 1, 1, 90, 0, 0, 1024, 768, 280, 200, 300, 240},
        {"turned 30 degrees", 20, 10, 1, 1, 30, 0, 0, 1024, 768, 0, 0, 0, 0},
    };
    const Image img = solidImage(40, 20, {200, 200, 200, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetDrawState();
        clearBackBuffer();
        draw_log_clear();
        setImageAnchor(img, c.anchorX, c.anchorY);
        setDrawScale(c.scaleX, c.scaleY);
        setDrawRotation(c.rotation);
        setClipRect(c.clipX, c.clipY, c.clipW, c.clipH);
        drawImageFrame(img, 300, 200, 0);
        ASSERT_EQ(draw_log_entries().size(), 1u);
        const DrawLogEntry& e = draw_log_entries()[0];
        EXPECT_FALSE(e.text);
        // The extent of the lit pixels over the whole screen, which was cleared just before.
        const Box lit = litBox(0, 0, 1024, 768);
        const Box box = noted(e);
        // The lit pixels lie inside the noted rectangle and fill it within
        // a pixel of its edges (drawing samples pixel centres).
        EXPECT_GE(lit.x, box.x);
        EXPECT_GE(lit.y, box.y);
        EXPECT_LE(lit.x + lit.w, box.x + box.w);
        EXPECT_LE(lit.y + lit.h, box.y + box.h);
        // Each axis may lose up to one unlit pixel at each edge, hence 2.
        EXPECT_LE(box.w - lit.w, 2);
        EXPECT_LE(box.h - lit.h, 2);
        if (c.rotation == 0.0f || c.rotation == 90.0f) {
            EXPECT_NEAR(e.x0, c.x0, 1e-3);
            EXPECT_NEAR(e.y0, c.y0, 1e-3);
            EXPECT_NEAR(e.x1, c.x1, 1e-3);
            EXPECT_NEAR(e.y1, c.y1, 1e-3);
        }
    }
}

TEST_F(GfxDrawLogTest, CallsThatDrawNothingAreLeftOut) {
    // Left out: alpha 0 or NaN in alpha and light modes, scale 0, and a clip of width 0. Solid
    // mode is listed even at alpha 0, with alpha 0; mask is listed with alpha 1 whatever was set,
    // and alpha 3 is listed as 1.
    struct Case {
        const char* what;
        int blend;
        float alpha, scale;
        int clipW;
        bool listed;
        float listedAlpha;
    } cases[] = {
        {"alpha 0 in alpha mode", kBlendAlpha, 0.0f, 1, 1024, false, 0},
        {"alpha 0 in light mode", kBlendLight, 0.0f, 1, 1024, false, 0},
        {"NaN alpha in alpha mode", kBlendAlpha, NAN, 1, 1024, false, 0},
        {"scale 0", kBlendAlpha, 1.0f, 0, 1024, false, 0},
        {"clipped away", kBlendAlpha, 1.0f, 1, 0, false, 0},
        {"alpha 0 in solid mode draws", kBlendSolid, 0.0f, 1, 1024, true, 0.0f},
        {"mask ignores alpha", kBlendMask, 0.25f, 1, 1024, true, 1.0f},
        {"alpha above 1 counts as 1", kBlendAlpha, 3.0f, 1, 1024, true, 1.0f},
        {"half alpha", kBlendShade, 0.5f, 1, 1024, true, 0.5f},
    };
    const Image img = solidImage(8, 8, {255, 255, 255, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetDrawState();
        draw_log_clear();
        setBlendMode(c.blend);
        setDrawAlpha(c.alpha);
        setDrawScale(c.scale, c.scale);
        setClipRect(0, 0, c.clipW, 768);
        drawImageFrame(img, 10, 10, 0);
        ASSERT_EQ(draw_log_entries().size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(draw_log_entries()[0].blendMode, c.blend);
            EXPECT_FLOAT_EQ(draw_log_entries()[0].alpha, c.listedAlpha);
        }
    }
    draw_log_clear();
    // A null picture and frame 1 of a one-frame picture are both left out.
    drawImageFrame(nullptr, 10, 10, 0);
    drawImageFrame(img, 10, 10, 1);
    EXPECT_TRUE(draw_log_entries().empty()) << "no picture, or a frame that does not exist";
}

TEST_F(GfxDrawLogTest, ListedWithoutRasterisingAndOnlyWhileKept) {
    const Image img = solidImage(8, 8, {255, 255, 255, 255});
    // With pixels off, the call is still listed, yet nothing is lit.
    render_core_set_rasterize(false);
    drawImageFrame(img, 10, 10, 0);
    render_core_set_rasterize(true);
    EXPECT_EQ(draw_log_entries().size(), 1u) << "drawing state is tracked without pixels";
    EXPECT_EQ(litBox(0, 0, 1024, 768).w, 0);
    // Once the list is no longer kept, neither a plain draw nor one inside a text run is listed.
    draw_log_keep(false);
    drawImageFrame(img, 10, 10, 0);
    {
        const TextRunNote run(u"x");
        drawImageFrame(img, 20, 10, 0);
    }
    EXPECT_TRUE(draw_log_entries().empty());
}

TEST_F(GfxDrawLogTest, APictureNamesTheFileItWasLoadedFrom) {
    TempFolder temp;
    // Two PNGs back to back; the second is read through a view of the stream the first was read
    // from.
    const Text path = writePngs(temp, "Pic.png", 2, 2, 2);

    const Image fromPath = loadImageFrom(path, 0);
    ByteStream file = openByteStream(path, true, false);
    const Image first = loadImageFrom(file, 0);
    const Image second = loadImageFrom(openByteStreamView(file, true, false), 0);
    const std::string bytes = temp.readFile("Pic.png");
    const Image fromMemory = loadImageFrom(openMemoryStream({bytes.begin(), bytes.end()}), 0);
    // Loads from a locked frame's pixels; the frame is unlocked only after the load.
    const Image fromPixels = loadImageFrom(lockImageFrame(fromPath, 0), 0);
    unlockImageFrame(fromPath, 0);
    closeByteStream(file);
    for (const Image& img : {fromPath, first, second, fromMemory, fromPixels}) {
        ASSERT_TRUE(img);
        drawImageFrame(img, 0, 0, 0);
    }
    // The fields, tab-separated, are kind, source, left, top, right, bottom, blend and alpha. The
    // three pictures read from the file, through the path, the stream and the view, name its
    // native path; the ones from memory bytes and from pixels name buffer. With no blend mode set,
    // each is listed as mask with alpha 1.
    const std::string fromFile = "picture\t" + temp.native("Pic.png") + "\t0\t0\t2\t2\tmask\t1\n";
    const std::string buffer = "picture\tbuffer\t0\t0\t2\t2\tmask\t1\n";
    EXPECT_EQ(draw_log_text(), fromFile + fromFile + fromFile + buffer + buffer);
}

TEST_F(GfxDrawLogTest, ATextRunIsOneLineOverItsGlyphs) {
    TempFolder temp;
    // The run's line names this file as its font.
    const Image glyph = loadImageFrom(writePngs(temp, "font.fmf", 4, 6), 0);
    const Image frame = solidImage(50, 30, {9, 9, 9, 255});
    ASSERT_TRUE(glyph);

    // One glyph picture drawn with the blend and alpha given.
    const auto glyphAt = [&](float x, float y, int blend, float alpha) {
        setBlendMode(blend);
        setDrawAlpha(alpha);
        drawImageFrame(glyph, x, y, 0);
    };
    drawImageFrame(frame, 0, 0, 0);
    {
        const TextRunNote run(u"a\tb\\c\nd");
        glyphAt(10, 5, kBlendAlpha, 0.5f); // a shadow layer
        {
            // A run opened inside another adds no line of its own; its glyph widens the outer run.
            const TextRunNote inner(u"inner");
            glyphAt(20, 8, kBlendSolid, 0.5f);
        }
        glyphAt(40, 40, kBlendAlpha, 0.0f); // invisible: does not widen the run
        glyphAt(12, 4, kBlendMask, 0.0f);   // the face layer
    }
    {
        // A run whose only glyph is invisible writes no line.
        const TextRunNote invisible(u"faded");
        glyphAt(100, 100, kBlendAlpha, 0.0f);
    }
    // Outside any run, the glyph is listed as a picture of its own.
    glyphAt(60, 60, kBlendLight, 1.0f);
    const std::string font = temp.native("font.fmf");
    // The run's box joins its 4x6 glyphs: (10, 5) to (14, 11), (20, 8) to (24, 14) and (12, 4) to
    // (16, 10) give 10, 4, 24, 14, and the invisible one at (40, 40) is left out. The run carries
    // mask and 1, the face glyph's mode and listed alpha.
    EXPECT_EQ(draw_log_text(), "picture\tbuffer\t0\t0\t50\t30\tmask\t1\n"
                               "text\t" +
                                   font +
                                   ":a\\tb\\\\c\\nd\t10\t4\t24\t14\tmask\t1\n"
                                   "picture\t" +
                                   font + "\t60\t60\t64\t66\tlight\t1\n");
}
