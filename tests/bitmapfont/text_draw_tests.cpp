// Drawing texts: glyph placement on the back buffer, alignment, line feeds,
// rotation, layers, blend modes and effects.
#include "bitmapfont/bitmap_font.h"
#include "bitmapfont/text_draw.h"
#include "platform/render2d.h"
#include "tests/bitmapfont/font_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using TextDrawTest = FontDisplayTest;

// A font whose glyphs are recorded instead of drawn.
struct Recorded {
    // Each glyph drawn in any layer becomes one Call holding its code, position, layer and blend;
    // faces() keeps the face-layer calls in drawing order.
    std::shared_ptr<RecordingFX> fx = std::make_shared<RecordingFX>();
    std::vector<RecordingFX::Call> faces() const { return fx->of(eDrawCharStatus::Face); }
};

// Returns three records for one code, in the order shadow, border, face, sharing the advance;
// every other field keeps its GlyphRecord default.
std::vector<GlyphRecord> allLayers(int code, int advance) {
    std::vector<GlyphRecord> out;
    for (const char* tag : {"SHADOW", "BORDER", "FACE"}) {
        GlyphRecord r;
        r.code = code;
        r.tag = tag;
        r.advance = advance;
        out.push_back(r);
    }
    return out;
}

// Positions pass through float rotation and scaling, so they are compared within a thousandth,
// with the glyph code labelling a failure.
void expectAt(const RecordingFX::Call& c, float x, float y) {
    EXPECT_NEAR(c.x, x, 1e-3) << "code " << c.code;
    EXPECT_NEAR(c.y, y, 1e-3) << "code " << c.code;
}

} // namespace

// With offset (-2, -3) and a 10 by 12 drawn size at (100, 50), the lit pixels run across from 98
// to 98 + 10 - 1 = 107 and down from 47 to 58, whichever single layer the font holds.
TEST_F(TextDrawTest, AGlyphCoversItsOffsetBoxInEveryLayer) {
    for (const char* tag : {"SHADOW", "BORDER", "FACE"}) {
        SCOPED_TRACE(tag);
        GlyphRecord g;
        g.tag = tag;
        g.w = 10, g.h = 12;
        g.offsetX = -2, g.offsetY = -3, g.drawWidth = 10, g.drawHeight = 12;
        TBitmapFont font;
        loadInto(font, {g});
        clearBackBuffer();
        font.DrawText(u"A", 100, 50, 1, 0);
        const LitBox box = litBackBuffer();
        EXPECT_EQ((std::vector<int>{box.x, box.y, box.x + box.w - 1, box.y + box.h - 1}),
                  (std::vector<int>{98, 47, 107, 58}));
    }
}

TEST_F(TextDrawTest, AlignmentShiftsByTheScaledWidth) {
    // Widths: 'A' advance 50, 'B' draw width 51: the text measures 101.
    std::vector<GlyphRecord> glyphs = faceRecords({{65, 50}, {66, 52}});
    // Each case gives the align code, the draw scale and the expected x of the first face: left
    // and the unknown code 7 start at x, centre at 200 - 101 / 2 = 149.5, right at 200 - 101 = 99.
    struct Case {
        int align;
        float scale;
        float startX;
    } cases[] = {{0, 1.0f, 200.0f},
                 {1, 1.0f, 149.5f},
                 {1, 1.5f, 124.5f},
                 {2, 1.0f, 99.0f},
                 {7, 1.0f, 200.0f}};
    TBitmapFont font;
    loadInto(font, glyphs);
    ASSERT_EQ(font.GetTxtWidth(u"AB"), 101);
    Recorded rec;
    font.RenderFX = rec.fx;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        rec.fx->calls.clear();
        setDrawScale(c.scale, c.scale);
        font.DrawText(u"AB", 200, 30, 1, static_cast<uint8_t>(c.align));
        ASSERT_EQ(rec.faces().size(), 2u);
        expectAt(rec.faces()[0], c.startX, 30);
        expectAt(rec.faces()[1], c.startX + 50 * c.scale, 30);
    }
    // The scale is drawing state kept outside the font, so it is set back for the tests that
    // follow.
    setDrawScale(1, 1);
}

TEST_F(TextDrawTest, RightAlignedTextEndsAtXOnTheBackBuffer) {
    TBitmapFont font;
    loadInto(font, faceRecords({{65, 10}, {66, 10}})); // measures 10 + 9 = 19
    font.DrawText(u"AB", 300, 100, 1, 2);
    const LitBox box = litBackBuffer();
    // Right alignment starts the text 19 left of x, so the lit pixels cover 281 to 299 and end
    // just before x = 300.
    EXPECT_EQ(box.x, 281);
    EXPECT_EQ(box.x + box.w, 300);
}

