// The dialogs that steer a game: resume, new game, the in-game menu and the
// exit confirmation, run over the main menu.
#include "tests/app/menu_fixture.h"

#include "match3/game_screen.h"

namespace {

class GameflowDialogs : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        enter_menu(kScreenRoadmap);
        frame();
        name_slot(2, u"Bo");
        gCurPl = 2;
    }
    // The resume flag stored in the slot's file.
    static int stored_resume(int n) {
        TSpieler copy;
        copy.setUrl(gPlayers[n]->url);
        copy.LoadFromDisk();
        return copy.isResume;
    }
    static void hold_enter() {
        gKeyEnter = 1;
        frame();
        gKeyEnter = 0;
    }
    static void hit_escape() {
        gKeyEsc = 1;
        frame();
    }
};

// Case by case: a suspended level is taken up, resume levels 0 and 101 leave the level as it was,
// and level 1 with nothing suspended fades to the story screen instead of the roadmap.
TEST_F(GameflowDialogs, ResumeTakesUpOnlyASuspendedLevel) {
    const struct {
        int isResume, resumeLevel, level;
        int expectLevel, expectScreen;
    } cases[] = {
        {0, -1, 7, 7, kScreenRoadmap},  // nothing suspended: the level stays
        {1, 5, 7, 5, kScreenRoadmap},   // a suspended level
        {1, 0, 7, 7, kScreenRoadmap},   // a damaged snapshot
        {1, 101, 7, 7, kScreenRoadmap}, // a damaged snapshot
        {0, -1, 1, 1, kScreenStory},    // the intro page is due on level 1
    };
    for (const auto& c : cases) {
        slot(2).isResume = c.isResume;
        slot(2).resumeLevel = c.resumeLevel;
        slot(2).Level = c.level;
        // The fader and its target are reset in each case, so the target checked afterwards was
        // set by this case's click.
        gFadeState = 1;
        gFadeTarget = 0;
        open_dialog(popupResumeGame);
        // The right-hand button; the left one at (427, 484) switches to the new-game prompt
        // instead.
        click(597, 484);
        EXPECT_EQ(slot(2).Level, c.expectLevel) << c.resumeLevel;
        EXPECT_EQ(gFadeTarget, c.expectScreen) << c.level;
        // Clears the popup state so the next case's open_dialog starts with no dialog shown.
        gStatePopup = gRunPopup = 0;
    }
}

// The left button switches straight to a fully open new-game prompt (gRunPopup 16). Enter there
// goes back to the resume prompt, and Enter there closes it, so StoryLevel 30 must survive both.
TEST_F(GameflowDialogs, EnterMeansBackAndNoAndNeverStartsANewStory) {
    slot(2).StoryLevel = 30;
    open_dialog(popupResumeGame);
    click(427, 484);
    EXPECT_EQ(gStatePopup, popupNewGame);
    EXPECT_EQ(gRunPopup, 16);
    hold_enter();
    EXPECT_EQ(gStatePopup, popupResumeGame);
    EXPECT_EQ(gRunPopup, 16);
    hold_enter();
    EXPECT_EQ(gPopupDirection, kPopupClosing);
    EXPECT_EQ(slot(2).StoryLevel, 30);
}

// Escape steps back one dialog at a time: from the new-game prompt to the resume prompt, then
// closes that.
TEST_F(GameflowDialogs, EscapeInTheNewGamePromptReturnsToTheResumePrompt) {
    open_dialog(popupNewGame);
    hit_escape();
    EXPECT_EQ(gStatePopup, popupResumeGame);
    hit_escape();
    EXPECT_EQ(gPopupDirection, kPopupClosing);
}

// open_dialog already runs 16 frames, so the click at (427, 484) lands after the confirmation's
// wait.
TEST_F(GameflowDialogs, YesStartsTheStoryAfresh) {
    slot(2).StoryLevel = 30;
    slot(2).StoryPoints = 900;
    open_dialog(popupNewGame);
    click(427, 484);
    EXPECT_EQ(slot(2).StoryLevel, 1);
    EXPECT_EQ(slot(2).StoryPoints, 0);
    EXPECT_EQ(gFadeTarget, kScreenStory);
}

// The confirmation appears, already open, where the resume prompt was, with
// "yes" under the mouse: "yes" takes a click only from the 16th frame after.
TEST_F(GameflowDialogs, YesWaitsSixteenFramesAfterTheConfirmationAppeared) {
    // For a given `after`, frames(after - 1) plus the click frame puts the click `after` frames
    // after the confirmation appeared. With after 15 it is ignored; with after 16 it resets the
    // story.
    for (int after : {1, 6, 15, 16, 40}) {
        slot(2).StoryLevel = 30;
        // Each round starts with no dialog and a reset fader, so one round's outcome cannot leak
        // into the next.
        gStatePopup = gRunPopup = 0;
        gFadeState = 1;
        gFadeTarget = 0;
        open_dialog(popupResumeGame);
        click(427, 484);
        ASSERT_EQ(gStatePopup, popupNewGame);
        frames(after - 1);
        click(427, 484);
        const bool acts = after >= 16;
        EXPECT_EQ(slot(2).StoryLevel, acts ? 1 : 30) << after << " frames after";
        // A click that does act still leaves the confirmation shown in that frame.
        EXPECT_EQ(gStatePopup, popupNewGame) << after;
        EXPECT_EQ(gFadeTarget, acts ? kScreenStory : 0) << after;
    }
}

