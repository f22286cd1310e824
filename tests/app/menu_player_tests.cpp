// The player dialogs on the main menu: the name entry, the player list and
// the deletion prompt, with what they leave in the save files.
#include "tests/app/menu_fixture.h"

#include "app/menu_pictures.h"

namespace {

class PlayerDialogs : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        enter_menu(kScreenRoadmap);
        frame();
    }
    // The first-player entry as the start button opens it.
    void first_player_entry() {
        // With no named players, the start button at (517, 573) opens the name entry. Its 16
        // opening frames are then run.
        click(517, 573);
        ASSERT_EQ(gStatePopup, popupNewPlayer);
        frames(16);
    }
    static void type(const std::u16string& text) {
        for (char16_t c : text)
            input_feed::typed(c);
    }
    // The settings file's current player.
    static int stored_current() {
        // TConfig::LoadFromDisk writes the file's current player into gCurPl. The in-memory value
        // is kept and put back, so reading the file changes nothing in the test.
        const int kept = gCurPl;
        TConfig c;
        c.setUrl(gConfig.url);
        c.LoadFromDisk();
        const int stored = gCurPl;
        gCurPl = kept;
        return stored;
    }
    // A point inside row r (from 1) of the player list.
    static int row_y(int r) {
        // The list is centred on y 384 by the picture's height, and rows are 0.8 text heights
        // tall. With a height of 30, a row is 24 tall and row 1 gives top + 24 + 12 + 3 = top +
        // 39.
        const int top = 384 - static_cast<int>(gImgPlayerMenu.H) / 2;
        const auto rowH = static_cast<int>(static_cast<float>(gFontText.GetFontHeight()) * 0.8f);
        return top + r * rowH + rowH / 2 + 3;
    }
};

TEST_F(PlayerDialogs, TypedCharactersArriveOnePerFrameAndBackspaceDeletes) {
    first_player_entry();
    // Three characters are fed. After one frame only "A" has arrived, and after two more the name
    // is "Ann".
    type(u"Ann");
    frame();
    EXPECT_EQ(slot(1).name, Text(u"A"));
    frames(2);
    EXPECT_EQ(slot(1).name, Text(u"Ann"));
    EXPECT_EQ(gNameLength, 3);
    // Four backspaces on three characters: the spare one leaves the name empty and the length at
    // 0.
    type(u"\b\b\b\b");
    frames(4);
    EXPECT_EQ(slot(1).name, Text(u""));
    EXPECT_EQ(gNameLength, 0);
    // Only character codes 32 to 255 are taken.
    input_feed::typed(0x20AC);
    input_feed::typed(0x100);
    input_feed::typed(0xFF);
    frames(3);
    EXPECT_EQ(slot(1).name, Text(u"\u00FF"));
}

TEST_F(PlayerDialogs, TheNameStopsAtTwelveCharactersOrOnceItIs140PixelsWide) {
    first_player_entry();
    type(std::u16string(20, u'i'));
    frames(20);
    EXPECT_LE(slot(1).name.size(), 12u);
    const Text narrow = slot(1).name;
    // 14 backspaces clear the 12 kept letters. 34 frames then take the backspaces and the 20 W's
    // one per frame.
    type(u"\b\b\b\b\b\b\b\b\b\b\b\b\b\b");
    type(std::u16string(20, u'W'));
    frames(34);
    const Text wide = slot(1).name;
    ASSERT_FALSE(wide.empty());
    // The wide name stops at the character that carries it to 140 pixels: without its last
    // character it is narrower than 140.
    EXPECT_LT(gFontText.GetTxtWidth(leftPart(wide, static_cast<int>(wide.size()) - 1)), 140);
    if (wide.size() < 12) {
        EXPECT_GE(gFontText.GetTxtWidth(wide), 140);
    }
    EXPECT_EQ(gNameLength, static_cast<int>(wide.size()));
    EXPECT_EQ(narrow.size(), 12u);
}

TEST_F(PlayerDialogs, EnterAcceptsTheNameAndSavesItWithTheCurrentSlot) {
    first_player_entry();
    // The \r acts as Enter. Seven frames take the seven characters, and the name is stored
    // trimmed.
    type(u"  Ann \r");
    frames(7);
    EXPECT_EQ(gPopupDirection, kPopupClosing);
    // Sounds are counted per frame, so this is the effect played on the Enter frame.
    EXPECT_EQ(gSfxPlayed[1], 1);
    EXPECT_EQ(slot(1).name, Text(u"Ann"));
    EXPECT_EQ(stored_name(1), Text(u"Ann"));
    EXPECT_EQ(stored_current(), 1);
    EXPECT_EQ(gFirstPlayerEntry, 0);
}

TEST_F(PlayerDialogs, FinishedNamesAreTrimmedNamedAndAtMostTwelveLong) {
    // finish_player_name works on the current slot, here 3.
    gCurPl = 3;
    const struct {
        const char16_t* noname;
        const char16_t* typed;
        const char16_t* stored;
    } cases[] = {
        {u"Snowflake", u"", u"Snowflake"},
        {u"Snowflake", u"  \t ", u"Snowflake"},
        {u"Snowflake", u"  Bo  ", u"Bo"},
        {u"Snowflake", u"abcdefghijklmn", u"abcdefghijkl"},
        {u"A very long default", u"", u"A very long "},
        {u"  Frost  ", u" ", u"Frost"},
    };
    for (const auto& c : cases) {
        // The "noname" text stands in for a blank name. It is trimmed first and then cut to 12, so
        // "A very long default" keeps its trailing space.
        textMapPut(gTexts.lang, u"noname", c.noname);
        slot(3).name = c.typed;
        EXPECT_EQ(finish_player_name(), 1);
        EXPECT_EQ(slot(3).name, Text(c.stored)) << toUtf8(c.typed);
    }
}