TEST_F(TextDrawTest, ALineFeedStartsTheNextLineBelowTheStart) {
    std::vector<GlyphRecord> glyphs = faceRecords({{65, 8}, {66, 8}});
    GlyphRecord space;
    space.code = 32, space.drawHeight = 30;
    glyphs.push_back(space);
    TBitmapFont font;
    loadInto(font, glyphs);
    font.Kerning.SetVKerning(2.0f);
    Recorded rec;
    font.RenderFX = rec.fx;
    // The line step is the space's face height plus the vertical kerning, times the scale: 20 + 30
    // + 2 = 52 at scale 1 and 20 + (30 + 2) * 2 = 84 at scale 2, with x back at the start.
    for (auto [scale, secondY] : {std::pair{1.0f, 52.0f}, std::pair{2.0f, 84.0f}}) {
        rec.fx->calls.clear();
        setDrawScale(scale, scale);
        font.DrawText(u"A\nB", 10, 20, 1, 0);
        ASSERT_EQ(rec.faces().size(), 2u);
        expectAt(rec.faces()[0], 10, 20);
        expectAt(rec.faces()[1], 10, secondY);
    }
    setDrawScale(1, 1);
}

TEST_F(TextDrawTest, MissingGlyphsAreSkippedPerLayerAndOnlyFacesMoveThePen) {
    // 'A' has all layers, 'B' only a face, 'C' all layers; 'D' has nothing.
    std::vector<GlyphRecord> glyphs = allLayers(65, 10);
    glyphs.push_back(faceRecords({{66, 20}})[0]);
    for (const GlyphRecord& g : allLayers(67, 10))
        glyphs.push_back(g);
    TBitmapFont font;
    loadInto(font, glyphs);
    Recorded rec;
    font.RenderFX = rec.fx;
    font.Kerning.SetHKerning(1.0f);
    font.DrawText(u"ADBC", 0, 0, 1, 0);
    auto xs = [](const std::vector<RecordingFX::Call>& calls) {
        std::vector<float> out;
        for (const auto& c : calls)
            out.push_back(c.x);
        return out;
    };
    // Faces: 'A' at 0, 'D' has no glyph and leaves the pen, 'B' at 10 + 1 = 11, 'C' at 11 + 20 + 1
    // = 32.
    EXPECT_EQ(xs(rec.faces()), (std::vector<float>{0, 11, 32}));
    // 'B' is skipped in the border and shadow layers without moving their
    // pens, so their 'C' sits one advance left of its face.
    EXPECT_EQ(xs(rec.fx->of(eDrawCharStatus::Border)), (std::vector<float>{0, 11}));
    EXPECT_EQ(xs(rec.fx->of(eDrawCharStatus::Shadow)), (std::vector<float>{0, 11}));
}

TEST_F(TextDrawTest, ABorderWithoutImageLeavesTheBorderPenBehind) {
    std::vector<GlyphRecord> glyphs = allLayers(65, 10);
    for (const GlyphRecord& g : allLayers(66, 10))
        glyphs.push_back(g);
    glyphs[4].w = 0; // B's border has no picture
    TBitmapFont font;
    loadInto(font, glyphs);
    Recorded rec;
    font.RenderFX = rec.fx;
    font.DrawText(u"BA", 0, 0, 1, 0);
    // 'B' comes first but has no border picture, so the border pen stays at 0 and the border of
    // 'A' lands there, while its face and shadow move on to 10.
    ASSERT_EQ(rec.fx->of(eDrawCharStatus::Border).size(), 1u);
    EXPECT_EQ(rec.fx->of(eDrawCharStatus::Border)[0].code, 65);
    EXPECT_EQ(rec.fx->of(eDrawCharStatus::Border)[0].x, 0.0f);
    EXPECT_EQ(rec.faces()[1].x, 10.0f);
    EXPECT_EQ(rec.fx->of(eDrawCharStatus::Shadow)[1].x, 10.0f);
}

TEST_F(TextDrawTest, CodesAtOrBeyondTheTableLengthAreSkipped) {
    TBitmapFont font;
    loadInto(font, faceRecords({{65, 10}}));
    Recorded rec;
    font.RenderFX = rec.fx;
    // Codes 256 and 0xFFFF lie outside the loaded table and move no pen, so the three 'A' faces
    // land at 0, 10 and 20.
    font.DrawText(Text(u"A") + char16_t(256) + u"A" + char16_t(0xFFFF) + u"A", 0, 0, 1, 0);
    ASSERT_EQ(rec.faces().size(), 3u);
    EXPECT_EQ(rec.faces()[2].x, 20.0f);
}

