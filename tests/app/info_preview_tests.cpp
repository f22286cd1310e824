// The level previews: reading all levels into the preview tables, and
// drawing a level at half size.
#include "tests/app/info_fixture.h"

#include "app/besttimes.h"
#include "app/player_slots.h"
#include "app/screens.h"
#include "app/trace.h"
#include "app/widgets.h"
#include "match3/board.h"
#include "match3/border_shapes.h"
#include "match3/level_loader.h"
#include "match3/preview.h"
#include "platform/core/gfx/draw_log.h"
#include "platform/random.h"
#include "tests/support/draw_layout.h"

#include <map>
#include <random>
#include <set>

namespace {

// Cell codes as the tests write them; write_level stores each code less one, so kNoCell goes to
// disk as -1 and kStone as 4.
constexpr int kNoCell = 0;
constexpr int kColour = 1, kBeetle = 3, kStone = 5, kDoor = 6;

// A level file of the fixture, cell codes by (row, column), both from 1.
using Layout = std::map<std::pair<int, int>, int>;

// Shares the preview tables with the game: each is indexed by level, then by slot 1 to 260, and
// the helpers below find a slot by its model point, 48 units per row or column.
class Previews : public InfoFixture {
  protected:
    // Works in the temporary folder, where only the levels written exist.
    void use_fixture_levels() {
        temp.makeDirs("data/levels");
        // The working folder is process-wide, so after this call paths under data/levels resolve
        // inside the temporary folder, which is why that folder is made first.
        std::filesystem::current_path(temp.native());
    }
    // Writes 13 rows by 20 columns in row order, each cell as a four-byte little-endian integer,
    // 1040 bytes in all; cells the layout leaves out are written as kNoCell.
    void write_level(int level, const Layout& cells) {
        std::string bytes;
        for (int r = 1; r <= 13; ++r)
            for (int c = 1; c <= 20; ++c) {
                const auto at = cells.find({r, c});
                // The stored code is one less than the layout's: kColour 1 becomes 0, and an
                // absent cell becomes -1, whose four bytes are all 0xFF after the unsigned shift.
                const int32_t v = (at == cells.end() ? kNoCell : at->second) - 1;
                for (int b = 0; b < 4; ++b)
                    bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xFF);
            }
        temp.writeFile(toUtf8(level_file_name(level)), bytes);
    }
    // The item slot of the level at the model point of (row, column); 0 none.
    static int item_at(int level, int row, int col) {
        // Scans the slots in order and returns the first live item whose point matches; row 2,
        // column 7 looks for (336, 96). A slot whose gPrevItemA is 0 or less counts as empty.
        for (int s = 1; s <= 260; ++s)
            if (gPrevItemA[level][s] > 0 && gPrevItemX[level][s] == 48 * col &&
                gPrevItemY[level][s] == 48 * row)
                return s;
        return 0;
    }
    // The same scan over the cell table, where a positive gPrevCellCode marks a used slot.
    static int cell_at(int level, int row, int col) {
        for (int s = 1; s <= 260; ++s)
            if (gPrevCellCode[level][s] > 0 && gPrevCellX[level][s] == 48 * col &&
                gPrevCellY[level][s] == 48 * row)
                return s;
        return 0;
    }
    // Counts used cell slots; row 1 and column 1 never add to it, as
    // HighCodesShapeTheBorderButHoldNoItem checks.
    static int cells_of(int level) {
        int n = 0;
        for (int s = 1; s <= 260; ++s)
            n += gPrevCellCode[level][s] > 0;
        return n;
    }
};

