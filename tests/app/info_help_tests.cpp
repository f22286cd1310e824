// The help dialog: its five pages with their diagrams, and turning pages.
#include "tests/app/info_fixture.h"

#include "app/help_pages.h"
#include "app/input.h"
#include "match3/game_screen.h"

namespace {

class HelpPages : public InfoFixture {
  protected:
    // With tick 200 and the help opened from the menu, the back and next buttons show and turn
    // pages (see the case table below).
    void SetUp() override {
        InfoFixture::SetUp();
        gLevelTick = 200;
        gHelpFromMenu = 1;
        gHelpPage = 1;
        open(popupHelp);
    }
};

// One help page: its number, title and text keys, the font its text must use, and the y of its
// first line.
struct Page {
    int page;
    const char16_t* title;
    const char16_t* text;
    TBitmapFont* font;
    int textY;
};
const Page kPages[] = {
    {1, u"helpdirttitle", u"helpdirttext", &gFontText, 390},
    {2, u"helpgametypestitle", u"helpgametypestext", &gFontText24, 190},
    {3, u"helpbombstitle", u"helpbombstext", &gFontText, 170},
    {4, u"helppustitle", u"helppustext", &gFontText24, 190},
    {5, u"helpstonetitle", u"helpstonetext", &gFontText, 190},
};

class HelpPage : public HelpPages, public ::testing::WithParamInterface<Page> {};

// Each page also saves a capture. The pixel 4 above the big frame's lower edge (centred at 384)
// must not be black, which the medium frame would leave black.
TEST_P(HelpPage, DrawsItsTitleTextAndPicturesOnTheBigFrame) {
    const Page& p = GetParam();
    gHelpPage = p.page;
    frame();
    capture("help" + std::to_string(p.page));
    EXPECT_EQ(drawn(text_of(p.title)).size(), 1u);
    const Text first = splitText(gTexts.getValue(p.text), u"%n")[0];
    const auto line = drawn(toUtf8(first));
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line[0].font, p.font);
    EXPECT_EQ(line[0].y, p.textY + p.font->Kerning.GetVKerning());
    // The big frame reaches beyond the medium one.
    EXPECT_NE(rgb_at(512, static_cast<int>(384 + gImgPopupBig.H / 2 - 4)), Rgb({0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpPage, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return "page" + std::to_string(info.param.page); });

// Captions are centred on x 252, 512 and 772, in the 24-point text font.
TEST_F(HelpPages, TheGameTypesAreCaptionedUnderTheirDiagrams) {
    gHelpPage = 2;
    frame();
    const std::pair<const char16_t*, int> captions[] = {
        {u"helpswapmode", 252}, {u"helpchainmode", 512}, {u"helpgroupmode", 772}};
    for (auto [key, x] : captions) {
        // The lines start at 440; the first that shows text names the mode.
        const std::vector<Text> lines = splitText(gTexts.getValue(key), u"%n");
        // Leading blank lines are skipped, but they still take room. For example, one blank line
        // puts the mode's name at 440 + one font height + the vertical kerning.
        size_t shown = 0;
        while (shown < lines.size() && trimBlanks(lines[shown]).empty())
            ++shown;
        ASSERT_LT(shown, lines.size()) << toUtf8(key);
        const Text first = lines[shown];
        const auto line = drawn(toUtf8(first));
        ASSERT_EQ(line.size(), 1u) << toUtf8(key);
        EXPECT_EQ(line[0].y, 440 + static_cast<float>(shown * gFontText24.GetFontHeight()) +
                                 gFontText24.Kerning.GetVKerning());
        EXPECT_EQ(line[0].x, x - gFontText24.GetTxtWidth(first) / 2);
        EXPECT_EQ(line[0].font, &gFontText24);
    }
}

// Back is at x 312, next at 712 and ok at 512, all at y 610. The page stays within 1 to 5, and ok
// closes without changing the page.
TEST_F(HelpPages, FromTheMenuBackAndNextTurnPagesWithinOneToFive) {
    click(312, 610);
    frame();
    EXPECT_EQ(gHelpPage, 1) << "back is inert on page 1";
    for (int expected = 2; expected <= 5; ++expected) {
        click(712, 610);
        frame();
        EXPECT_EQ(gHelpPage, expected);
    }
    click(712, 610);
    frame();
    EXPECT_EQ(gHelpPage, 5) << "next is inert on page 5";
    click(312, 610);
    frame();
    EXPECT_EQ(gHelpPage, 4);
    EXPECT_EQ(drawn(text_of(u"next")).size(), 1u);
    click(512, 610);
    frame();
    EXPECT_EQ(gPopupDirection, kPopupClosing) << "ok closes on any page";
    EXPECT_EQ(gHelpPage, 4);
}

// In the automatic help (tick 36, not from the menu), Enter turns page 1 to 2 while the dialog is
// still opening, and neither back nor next is drawn.
TEST_F(HelpPages, TheAutomaticHelpTurnsPageOneToTwoThenCloses) {
    gLevelTick = 36;
    gHelpFromMenu = 0;
    gKeyEnter = 1;
    frame();
    EXPECT_EQ(gHelpPage, 2);
    EXPECT_EQ(gPopupDirection, kPopupOpening);
    EXPECT_TRUE(drawn(text_of(u"next")).empty());
    EXPECT_TRUE(drawn(text_of(u"back")).empty());
    // Enter is read as held: the next frame closes page 2.
    frame();
    EXPECT_EQ(gPopupDirection, kPopupClosing);
    EXPECT_EQ(gHelpPage, 2);
}

// Back and next show only with tick 200 and from the menu. Only then does next turn page 3 to 4.
// Ok closes in all three cases, and the dialog is reopened for the next case.
TEST_F(HelpPages, BackAndNextShowOnlyFromTheMenuOutsideTheAutomaticHelp) {
    struct Case {
        int tick, fromMenu;
        bool shown;
    };
    for (const Case c : {Case{200, 1, true}, Case{36, 1, false}, Case{200, 0, false}}) {
        gLevelTick = c.tick;
        gHelpFromMenu = c.fromMenu;
        gHelpPage = 3;
        frame();
        EXPECT_EQ(drawn(text_of(u"back")).size(), c.shown ? 1u : 0u) << c.tick << " " << c.fromMenu;
        click(712, 610);
        frame();
        EXPECT_EQ(gHelpPage, c.shown ? 4 : 3);
        click(512, 610);
        frame();
        EXPECT_EQ(gPopupDirection, kPopupClosing) << "page 3 is no page that turns";
        open(popupHelp);
    }
}

// Diagrams drawn with one-colour stand-ins on a black screen.
class HelpDiagram : public InfoFixture {
  protected:
    // Solid colours stand in for the grid, item, moss, glow, mark, arrow and hand pictures. The
    // draw state is set here because these tests draw without frame().
    void SetUp() override {
        InfoFixture::SetUp();
        solid(gImgNiner, "niner", 144, {0, 0, 40});
        solid(gImgItem[1], "item", 20, {200, 0, 0});
        solid(gImgMoss, "moss", 40, {0, 200, 0});
        solid(gImgGlo[3], "glo", 40, {0, 0, 200});
        solid(gImgCellMark, "mark", 30, {200, 200, 200});
        solid(gImgArrow[2], "arrow", 6, {200, 200, 0});
        solid(gImgCursor, "hand", 6, {0, 200, 200});
        clearBackBuffer();
        setDrawColor(255, 255, 255);
        setDrawAlpha(1);
        setBlendMode(kBlendAlpha);
    }
    static constexpr Rgb kNiner = {0, 0, 40};
};

// Cells are numbered 0 to 8 row by row, 48 apart around (x, y): cell 0 is at (252, 252) and cell 8
// at (348, 348). Hand 5 is the middle cell, (300, 300).
TEST_F(HelpDiagram, PlacesItemsMossGlowMarksAndTheHandOnTheirCells) {
    THelpDiagram d;
    d.x = 300, d.y = 300;
    d.item[0] = 1; // top left
    d.moss[2] = 1; // top right
    d.moss[6] = 3; // bottom left: glow 3 at half size
    d.mark[8] = 1; // bottom right
    d.hand = 5;    // the middle
    draw_help_diagram(d);
    EXPECT_EQ(rgb_at(252, 252), Rgb({200, 0, 0}));
    EXPECT_EQ(rgb_at(348 + 15, 252), Rgb({0, 200, 0}));
    // Glow 3 is 40 wide but drawn at half size, 20: 5 from the cell's centre is blue, 15 is grid.
    EXPECT_EQ(rgb_at(252 + 5, 348 + 5), Rgb({0, 0, 200}));
    EXPECT_EQ(rgb_at(252 + 15, 348), kNiner) << "the glow is drawn at half size";
    const Rgb mark = rgb_at(348, 348);
    // Red 200 at three quarters of the alpha over the dark grid gives about 150.
    EXPECT_NEAR(mark[0], 150, 2) << "marks at three quarters of the alpha";
    EXPECT_EQ(rgb_at(338, 338), Rgb({0, 200, 200})) << "the hand at the cell plus (38, 38)";
    EXPECT_EQ(rgb_at(300, 300), kNiner) << "an empty cell shows only the grid";
    EXPECT_EQ(getDrawAlpha(), 1.0f);
}

TEST_F(HelpDiagram, ArrowsSitBetweenNeighbouringCells) {
    // Slots 1 to 12 run row by row: horizontal neighbours meet at x ±24 on rows -48, 0 and 48, and
    // vertical neighbours at y ±24 on columns -48, 0 and 48.
    const std::pair<int, int> places[12] = {{-24, -48}, {24, -48}, {-48, -24}, {0, -24},
                                            {48, -24},  {-24, 0},  {24, 0},    {-48, 24},
                                            {0, 24},    {48, 24},  {-24, 48},  {24, 48}};
    for (int slot = 0; slot < 12; ++slot) {
        // Each slot gets a cleared buffer and a fresh diagram with only that one arrow.
        clearBackBuffer();
        THelpDiagram d;
        d.x = 300, d.y = 300;
        d.arrow[slot] = 2;
        draw_help_diagram(d);
        const auto [dx, dy] = places[slot];
        const Rgb at = rgb_at(300 + dx, 300 + dy);
        EXPECT_NEAR(at[0], 150, 2) << "slot " << slot + 1;
        EXPECT_NEAR(at[1], 150, 2) << "slot " << slot + 1;
    }
}

} // namespace