TEST_F(TextDrawTest, RotationTurnsThePenPositionsAboutEachLinesStart) {
    std::vector<GlyphRecord> glyphs = faceRecords({{65, 10}});
    GlyphRecord space;
    space.code = 32, space.drawHeight = 20;
    glyphs.push_back(space);
    TBitmapFont font;
    loadInto(font, glyphs);
    Recorded rec;
    font.RenderFX = rec.fx;

    // A rotation of 0.005 degrees leaves the second glyph exactly one advance to the right, while
    // 0.02 degrees already turns it, the angle being taken in degrees.
    setDrawRotation(0.005f);
    font.DrawText(u"AA", 100, 100, 1, 0);
    expectAt(rec.faces()[1], 110, 100);

    rec.fx->calls.clear();
    setDrawRotation(0.02f);
    font.DrawText(u"AA", 100, 100, 1, 0);
    expectAt(rec.faces()[1], 100 + 10 * std::cos(0.02 * M_PI / 180),
             100 + 10 * std::sin(0.02 * M_PI / 180));

    rec.fx->calls.clear();
    // At 90 degrees each line's glyphs turn downwards, but the second line's start still moves
    // straight down by the space height 20, to (100, 120), so its glyphs continue the column at
    // 120 and 130.
    setDrawRotation(90);
    font.DrawText(u"AA\nAA", 100, 100, 1, 0);
    setDrawRotation(0);
    ASSERT_EQ(rec.faces().size(), 4u);
    expectAt(rec.faces()[0], 100, 100);
    expectAt(rec.faces()[1], 100, 110);
    expectAt(rec.faces()[2], 100, 120);
    expectAt(rec.faces()[3], 100, 130);
}