TEST_F(Previews, AllHundredLevelsAreReadInLoadingFrame305) {
    // Cleared first, so the counts below come only from this load and not from an earlier test.
    for (int level = 1; level <= 100; ++level)
        for (int s = 1; s <= 260; ++s)
            gPrevCellCode[level][s] = gPrevItemA[level][s] = 0;
    // Set one frame before 305: the show call moves the loading screen on, and the trace checked
    // at the end must hold frame 305.
    gRunLoadscreen = 304;
    screenLoadscreenShow();
    int codes[261];
    for (int level = 1; level <= 100; ++level) {
        // Reads the data set's own level file; codes[1..260] are filled and codes[0] is left
        // unused.
        read_level_codes(level_file_name(level), codes);
        int expectedCells = 0, expectedItems = 0;
        for (int i = 1; i <= 260; ++i) {
            // Drops row 1 and column 1: slot 21 gives (20 % 20, 20 / 20) = (0, 1), column 1, so it
            // is out; slot 22 gives (1, 1) and is in.
            const bool inside = (i - 1) % 20 >= 1 && (i - 1) / 20 >= 1;
            expectedCells += inside && codes[i] > 0;
            // Codes from 1 to 98 may hold an item; 99 and above give a cell only.
            expectedItems += inside && codes[i] >= 1 && codes[i] <= 98;
        }
        ASSERT_GT(expectedCells, 0) << "level " << level;
        EXPECT_EQ(cells_of(level), expectedCells) << "level " << level;
        int items = 0;
        for (int s = 1; s <= 260; ++s)
            items += gPrevItemA[level][s] > 0;
        EXPECT_GT(items, 0) << "level " << level;
        // At most, not equal: a stone leaves the cells below it in its column without items.
        EXPECT_LE(items, expectedItems) << "level " << level;
    }
    const std::string trace = log("trace.log");
    // The load call is searched for only after the frame-305 line, so a call traced in another
    // frame does not count.
    const size_t frame = trace.find("gRunLoadscreen = 305");
    ASSERT_NE(frame, std::string::npos);
    EXPECT_NE(trace.find("fn load_for_preview_match3()", frame), std::string::npos);
}

TEST_F(Previews, AStoneEmptiesItsWholeColumnBelowItAcrossGaps) {
    use_fixture_levels();
    // Column 7: a stone on top, a gap at row 4, a second stone at row 6.
    // Column 8 has no stone.
    write_level(8, {{{2, 7}, kStone},
                    {{3, 7}, kColour},
                    {{5, 7}, kColour},
                    {{6, 7}, kStone},
                    {{7, 7}, kColour},
                    {{2, 8}, kColour},
                    {{3, 8}, kColour},
                    {{5, 8}, kColour}});
    // Reads the levels found in the temporary folder into the preview tables.
    load_for_preview_match3();
    const int stone = item_at(8, 2, 7);
    ASSERT_GT(stone, 0);
    // The stone itself keeps its item, of kind kindStone.
    EXPECT_EQ(gPrevItemA[8][stone], kindStone);
    // Nothing below the stone holds an item: the gap at row 4 does not end the emptying, and the
    // second stone at row 6 loses its item too.
    for (int row : {3, 5, 6, 7})
        EXPECT_EQ(item_at(8, row, 7), 0) << "row " << row;
    for (int row : {2, 3, 5})
        EXPECT_GT(item_at(8, row, 8), 0) << "row " << row;
    // The column strip still counts every cell: rows 2, 3, 5, 6 and 7 make 5; its top is 48 x 2 =
    // 96 and its x is 48 x 7 = 336.
    EXPECT_EQ(gPrevColCount[8][7], 5);
    EXPECT_EQ(gPrevColTop[8][7], 96);
    EXPECT_EQ(gPrevColX[8][7], 336);
}