// Coming back resets the wait. After the second appearance, the click 5 frames later is ignored,
// and the one 16 frames later (5 + 10 + 1) resets the story.
TEST_F(GameflowDialogs, EachReturnToTheConfirmationStartsItsWaitAgain) {
    slot(2).StoryLevel = 30;
    open_dialog(popupResumeGame);
    click(427, 484);
    frames(20);
    hit_escape();
    ASSERT_EQ(gStatePopup, popupResumeGame);
    frame();
    click(427, 484);
    frames(4);
    click(427, 484);
    EXPECT_EQ(slot(2).StoryLevel, 30);
    frames(10);
    click(427, 484);
    EXPECT_EQ(slot(2).StoryLevel, 1);
}

TEST_F(GameflowDialogs, TheInGameMenuSuspendsTheLevelBeforeLeaving) {
    const struct {
        int x, y, screen;
    } cases[] = {{432, 364, kScreenRoadmap}, {432, 434, kScreenMainmenu}};
    for (const auto& c : cases) {
        // The cleared resume flag is saved first, so a stored flag of 1 can only come from the
        // click.
        slot(2).ResetResume();
        slot(2).SaveToDisk();
        slot(2).Level = 12;
        gFadeState = 1;
        // A target no screen uses, so the target seen afterwards was set by the click.
        gFadeTarget = -5;
        open_dialog(popupIngameMenu);
        click(c.x, c.y);
        EXPECT_EQ(gFadeTarget, c.screen);
        EXPECT_EQ(stored_resume(2), 1);
        EXPECT_EQ(slot(2).resumeLevel, 12);
        gStatePopup = gRunPopup = 0;
    }
}

// The lower right button opens help on page 1 whatever page was last shown, and marks it as opened
// from the menu. The upper right button opens options.
TEST_F(GameflowDialogs, TheInGameMenuHandsOverToHelpAndOptions) {
    open_dialog(popupIngameMenu);
    gHelpPage = 4;
    gHelpFromMenu = 0;
    click(592, 434);
    EXPECT_EQ(gStatePopup, popupHelp);
    EXPECT_EQ(gHelpPage, 1);
    EXPECT_EQ(gHelpFromMenu, 1);
    // Help replaced the in-game menu, so it is opened again before the second click.
    open_dialog(popupIngameMenu);
    click(592, 364);
    EXPECT_EQ(gStatePopup, popupOptions);
}

// Only 2 of the 16 opening frames have run. Escape still closes the menu, sets gPauseState to -1
// and clears the key.
TEST_F(GameflowDialogs, EscapeContinuesEvenWhileTheMenuIsOpening) {
    gPauseState = 1;
    open_popup(popupIngameMenu);
    frames(2);
    hit_escape();
    EXPECT_EQ(gPopupDirection, kPopupClosing);
    EXPECT_EQ(gPauseState, -1);
    EXPECT_EQ(gKeyEsc, 0);
}

TEST_F(GameflowDialogs, ExitOkSavesThePlayerStopsTheMusicAndEndsThroughTheFader) {
    open_dialog(popupExitConfirm);
    // The points are set after the dialog opens, so finding them in the file shows the save
    // happens on confirming.
    slot(2).StoryPoints = 321;
    hold_enter();
    EXPECT_EQ(gFadeTarget, kScreenQuit);
    EXPECT_EQ(gFadeState, 2);
    TSpieler copy;
    copy.setUrl(slot(2).url);
    copy.LoadFromDisk();
    EXPECT_EQ(copy.StoryPoints, 321);
    bool stopped = false;
    // The audio log is scanned for a stop of a clip whose name contains "titel".
    for (const AudioLine& a : audio_lines())
        stopped = stopped || (a.op == "stop" && a.clip.find("titel") != std::string::npos);
    EXPECT_TRUE(stopped);
}

// Escape closes without setting a fade target. The left button at (427, 484) closes the dialog
// too.
TEST_F(GameflowDialogs, ExitBackOrEscapeCloses) {
    open_dialog(popupExitConfirm);
    hit_escape();
    EXPECT_EQ(gPopupDirection, kPopupClosing);
    EXPECT_EQ(gFadeTarget, 0);
    gStatePopup = gRunPopup = 0;
    open_dialog(popupExitConfirm);
    click(427, 484);
    EXPECT_EQ(gPopupDirection, kPopupClosing);
}

} // namespace
