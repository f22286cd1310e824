// The text routines: play times, level labels and centred lines broken at
// "%n".
#include "tests/app/dialogs_fixture.h"

#include "app/program_state.h"

namespace {

TEST(TimeToString, HoursMinutesAndSeconds) {
    const std::pair<int, const char16_t*> cases[] = {
        {0, u"00:00:00"},    {59, u"00:00:59"},    {60, u"00:01:00"},     {3600, u"01:00:00"},
        {3725, u"01:02:05"}, {86399, u"23:59:59"}, {359999, u"99:59:59"}, {360000, u"100:00:00"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(time_to_string(seconds), Text(text)) << seconds;
}

TEST(LevelLabel, WeekAndGameOfALevel) {
    struct Case {
        int level, week, game;
    };
    const Case cases[] = {
        {1, 1, 1},   {9, 1, 9},     {10, 1, 10}, {11, 2, 1},   {23, 3, 3},
        {91, 10, 1}, {100, 10, 10}, {0, -1, 10}, {101, -1, 1}, {-5, -1, -5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(level_week(c.level), c.week) << c.level;
        EXPECT_EQ(level_game_in_week(c.level), c.game) << c.level;
    }
}

TEST(LevelLabel, UsesTheTextTable) {
    textMapPut(gTexts.lang, u"week", u"Woche");
    textMapPut(gTexts.lang, u"game", u"Spiel");
    EXPECT_EQ(level_label(23), u"Woche 3 - Spiel 3");
    EXPECT_EQ(level_label(100), u"Woche 10 - Spiel 10");
    EXPECT_EQ(level_label(0), u"Woche -1 - Spiel 10");
    textMapClear(gTexts.lang);
    EXPECT_EQ(level_label(5), u"_UNDEF_week 1 - _UNDEF_game 5");
}

// Glyph widths: "A" 9 alone (advance 10), "B" 6 alone (advance 7), the blank
// 3 alone (advance 4); the line height is 20.
class CentredLines : public DialogsFixture {
  protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        fx = record_font(gFontText);
    }
    // The start of each drawn face glyph.
    std::vector<std::pair<float, float>> faces() const {
        std::vector<std::pair<float, float>> out;
        for (const RecordingFX::Call& c : fx->of(eDrawCharStatus::Face))
            out.emplace_back(c.x, c.y);
        return out;
    }
    std::shared_ptr<RecordingFX> fx;
};

TEST_F(CentredLines, EachLineCentredByHandOneFontHeightApart) {
    struct Case {
        const char16_t* text;
        std::vector<std::pair<float, float>> glyphs;
    };
    const Case cases[] = {
        // 29 wide: half 14 (truncated), so 512 - 14.
        {u"AAA", {{498, 100}, {508, 100}, {518, 100}}},
        // 16 wide, then 9 wide: half 4.
        {u"AB%nA", {{504, 100}, {514, 100}, {508, 120}}},
        // The empty middle line takes its place.
        {u"A%n%nB", {{508, 100}, {509, 140}}},
        // The width is taken trimmed; the line is drawn as split, blanks too.
        {u"  A %nB", {{508, 100}, {512, 100}, {516, 100}, {526, 100}, {509, 120}}},
        {u"", {}},
        {u"%n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text));
        fx->calls.clear();
        draw_text_centered_lines(c.text, gFontText, 512, 100);
        EXPECT_EQ(faces(), c.glyphs);
    }
}

TEST_F(CentredLines, VerticalKerningIsAddedOnceNotPerLine) {
    gFontText.Kerning.SetVKerning(3);
    draw_text_centered_lines(u"A%nA%nA", gFontText, 300.5f, 50);
    gFontText.Kerning.SetVKerning(0);
    const std::vector<std::pair<float, float>> expected = {
        {296.5f, 53}, {296.5f, 73}, {296.5f, 93}};
    EXPECT_EQ(faces(), expected);
}

} // namespace