// Every preview cell's frame shape is the one the neighbour walk of the
// board frame gives, for scattered and crowded layouts alike.
TEST_F(Previews, BorderShapesAreThoseOfTheNeighbourWalk) {
    use_fixture_levels();
    // A fixed seed keeps the twelve layouts the same on every run.
    std::mt19937 pick(28);
    for (int level = 1; level <= 12; ++level) {
        Layout cells;
        // Density grows with the level, from 17 percent at level 1 to 94 at level 12, so both
        // scattered and nearly full boards are checked.
        const int percent = 10 + level * 7;
        for (int r = 1; r <= 13; ++r)
            for (int c = 1; c <= 20; ++c)
                if (static_cast<int>(pick() % 100) < percent) cells[{r, c}] = kColour;
        write_level(level, cells);
    }
    load_for_preview_match3();
    int framed = 0;
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE(level);
        const int* codes = gPrevCellCode[level];
        // The neighbour walk sees a slot as used when its code is positive, the same rule cells_of
        // uses.
        const auto inUse = [codes](int i) { return codes[i] > 0; };
        for (int c = 1; c <= 260; ++c) {
            if (!inUse(c)) continue;
            // Recomputes the shape from the cell points alone and compares it with what the load
            // stored.
            const int walked =
                border_shape(border_neighbours(c, gPrevCellX[level][c], gPrevCellY[level][c],
                                               gPrevCellX[level], gPrevCellY[level], 260, inUse));
            EXPECT_EQ(gPrevCellBorder[level][c], walked) << "slot " << c;
            framed += walked > 0;
        }
    }
    // More than 100 framed cells makes sure the comparison does not pass on shapes that are all 0.
    EXPECT_GT(framed, 100);
}

TEST_F(Previews, HighCodesShapeTheBorderButHoldNoItem) {
    use_fixture_levels();
    // Row 3 holds, left to right, a colour cell, a 99, a 100 and a door; level 10 holds a single
    // cell to compare with.
    write_level(9, {{{3, 3}, kColour}, {{3, 4}, 99}, {{3, 5}, 100}, {{3, 6}, kDoor}});
    write_level(10, {{{3, 3}, kColour}});
    load_for_preview_match3();
    EXPECT_GT(cell_at(9, 3, 4), 0) << "a code of 99 is a cell of the preview";
    EXPECT_EQ(item_at(9, 3, 4), 0);
    EXPECT_EQ(item_at(9, 3, 5), 0);
    EXPECT_EQ(gPrevColCount[9][4], 1) << "99 counts in its column strip";
    EXPECT_EQ(gPrevColCount[9][5], 0) << "100 does not";
    // With the 100 not counted, column 5 has no strip, and an empty strip has its top at 1000.
    EXPECT_EQ(gPrevColTop[9][5], 1000);
    // Shape 8 here comes from the 99 at (3, 4) being a neighbour; level 10's same cell without it
    // has shape 0.
    EXPECT_EQ(gPrevCellBorder[9][cell_at(9, 3, 3)], 8) << "the left end of a strip of cells";
    EXPECT_EQ(gPrevCellBorder[10][cell_at(10, 3, 3)], 0) << "a lone cell";
    // A door is a plain cell with an ordinary item.
    const int door = item_at(9, 3, 6);
    ASSERT_GT(door, 0);
    EXPECT_GE(gPrevItemA[9][door], 1);
    EXPECT_LE(gPrevItemA[9][door], 5);
    // The door code leaves no door mark in the cell table.
    EXPECT_EQ(gPrevCellDoor[9][cell_at(9, 3, 6)], 0);
    // Row 1 and column 1 hold no cells.
    write_level(11, {{{1, 5}, kColour}, {{5, 1}, kColour}});
    load_for_preview_match3();
    EXPECT_EQ(cells_of(11), 0);
    // The column strip still counts the cell at row 1, column 5, though the cell table drops it.
    EXPECT_EQ(gPrevColCount[11][5], 1);
}

TEST_F(Previews, BeetleColoursNarrowOnTheFirstLevels) {
    use_fixture_levels();
    // Five columns of twelve rows give 60 beetles per level, so that each allowed colour turns up
    // under the fixed seed.
    Layout beetles;
    for (int r = 2; r <= 13; ++r)
        for (int c = 2; c <= 6; ++c)
            beetles[{r, c}] = kBeetle;
    // Colours allowed per level: one on levels 1 and 3, then one more for each level, up to four
    // colours on level 6.
    const std::map<int, std::set<int>> expected = {
        {1, {1}}, {3, {1}}, {4, {1, 2}}, {5, {1, 2, 3}}, {6, {1, 2, 3, 4}}};
    for (const auto& [level, colours] : expected)
        write_level(level, beetles);
    // Beetle colours are drawn at random; the seed fixes which ones appear.
    seedRandom(1234);
    load_for_preview_match3();
    for (const auto& [level, colours] : expected) {
        std::set<int> seen;
        for (int s = 1; s <= 260; ++s)
            if (gPrevItemA[level][s] == kindKaefer) seen.insert(gPrevItemKaefCol[level][s]);
        EXPECT_EQ(seen, colours) << "level " << level;
    }
}

