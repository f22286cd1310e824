// Measuring texts, drawing them wrapped to a width, and the glyph accessors.
#include "bitmapfont/bitmap_font.h"
#include "platform/render2d.h"
#include "tests/bitmapfont/font_fixtures.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using TextMeasureTest = FontDisplayTest;

GlyphRecord glyph(int code, int advance, int drawWidth, int drawHeight = 4) {
    GlyphRecord g;
    g.code = code;
    g.advance = advance;
    g.drawWidth = drawWidth;
    g.drawHeight = drawHeight;
    return g;
}

// Face positions of a DrawTextMaxWidth call as (code, x, y).
std::vector<std::tuple<int, float, float>> wrapped(TBitmapFont& font, const Text& text, float y,
                                                   double maxWidth) {
    auto fx = std::make_shared<RecordingFX>();
    font.RenderFX = fx;
    font.DrawTextMaxWidth(text, 10, y, maxWidth, 1);
    font.RenderFX = nullptr;
    std::vector<std::tuple<int, float, float>> out;
    for (const auto& c : fx->of(eDrawCharStatus::Face))
        out.emplace_back(c.code, c.x, c.y);
    return out;
}

} // namespace

TEST_F(TextMeasureTest, WidthSumsAdvancesAndKerningAndEndsWithTheDrawWidth) {
    TBitmapFont font;
    GlyphRecord shadowOnly = glyph(67, 30, 30);
    shadowOnly.tag = "SHADOW";
    loadInto(font, {glyph(65, 10, 9), glyph(66, 12, 11), shadowOnly});
    struct Case {
        const char16_t* text;
        float hkf;
        int want;
    } cases[] = {
        {u"A", 0.0f, 9},
        {u"AB", 1.0f, 23},
        {u"AB", 0.5f, 21},
        {u"AB", 0.0f, 21},
        // A line feed adds nothing; nor do codes without a face glyph.
        {u"A\nB", 0.0f, 21},
        {u"ZZ", 1.0f, 0},
        {u"", 1.0f, 0},
        {u"A\u0100", 0.0f, 9},
        // C has an empty face record: it adds HKF and ends with width 0.
        {u"AC", 1.0f, 12},
    };
    for (const Case& c : cases) {
        font.Kerning.SetHKerning(c.hkf);
        EXPECT_EQ(font.GetTxtWidth(c.text), c.want) << "hkf " << c.hkf;
    }
}

// Glyphs stay within +-4096, yet a long enough text sums beyond the int
// range: its width stops at the range's end, and aligning by it draws nothing.
TEST_F(TextMeasureTest, AWidthBeyondTheIntRangeStopsAtItsEnd) {
    GlyphRecord wide = glyph(65, 4096, 4096), back = glyph(66, -4096, -4096);
    wide.w = back.w = 0; // no pictures: measured, never drawn
    TBitmapFont font;
    loadInto(font, {wide, back, glyph(67, 10, 9)});
    const Text far(600000, u'A');
    EXPECT_EQ(font.GetTxtWidth(far), INT32_MAX);
    EXPECT_EQ(font.GetTxtWidth(Text(600000, u'B')), INT32_MIN);
    EXPECT_EQ(font.GetTxtWidth(u"AC"), 4096 + 9);
    for (uint8_t align : {1, 2}) {
        auto fx = std::make_shared<RecordingFX>();
        font.RenderFX = fx;
        font.DrawText(far + u"C", 500, 100, 1, align);
        font.RenderFX = nullptr;
        ASSERT_EQ(fx->of(eDrawCharStatus::Face).size(), 1u);
        EXPECT_LT(fx->of(eDrawCharStatus::Face)[0].x, -1.0e9f);
    }
}

TEST_F(TextMeasureTest, FontHeightIsTheSpaceFaceHeight) {
    TBitmapFont none;
    loadInto(none, {glyph(65, 10, 9, 17)});
    EXPECT_EQ(none.GetFontHeight(), 0);
    TBitmapFont font;
    loadInto(font, {glyph(32, 10, 9, 17)});
    EXPECT_EQ(font.GetFontHeight(), 17);
}

TEST_F(TextMeasureTest, WrappingBreaksWhereTheDrawnWidthReachesTheLimit) {
    TBitmapFont font;
    loadInto(font, {glyph(65, 10, 9), glyph(32, 10, 9, 20)});
    font.Kerning.SetVKerning(1.0f);
    using Out = std::vector<std::tuple<int, float, float>>;
    // 10 + 9 < 30 - 1 fits, 20 + 9 does not.
    EXPECT_EQ(wrapped(font, u"AAAA", 5, 30),
              (Out{{65, 10, 5}, {65, 20, 5}, {65, 10, 26}, {65, 20, 26}}));
    // A limit below the first glyph: it stays on the first line, each
    // following glyph gets a line of its own.
    EXPECT_EQ(wrapped(font, u"AAA", 5, 4), (Out{{65, 10, 5}, {65, 10, 26}, {65, 10, 47}}));
    // Two line feeds leave an empty line; a code beyond the table breaks like
    // one and is not drawn; characters without a glyph are dropped.
    EXPECT_EQ(wrapped(font, Text(u"A\n\nAZ") + char16_t(300) + u"A", 5, 100),
              (Out{{65, 10, 5}, {65, 10, 47}, {65, 10, 68}}));
}

TEST_F(TextMeasureTest, WrappingStopsBelowTheDisplay) {
    TBitmapFont font;
    loadInto(font, {glyph(65, 10, 9), glyph(32, 10, 9, 300)});
    using Out = std::vector<std::tuple<int, float, float>>;
    // Lines at 100, 400 and 700; the fourth would start at 1000.
    EXPECT_EQ(wrapped(font, u"A\nA\nA\nA", 100, 100),
              (Out{{65, 10, 100}, {65, 10, 400}, {65, 10, 700}}));
    // A break by width moves down too: the line after the first is not drawn.
    EXPECT_EQ(wrapped(font, u"AAAA", 700, 4), (Out{{65, 10, 700}}));
}

TEST_F(TextMeasureTest, GlyphAccessors) {
    TBitmapFont font;
    GlyphRecord border = glyph(65, 10, 9, 7);
    border.tag = "BORDER";
    border.offsetX = -1, border.offsetY = -2;
    loadInto(font, {glyph(65, 10, 9, 7), border});

    ASSERT_TRUE(font.GetFaceInfo(65).has_value());
    const TRectangle face = *font.GetFaceInfo(65);
    EXPECT_EQ((std::vector<float>{face.X, face.Y, face.Width, face.Height}),
              (std::vector<float>{0, 0, 9, 7}));
    EXPECT_EQ(font.GetCharOffset(65), 10);
    EXPECT_NE(font.GetFaceImage(65), nullptr);
    EXPECT_NE(font.GetBorderImage(65), nullptr);
    EXPECT_EQ(font.GetShadowImage(65), nullptr);
    EXPECT_TRUE(font.GetShadowInfo(65).has_value()); // a record without image
    const TDrawingPoint off = font.GetCharBorderOffset(65);
    EXPECT_EQ((std::vector<float>{off.X, off.Y}), (std::vector<float>{-1, -2}));

    EXPECT_FALSE(font.GetFaceInfo(66).has_value());
    EXPECT_FALSE(font.GetBorderInfo(66).has_value());
    EXPECT_EQ(font.GetCharOffset(66), 0);
    EXPECT_EQ(font.GetFaceImage(66), nullptr);
    const TDrawingPoint none = font.GetCharShadowOffset(66);
    EXPECT_EQ((std::vector<float>{none.X, none.Y}), (std::vector<float>{0, 0}));
}
