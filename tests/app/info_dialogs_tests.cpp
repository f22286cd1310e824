// The credits, the champions table and the map's help dialog.
#include "tests/app/info_fixture.h"

#include "app/champions.h"
#include "app/dialogs_info.h"
#include "app/input.h"
#include "app/player_slots.h"

namespace {

class InfoDialogs : public InfoFixture {};

// One dialog's popup id, its text keys, the y of its first text line and the y of its "ok" button.
struct TextDialog {
    const char* name;
    int id;
    const char16_t* title;
    const char16_t* text;
    int firstLineY;
    int okY;
};
const TextDialog kTextDialogs[] = {
    {"credits", popupCredits, u"creditstitle", u"creditstext", 214, 610},
    {"maphelp", popupHelpRoadmap, u"helproadmaptitle", u"helproadmaptext", 226, 586},
};

class TextDialogs : public InfoFixture, public ::testing::WithParamInterface<TextDialog> {};

// The text is split at "%n". The first line must sit at firstLineY plus the font's vertical
// kerning, centred on x 512, and the second line one font height lower.
TEST_P(TextDialogs, DrawTheirLinesCentredAndCloseOnOk) {
    const TextDialog& d = GetParam();
    open(d.id);
    frame();
    EXPECT_EQ(drawn(text_of(d.title)).size(), 1u);
    const std::vector<Text> lines = splitText(gTexts.getValue(d.text), u"%n");
    ASSERT_GT(lines.size(), 2u);
    const auto first = drawn(toUtf8(lines[0]));
    ASSERT_FALSE(first.empty());
    const float vkerning = gFontText.Kerning.GetVKerning();
    EXPECT_EQ(first[0].y, d.firstLineY + vkerning);
    EXPECT_EQ(first[0].x, 512 - gFontText.GetTxtWidth(lines[0]) / 2);
    const auto second = drawn(toUtf8(lines[1]));
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0].y, d.firstLineY + gFontText.GetFontHeight() + vkerning);
    // "ok" sits at its own place: beside it nothing happens.
    click(512, d.okY + 40);
    frame();
    EXPECT_EQ(gPopupDirection, kPopupOpening);
    click(512, d.okY);
    frame();
    EXPECT_EQ(gPopupDirection, kPopupClosing);
}

// open_popup alone leaves the dialog opening, and Escape is ignored. frame() clears Escape, so it
// is set again once the count is kPopupOpen.
TEST_P(TextDialogs, EscapeClosesOnlyWhenFullyOpen) {
    open_popup(GetParam().id);
    gKeyEsc = 1;
    frame();
    EXPECT_EQ(gPopupDirection, kPopupOpening);
    gRunPopup = kPopupOpen;
    gKeyEsc = 1;
    frame();
    EXPECT_EQ(gPopupDirection, kPopupClosing);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TextDialogs, ::testing::ValuesIn(kTextDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// All nine slots are cleared first, and only Ada (level 12), Bo (level 30) and Cy (level 0) get
// names.
class Champions : public InfoFixture {
  protected:
    void SetUp() override {
        InfoFixture::SetUp();
        for (int s = 1; s <= 9; ++s)
            name(s, u"", 0, 0);
        name(3, u"Ada", 12, 4100);
        name(5, u"Bo", 30, 9000);
        name(7, u"Cy", 0, 0);
        open(popupChampions);
    }
    static void name(int slot, const Text& n, int level, int points) {
        gPlayers[slot]->name = n;
        gPlayers[slot]->StoryLevel = level;
        gPlayers[slot]->StoryPoints = points;
    }
    // The y of rank k's row.
    static float row(int k) { return static_cast<float>(238 + 46 * (k - 1)); }
    // An empty rank shows three "---" texts in its row; this counts those on row k.
    int dashes_in_row(int k) const {
        int n = 0;
        for (const TextLog::Line& l : drawn("---"))
            n += l.y == row(k);
        return n;
    }
};

// Bo ranks above Ada, and ranks 3 to 7 are dashes. Rank numbers are centred on 323, names start at
// 368, points end at 654, and the header is centred on 458 at y 193.
TEST_F(Champions, ShowSevenRanksWithDashesWhereNoPlayerStands) {
    frame();
    for (int k = 1; k <= 7; ++k) {
        const auto rank = drawn(std::to_string(k));
        bool found = false;
        for (const TextLog::Line& l : rank)
            found |= l.y == row(k) && l.x == 323 - gFontText.GetTxtWidth(intToText(k)) / 2;
        EXPECT_TRUE(found) << "rank " << k;
        EXPECT_EQ(dashes_in_row(k), k <= 2 ? 0 : 3) << "rank " << k;
    }
    const auto bo = drawn("Bo");
    ASSERT_EQ(bo.size(), 1u);
    EXPECT_EQ(bo[0].x, 368);
    EXPECT_EQ(bo[0].y, row(1));
    const auto points = drawn("9000");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 654 - gFontText.GetTxtWidth(u"9000")) << "right-aligned at 654";
    EXPECT_EQ(drawn("Ada").at(0).y, row(2));
    EXPECT_TRUE(drawn("Cy").empty()) << "a player on level 0 is no champion";
    const auto header = drawn(text_of(u"name"));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].x, 458 - gFontDialog.GetTxtWidth(gTexts.getValue(u"name")) / 2);
    EXPECT_EQ(header[0].y, 193);
}

// After the change, Cy at level 50 ranks first despite 0 points, so a higher level outranks more
// points here. The rename shows on the very next frame, and Ada takes row 3.
TEST_F(Champions, TheTableIsRebuiltEveryFrame) {
    frame();
    gPlayers[7]->StoryLevel = 50;
    gPlayers[5]->name = u"Bea";
    frame();
    EXPECT_EQ(drawn("Cy").at(0).y, row(1));
    EXPECT_EQ(drawn("Bea").at(0).y, row(2));
    EXPECT_EQ(dashes_in_row(3), 0);
    EXPECT_EQ(dashes_in_row(4), 3);
}

TEST_F(Champions, NoPlayerAtAllGivesSevenRowsOfDashes) {
    for (int s = 1; s <= 9; ++s)
        name(s, u"", 0, 0);
    frame();
    // Seven empty rows of three dashes each: 7 * 3 = 21.
    EXPECT_EQ(drawn("---").size(), 21u);
    click(512, 586);
    frame();
    EXPECT_EQ(gPopupDirection, kPopupClosing);
}

} // namespace