TEST(TextDrawMath, RotatePointAndRoundHalfAway) {
    const TDrawingPoint centre = MakeDrawingPoint(0, 0);
    // The direction of the point does not matter, only its distance.
    const TDrawingPoint q = RotatePoint(180, MakeDrawingPoint(0, 5), centre);
    EXPECT_NEAR(q.X, -5, 1e-5);
    EXPECT_NEAR(q.Y, 0, 1e-5);
    const TDrawingPoint same = RotatePoint(-0.01f, MakeDrawingPoint(3, 4), centre);
    EXPECT_EQ(same.X, 3.0f);
    EXPECT_EQ(same.Y, 4.0f);

    struct Case {
        double v;
        int want;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {0.49, 0}, {-0.5, -1}, {0, 0}, {7.4999, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfAway(c.v), c.want) << c.v;
}

TEST_F(TextDrawTest, BlendModesPerLayerAndTheCallersModeAfterwards) {
    TBitmapFont font;
    loadInto(font, allLayers(65, 10));
    font.SetShadowBlend(kBlendShade);
    font.SetBorderBlend(kBlendLight);
    font.SetFaceBlend(kBlendSolid);
    Recorded rec;
    font.RenderFX = rec.fx;
    auto blends = [&] {
        std::vector<int> out;
        for (const auto& c : rec.fx->calls)
            out.push_back(c.blend);
        return out;
    };
    // With applyBlend 1 each layer is drawn with its own mode, shadow then border then face, and
    // the caller's mask mode is in place again after the call.
    setBlendMode(kBlendMask);
    font.DrawText(u"A", 0, 0, 1, 0);
    EXPECT_EQ(blends(), (std::vector<int>{kBlendShade, kBlendLight, kBlendSolid}));
    EXPECT_EQ(getBlendMode(), kBlendMask);
    // With 0 or 2 the font's modes are ignored and all three layers use the mode already set.
    for (int applyBlend : {0, 2}) {
        rec.fx->calls.clear();
        font.DrawText(u"A", 0, 0, applyBlend, 0);
        EXPECT_EQ(blends(), (std::vector<int>{kBlendMask, kBlendMask, kBlendMask}));
    }
}

TEST_F(TextDrawTest, SwitchedOffLayersAreNotDrawn) {
    TBitmapFont font;
    loadInto(font, allLayers(65, 10));
    Recorded rec;
    font.RenderFX = rec.fx;
    font.SetDrawShadow(0);
    font.SetDrawBorder(0);
    font.DrawText(u"A", 0, 0, 1, 0);
    // With shadow and border switched off only the face is drawn; turning the border back on gives
    // two calls for the one glyph.
    ASSERT_EQ(rec.fx->calls.size(), 1u);
    EXPECT_EQ(rec.fx->calls[0].layer, eDrawCharStatus::Face);
    font.SetDrawBorder(1);
    rec.fx->calls.clear();
    font.DrawText(u"A", 0, 0, 1, 0);
    EXPECT_EQ(rec.fx->calls.size(), 2u);
}

namespace {
// Draws every glyph as 'B' and counts the calls it was shown.
struct SwapToB : iTextRendererFXBase {
    int seen = 0;
    int DrawFaceChar(TDrawCharAction& a) override {
        ++seen;
        // Replacing the code here makes the rest of the chain, and the drawing itself, use 'B'.
        a.Char = 66;
        return 0;
    }
};
} // namespace

TEST_F(TextDrawTest, EffectsRunInChainOrderAndMayChangeTheGlyph) {
    std::vector<GlyphRecord> glyphs = faceRecords({{65, 10}});
    GlyphRecord b;
    b.code = 66, b.w = 30, b.h = 2, b.advance = 40;
    glyphs.push_back(b);
    TBitmapFont font;
    loadInto(font, glyphs);
    auto swap = std::make_shared<SwapToB>();
    auto watcher = std::make_shared<RecordingFX>();
    watcher->handle = false;
    swap->ChainFX = watcher;
    font.RenderFX = swap;

    font.DrawText(u"", 0, 0, 1, 0);
    EXPECT_EQ(swap->seen, 0);
    font.DrawText(u"AA", 100, 100, 1, 0);
    EXPECT_EQ(swap->seen, 2);
    // Only the first effect gets the per-text calls; the chain sees the change.
    EXPECT_EQ(watcher->begins, 0);
    ASSERT_EQ(watcher->calls.size(), 2u);
    EXPECT_EQ(watcher->calls[0].code, 66);
    // The changed glyph is drawn and moves the pen by its own advance.
    expectAt(watcher->calls[1], 140, 100);
    const LitBox box = litBackBuffer();
    // The lit box starts at 100 and spans 40 + 30 = 70 pixels, B's advance plus its picture width,
    // at B's height of 2.
    EXPECT_EQ((std::vector<int>{box.x, box.w, box.h}), (std::vector<int>{100, 70, 2}));
}

TEST_F(TextDrawTest, AnEmptyTextStillBeginsAndEndsTheEffect) {
    TBitmapFont font;
    Recorded rec;
    font.RenderFX = rec.fx;
    // Even with nothing to draw and centre alignment, the effect gets exactly one begin call and
    // one end call.
    font.DrawText(u"", 5, 5, 1, 1);
    EXPECT_EQ(rec.fx->begins, 1);
    EXPECT_EQ(rec.fx->ends, 1);
    EXPECT_TRUE(rec.fx->calls.empty());
}

TEST_F(TextDrawTest, DrawingLeavesTheDrawingStateAsItWas) {
    TBitmapFont font;
    loadInto(font, allLayers(65, 10));
    // Physical pixel rounding, a virtual size, a scale and a blend mode are all set so the test
    // can check that DrawText restores each of them.
    font.PhisicalPixelRounding = 1;
    setVirtualSize(512, 384);
    setDrawScale(1.5f, 1.5f);
    setBlendMode(kBlendLight);
    font.DrawText(u"AA", 10, 10, 1, 0);
    EXPECT_EQ(virtualWidth(), 512);
    EXPECT_EQ(virtualHeight(), 384);
    EXPECT_EQ(getDrawScaleX(), 1.5f);
    EXPECT_EQ(getBlendMode(), kBlendLight);
    resetDrawState();
}

TEST_F(TextDrawTest, ADrawListShowsATextAsOneRunNotItsGlyphs) {
    HeadlessOptions options;
    options.drawLog = true;
    // The draw log is switched on, and its file is checked after frame 1 is presented.
    HeadlessBackend& b = install("at 1: capture text\n", options);
    ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
    TBitmapFont font;
    loadInto(font, allLayers(65, 10));
    font.SetFaceBlend(kBlendAlpha);
    setDrawAlpha(0.75f);
    font.DrawText(u"AA", 100, 50, 1, 0);
    font.DrawText(u"", 300, 50, 1, 0);
    setDrawAlpha(1.0f);
    b.presentFrame(1);
    // Two glyphs of 4x4 pixels in three layers, 10 apart.
    EXPECT_EQ(temp.readFile("out/text.draws"),
              "text\t" + temp.native("font.fmf") + ":AA\t100\t50\t114\t54\talpha\t0.75\n");
    const LitBox box = litBackBuffer();
    EXPECT_EQ((std::vector<int>{box.x, box.y, box.w, box.h}), (std::vector<int>{100, 50, 14, 4}));
}