TEST_F(PlayerDialogs, BackLeavesAFirstPlayerEntryWithoutAPlayer) {
    first_player_entry();
    type(u"Jo");
    frames(2);
    // Back at (422, 484) leaves no current player and drops the typed letters.
    click(422, 484);
    EXPECT_EQ(gCurPl, -1);
    EXPECT_EQ(gPopupDirection, kPopupClosing);
    EXPECT_EQ(slot(1).name, Text(u""));
    EXPECT_EQ(gFirstPlayerEntry, 0);
}

TEST_F(PlayerDialogs, TheListStartsANewPlayerAndBackRestoresTheOldOne) {
    name_slot(1, u"Ann");
    name_slot(2, u"Bo");
    gCurPl = 2;
    open_dialog(popupPlayerManager);
    // The new-player button takes the first free slot (3) and remembers 2 in gPrevPl. Back returns
    // to the list and to slot 2, in memory and in the settings file.
    click(353, 564);
    EXPECT_EQ(gStatePopup, popupNewPlayer);
    EXPECT_EQ(gRunPopup, 16);
    EXPECT_EQ(gCurPl, 3);
    EXPECT_EQ(gPrevPl, 2);
    click(422, 484);
    EXPECT_EQ(gStatePopup, popupPlayerManager);
    EXPECT_EQ(gRunPopup, 16);
    EXPECT_EQ(gCurPl, 2);
    EXPECT_EQ(stored_current(), 2);
}

TEST_F(PlayerDialogs, ARowClickChoosesThePlayerAndOkStoresIt) {
    name_slot(1, u"Ann");
    name_slot(2, u"Bo");
    slot(2).StoryPoints = 50;
    gCurPl = 1;
    // Bo is listed first although he is in slot 2, so row 1 is clicked by its position. The row
    // click chooses him without the button sound.
    open_dialog(popupPlayerManager); // Bo is listed first
    gMouseX = 512;
    gMouseY = row_y(1);
    gMouseHit1 = 1;
    frame();
    EXPECT_EQ(gCurPl, 2);
    EXPECT_EQ(gSfxPlayed[2], 0);
    click(512, 564);
    EXPECT_EQ(gPopupDirection, kPopupClosing);
    EXPECT_EQ(stored_current(), 2);
}

TEST_F(PlayerDialogs, EightPlayersLeaveNoRoomForANewOne) {
    for (int s = 1; s <= 8; ++s)
        name_slot(s, u"P" + intToText(s));
    gCurPl = 1;
    open_dialog(popupPlayerManager);
    // With eight named slots the new-player button makes no sound and changes neither the dialog
    // nor the current player.
    click(353, 564);
    EXPECT_EQ(gStatePopup, popupPlayerManager);
    EXPECT_EQ(gCurPl, 1);
    EXPECT_EQ(gSfxPlayed[2], 0) << "drawn dimmed, never reacting";
}

TEST_F(PlayerDialogs, DeletingEmptiesTheSlotAndItsFile) {
    name_slot(1, u"Ann");
    name_slot(3, u"Cy");
    slot(3).StoryLevel = 9;
    slot(3).SaveToDisk();
    gCurPl = 3;
    open_dialog(popupPlayerManager);
    // The delete button at (671, 564) opens the prompt, and (602, 484) confirms it. The slot is
    // emptied in memory and on disk, its StoryLevel goes back to 1, and the current player moves
    // to slot 1.
    click(671, 564);
    EXPECT_EQ(gStatePopup, popupDeletePlayer);
    click(602, 484);
    EXPECT_EQ(slot(3).name, Text(u""));
    EXPECT_EQ(stored_name(3), Text(u""));
    EXPECT_EQ(slot(3).StoryLevel, 1);
    EXPECT_EQ(gCurPl, 1);
    EXPECT_EQ(gStatePopup, popupPlayerManager);
    EXPECT_EQ(stored_current(), 1);

    // Deleting the last player leaves no current player, stores -1 and closes the list.
    click(671, 564);
    click(602, 484);
    EXPECT_EQ(gCurPl, -1);
    EXPECT_EQ(stored_name(1), Text(u""));
    EXPECT_EQ(gPopupDirection, kPopupClosing);
    EXPECT_EQ(stored_current(), -1);
}

TEST_F(PlayerDialogs, DeletionBackReturnsToTheList) {
    name_slot(1, u"Ann");
    gCurPl = 1;
    open_dialog(popupDeletePlayer);
    // Back in the deletion prompt returns to the list and leaves the file untouched.
    click(422, 484);
    EXPECT_EQ(gStatePopup, popupPlayerManager);
    EXPECT_EQ(stored_name(1), Text(u"Ann"));
}

} // namespace