TEST_F(Previews, AddingStopsWhenTheSlotsAreFull) {
    // Level 120 lies beyond the data set's 100 levels, so its rows are free to fill.
    for (int s = 1; s <= 260; ++s)
        gPrevCellCode[120][s] = gPrevItemA[120][s] = 0;
    // Each add takes the next free slot and returns it.
    for (int s = 1; s <= 150; ++s)
        ASSERT_EQ(Match3_AddPreviewItem(120, s, 1, 2), s);
    // A full item table returns 151, one past its last slot; the cell table below does the same
    // with 261.
    EXPECT_EQ(Match3_AddPreviewItem(120, 0, 0, 2), 151);
    for (int s = 1; s <= 260; ++s)
        ASSERT_EQ(Match3_AddPreviewCell(120, s, 1, 1, 0, 0, 0, 0), s);
    EXPECT_EQ(Match3_AddPreviewCell(120, 0, 0, 1, 0, 0, 0, 0), 261);
    // Items added this way carry a beetle colour of -1.
    EXPECT_EQ(gPrevItemKaefCol[120][7], -1);
}

// Drawn with one-colour stand-ins: a model point (x, y) lands at
// (x / 2 + 250, y / 2 + 150).
using PreviewDrawing = Previews;

TEST_F(PreviewDrawing, DrawsAtHalfSizeFromTheOrigin) {
    use_fixture_levels();
    // A 2 x 2 block at rows 2-3, columns 2-3.
    write_level(12, {{{2, 2}, kColour}, {{2, 3}, kColour}, {{3, 2}, kColour}, {{3, 3}, 4}});
    load_for_preview_match3();
    // Shape 5 is the one the block's top-left cell gets; the border offsets checked below are
    // those of this shape.
    ASSERT_EQ(gPrevCellBorder[12][cell_at(12, 2, 2)], 5);
    for (int n = 1; n <= 15; ++n)
        solid(gImgItem[n], "item" + std::to_string(n), 20, {200, 0, 0}, true);
    for (int n = 1; n <= 24; ++n)
        solid(gImgBorder[n], "border" + std::to_string(n), 10, {0, 0, 200}, false);
    solid(gImgCellRow[2], "row", 4, {0, 200, 0}, false);
    solid(gImgMoss, "moss", 60, {200, 200, 0}, true);
    clearBackBuffer();
    setDrawColor(255, 255, 255);
    setDrawAlpha(1);
    draw_level_preview(12, 12);
    EXPECT_EQ(rgb_at(298, 198), Rgb({200, 0, 0})) << "the item of row 2, column 2";
    // The 20-pixel item halves to 10, so six pixels right of its centre lies past its 5-pixel
    // half-width.
    EXPECT_EQ(rgb_at(298 + 6, 198), Rgb({0, 0, 0})) << "the item at half size";
    // Border shape 5 is offset by (-18, -18), halved, less 12.
    EXPECT_EQ(rgb_at(277, 177), Rgb({0, 0, 200}));
    // Example: (96 - 18) / 2 + 250 - 12 = 277 and (96 - 18) / 2 + 150 - 12 = 177, so (277, 177) is
    // the border's first pixel and the one before it stays black.
    EXPECT_EQ(rgb_at(276, 176), Rgb({0, 0, 0}));
    // Column 2's strip from its top-most cell, x / 2 + 238 and top / 2 + 138.
    EXPECT_EQ(rgb_at(286, 186), Rgb({0, 200, 0}));
    // Moss under the item of row 3, column 3 (model point (144, 144)).
    EXPECT_EQ(rgb_at(322 + 12, 222), Rgb({200, 200, 0}));
    float sx, sy;
    getDrawScale(sx, sy);
    // Drawing at half size leaves the scale back at 1 and the blend at alpha for whatever is drawn
    // next.
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(getBlendMode(), kBlendAlpha);
}

} // namespace

namespace {

// Opens the level-details popup over the data set's own previews, since use_fixture_levels is not
// called, with level 7 selected for a fresh player 1.
class LevelDetails : public Previews {
  protected:
    void SetUp() override {
        Previews::SetUp();
        load_for_preview_match3();
        gCurPl = 1;
        gPlayers[1]->Erase();
        gPlayers[1]->levelSelected = 7;
        // -1 is the no-best-time value, reset again in TearDown so a time set by one test does not
        // reach the next.
        gBestTime[7] = -1;
        open(popupLevelDetails);
    }
    void TearDown() override {
        gBestTime[7] = -1;
        gBestName[7] = u"";
        Previews::TearDown();
    }
};

TEST_F(LevelDetails, ShowsTheLevelAtHalfSizeWithItsLabelAndBestTime) {
    gBestTime[7] = 65;
    gBestName[7] = u"Ada";
    frame();
    capture("leveldetails");
    const auto label = drawn(toUtf8(level_label(7)));
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].font, &gFontDialog);
    // 768 / 2 = 384 is the screen's vertical centre; the popup frame's top lies half its height
    // above it.
    EXPECT_EQ(label[0].y, 384 - gImgPopupMedium.H / 2 + 55)
        << "55 below the top the frame has at the screen's centre";
    // 65 seconds are written as 00:01:05.
    const std::string best = text_of(u"besttime") + " 00:01:05 " + text_of(u"by") + " Ada";
    const auto line = drawn(best);
    ASSERT_EQ(line.size(), 1u);
    // The best-time line sits 150 above the frame's bottom, moved down by the text font's vertical
    // kerning.
    EXPECT_EQ(line[0].y, 384 + gImgPopupMedium.H / 2 - 150 + gFontText.Kerning.GetVKerning());
    // A cell of the level: its item at half size around its point.
    const int c = cell_at(7, gPrevCellY[7][1] / 48, gPrevCellX[7][1] / 48);
    ASSERT_GT(c, 0);
    // A non-black pixel at the half-size point (x / 2 + 250, y / 2 + 150) shows the level was
    // drawn there.
    EXPECT_NE(rgb_at(gPrevCellX[7][c] / 2 + 250, gPrevCellY[7][c] / 2 + 150), Rgb({0, 0, 0}));
}

TEST_F(LevelDetails, NoTextIsHiddenAndTheCaptionsLieInTheirButtons) {
    gBestTime[7] = 65;
    gBestName[7] = u"Ada";
    // The draw log is kept only around this frame, so the list holds just its calls.
    draw_log_keep(true);
    frame();
    const DrawList list = parseDrawList(draw_log_text());
    draw_log_keep(false);
    EXPECT_FALSE(textsReading(list, toUtf8(level_label(7))).empty());
    // Both captions must be drawn within a small button at the given points, the same points the
    // clicks in the next test use.
    EXPECT_TRUE(buttonWithCaption(list, "buttonsmall.png", 412, 604, text_of(u"back")));
    EXPECT_TRUE(buttonWithCaption(list, "buttonsmall.png", 612, 604, text_of(u"play")));
    PictureAlpha alpha(FRIMBEL_GAME_DIR);
    // Each layout fault found in the frame's draw list fails the test with its check and
    // description.
    for (const LayoutFault& f : layoutFaults(list, alpha))
        ADD_FAILURE() << f.check << ": " << f.describe();
}

TEST_F(LevelDetails, BackClosesAndPlayStartsTheSelectedLevel) {
    // The back button; the frame after the click starts the popup closing.
    click(412, 604);
    frame();
    EXPECT_EQ(gPopupDirection, kPopupClosing);
    // Reopened, as the first click closed it.
    open(popupLevelDetails);
    click(612, 604);
    frame();
    EXPECT_EQ(gPlayers[1]->Level, 7);
    EXPECT_EQ(gFadeTarget, kScreenGame);
    // The trace holds the line the game writes for a start with resume off, as player 1 was erased
    // in SetUp.
    EXPECT_NE(log("trace.log").find("resume ausgeschaltet"), std::string::npos);
}

} // namespace
