// The main menu: its picture groups, the ice of the first visit, where the
// start and bottom buttons lead, and entering the menu from other screens.
#include "tests/app/menu_fixture.h"

#include "tests/app/text_log.h"

#include "app/menu_pictures.h"
#include "app/roadmap_pictures.h"
#include "app/screen_story.h"
#include "match3/board_pictures.h"
#include "match3/effects.h"
#include "platform/random.h"

#include <cmath>

namespace {

TEST(MenuBackgrounds, EachWeekHasItsPictureAndOtherNumbersTheMenus) {
    const struct {
        int level;
        const char16_t* file;
    } cases[] = {
        {1, u"data/bg/bg1.jpg"},        {10, u"data/bg/bg1.jpg"},
        {11, u"data/bg/bg2.jpg"},       {55, u"data/bg/bg6.jpg"},
        {91, u"data/bg/bg10.jpg"},      {100, u"data/bg/bg10.jpg"},
        {0, u"data/bg/menubgalt.jpg"},  {101, u"data/bg/menubgalt.jpg"},
        {-1, u"data/bg/menubgalt.jpg"},
    };
    // Streaming the level into the failure message makes a mismatch name its case.
    for (const auto& c : cases)
        EXPECT_EQ(getCurrentBG(c.level), Text(c.file)) << c.level;
}

using MenuPictures = MenuFixture;

// The first list must already be loaded when the test body starts, so the fixture's setup is what
// loads them. menustuff_delete_dynamic then unloads only the second list, while gImgPopupSmall and
// gImgColl3 stay loaded.
TEST_F(MenuPictures, GroupsLoadFromTheDataSetAndTheMenuGroupUnloadsAlone) {
    for (TBild* p : {&gImgColl3, &gImgColl, &gImgPopupSmall, &gImgButton[1], &gImgButton[3],
                     &gImgButton[7], &gImgWobbleButton[8], &gImgIconButton[10], &gImgNiner,
                     &gImgUiTopFull, &gImgCheckmark, &gImgKette, &gImgPlayerMenu, &gImgCreatePlayer,
                     &gImgMenuIce[1], &gImgMenuIce[2], &gImgMenuBG})
        EXPECT_EQ(p->isLoaded, 1);
    // This is the same file getCurrentBG returns for levels outside 1..100.
    EXPECT_EQ(gImgMenuBG.url, Text(u"data/bg/menubgalt.jpg"));
    // Both ice pieces are centred at x 512, with Y equal to 768 minus half their height. A piece
    // 200 high, for example, gets Y 668.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_FLOAT_EQ(gImgMenuIce[i].X, 512);
        EXPECT_FLOAT_EQ(gImgMenuIce[i].Y, 768 - gImgMenuIce[i].H / 2);
    }
    // This unloads the dynamic menu group only. The last two checks show the shared pictures
    // survive it.
    menustuff_delete_dynamic();
    for (TBild* p :
         {&gImgKette, &gImgScores, &gImgMenuBorderUp, &gImgMenuBorderDown, &gImgScoresBar,
          &gImgPlayerBar, &gImgCreatePlayer, &gImgPlayerMenu, &gImgMenuIce[1], &gImgMenuIce[2]})
        EXPECT_EQ(p->isLoaded, 0);
    EXPECT_EQ(gImgPopupSmall.isLoaded, 1);
    EXPECT_EQ(gImgColl3.isLoaded, 1);
}

using MenuIce = MenuFixture;

// Each point lies beyond the area where a click breaks the ice: x 340 and 680 at the sides, y 510
// above, y 768 at the bottom edge and x 200 far left. A click at (500, 600) does break the ice,
// but not while the credits dialog is open.
TEST_F(MenuIce, ClicksOutsideTheIceOrUnderADialogLeaveItWhole) {
    enter_menu(kScreenLoading);
    const struct {
        int x, y;
    } outside[] = {{340, 600}, {680, 600}, {500, 510}, {500, 768}, {200, 600}};
    for (const auto& c : outside) {
        click(c.x, c.y);
        EXPECT_EQ(gMenuUnlocked, 0) << c.x << "," << c.y;
    }
    open_dialog(popupCredits);
    click(500, 600);
    EXPECT_EQ(gMenuUnlocked, 0);
}

TEST_F(MenuIce, TheFirstClickBreaksItWithShardsAndSoundWithoutStartingTheGame) {
    enter_menu(kScreenLoading);
    // One frame runs first so the menu is drawn. The old particles are cleared so only this
    // click's shards are counted. The seed makes the shard places and the pan repeatable.
    frame();
    clearParticles();
    seedRandom(77);
    // The start button's place is (517, 573). Before the ice is gone, this click only breaks the
    // ice, and no popup opens.
    click(517, 573);
    EXPECT_EQ(gMenuUnlocked, 1);
    EXPECT_EQ(gStatePopup, 0) << "the dimmed start button does not react";
    // Entry 19 of gSfxPlayed is 1 after the break. A later visit leaves it at 0, as the next test
    // shows.
    EXPECT_EQ(gSfxPlayed[19], 1);
    // Four bursts of four shards each, of the two ice kinds, over the ice.
    int shards = 0;
    // Slots from 1 to kPartTable - 1 are scanned. Only the two ice particle types count, and each
    // must lie strictly between x 340 and 680.
    for (int i = 1; i < kPartTable; ++i) {
        if (gPartType[i] != 305001 && gPartType[i] != 305002) continue;
        ++shards;
        EXPECT_GT(gPartX[i], 340);
        EXPECT_LT(gPartX[i], 680);
    }
    EXPECT_EQ(shards, 16);
    // Reseeding with 77 and drawing randomInt(350, 670) repeats the click's first random draw. The
    // test takes that draw as the first burst's x, so the click must draw it first and in this
    // range.
    seedRandom(77);
    const int firstX = randomInt(350, 670);
    // The heard crack is panned by the first burst's place.
    double pan = -9;
    // The last pan line for a clip named icecrack wins. If there is none, -9 remains and the check
    // below fails.
    for (const AudioLine& a : audio_lines())
        if (a.op == "pan" && a.clip.find("icecrack") != std::string::npos) pan = a.pan;
    // The pan is (x - 512) * 0.00085. For example, x 670 gives 158 * 0.00085 = 0.1343, and x 350
    // gives -0.1377.
    EXPECT_NEAR(pan, (firstX - 512) * 0.00085, 1e-4);
}

TEST_F(MenuIce, OnceBrokenTheStartButtonsReactAndLaterVisitsFindThemFree) {
    enter_menu(kScreenLoading);
    // A click lower on the ice at (500, 700) also breaks it. After that, the second big button at
    // (517, 668) opens the options popup.
    click(500, 700);
    ASSERT_EQ(gMenuUnlocked, 1);
    click(517, 668);
    EXPECT_EQ(gStatePopup, popupOptions);

    // The flag and both popups are cleared by hand, and the menu is entered from the roadmap
    // rather than the loading screen. The menu sets gMenuUnlocked to 1 itself and plays no crack.
    gMenuUnlocked = 0;
    gStatePopup = gRunPopup = 0;
    enter_menu(kScreenRoadmap);
    frame();
    EXPECT_EQ(gMenuUnlocked, 1);
    EXPECT_EQ(gSfxPlayed[19], 0);
}

using MenuPrepare = MenuFixture;

// Music, run popup and pause are first given other values, so each check shows that entering the
// menu overwrote them.
TEST_F(MenuPrepare, FromAnotherScreenTheMusicStartsAndTheScreenFadesIn) {
    gMusicFile = u"roadmap.ogg";
    gRunPopup = 16;
    gPauseState = 1;
    enter_menu(kScreenRoadmap);
    EXPECT_EQ(gScreen, kScreenMainmenu);
    EXPECT_EQ(gPrevScreen, kScreenRoadmap);
    EXPECT_EQ(gMusicFile, Text(u"titel.ogg"));
    EXPECT_EQ(gRunPopup, 0);
    EXPECT_EQ(gPauseState, -1);
    EXPECT_EQ(gMouseEnabled, 1);
    EXPECT_EQ(gImgKette.isLoaded, 1) << "the menu group is loaded again";
}

// Each case loads the picture of the screen being left, then checks that entering the menu from
// that screen unloads it. The ASSERT stops a case whose file could not be loaded, so a failed load
// is not mistaken for an unload.
TEST_F(MenuPrepare, EachScreenLeftTakesItsOwnPicturesAlong) {
    const struct {
        int from;
        TBild* picture;
        const char16_t* file;
    } cases[] = {
        {kScreenStory, &gImgStory, u"data/story/story1.jpg"},
        {kScreenRoadmap, &gImgRoadmap, u"data/roadmap/roadmap.png"},
        {kScreenGame, &gImgLevelBG, u"data/bg/bg1.jpg"},
    };
    for (const auto& c : cases) {
        c.picture->LoadFromDisk(c.file, 0);
        ASSERT_EQ(c.picture->isLoaded, 1) << toUtf8(c.file);
        enter_menu(c.from);
        EXPECT_EQ(c.picture->isLoaded, 0) << "leaving screen " << c.from;
    }
}

// screenMainmenuPrepare is called directly with gScreen set to the loading screen. The screen
// becomes the main menu, but the fade state of 2 is kept.
TEST_F(MenuPrepare, FromTheLoadingScreenTheMusicAndTheFaderAreLeftAlone) {
    gMusicFile = u"titel.ogg";
    gFadeState = 2;
    gScreen = kScreenLoading;
    screenMainmenuPrepare();
    EXPECT_EQ(gScreen, kScreenMainmenu);
    EXPECT_EQ(gFadeState, 2);
}

using MenuButtons = MenuFixture;

// With StoryLevel 1, start fades to the story screen and sets StoryPage to 1. With StoryLevel 2,
// the same click opens the resume popup instead.
TEST_F(MenuButtons, StartLeadsByThePlayersStory) {
    enter_menu(kScreenRoadmap);
    frame();
    name_slot(2, u"Bo");
    gCurPl = 2;
    slot(2).StoryLevel = 1;
    click(517, 573);
    EXPECT_EQ(gFadeTarget, kScreenStory);
    EXPECT_EQ(gFadeState, 2);
    EXPECT_EQ(slot(2).StoryPage, 1);

    gFadeState = 1;
    slot(2).StoryLevel = 2;
    click(517, 573);
    EXPECT_EQ(gStatePopup, popupResumeGame);
}

// With slots 1..n named, the new-player popup picks slot n + 1. With all nine named, the player
// manager opens and gCurPl stays -1. gFirstPlayerEntry is 1 exactly when a free slot was picked.
TEST_F(MenuButtons, WithoutAPlayerStartAndPlayerAskForANameInTheFirstFreeSlot) {
    const struct {
        int namedSlots; // slots 1..n hold players
        int button;     // 0 start, 1 player
        int popup;
        int slot;
    } cases[] = {{0, 0, popupNewPlayer, 1},
                 {0, 1, popupNewPlayer, 1},
                 {1, 0, popupNewPlayer, 2},
                 {3, 1, popupNewPlayer, 4},
                 {9, 0, popupPlayerManager, -1}};
    for (const auto& c : cases) {
        // All nine slots are rewritten in every case, so names from the previous case do not leak
        // in.
        for (int s = 1; s <= 9; ++s)
            name_slot(s, s <= c.namedSlots ? u"P" + intToText(s) : u"");
        gCurPl = -1;
        gStatePopup = gRunPopup = 0;
        gFirstPlayerEntry = 0;
        enter_menu(kScreenRoadmap);
        frame();
        // (517, 573) is the start button and (95, 740) the player button in the bottom row.
        if (c.button == 0)
            click(517, 573);
        else
            click(95, 740);
        EXPECT_EQ(gStatePopup, c.popup) << c.namedSlots;
        EXPECT_EQ(gCurPl, c.slot) << c.namedSlots;
        EXPECT_EQ(gFirstPlayerEntry, c.slot > 0 ? 1 : 0);
        for (int s = 1; s <= c.namedSlots; ++s)
            EXPECT_EQ(slot(s).name, u"P" + intToText(s)) << "a named player keeps the name";
    }
}

// check_firstplayer returns 0 in every case. When gCurPl already holds slot 4, nothing changes: no
// popup opens, the slot stays 4 and gFirstPlayerEntry stays 0.
TEST_F(MenuButtons, CheckFirstplayerPreparesTheEntryOnlyWithoutAPlayer) {
    const struct {
        int current;
        int namedSlots;
        int popup;
        int slot;
    } cases[] = {{-1, 0, popupNewPlayer, 1},
                 {-1, 2, popupNewPlayer, 3},
                 {-1, 9, popupPlayerManager, -1},
                 {4, 2, 0, 4}};
    for (const auto& c : cases) {
        for (int s = 1; s <= 9; ++s)
            name_slot(s, s <= c.namedSlots ? u"P" + intToText(s) : u"");
        gCurPl = c.current;
        gStatePopup = gRunPopup = 0;
        gFirstPlayerEntry = 0;
        EXPECT_EQ(check_firstplayer(), 0);
        EXPECT_EQ(gStatePopup, c.popup) << c.current << "/" << c.namedSlots;
        EXPECT_EQ(gCurPl, c.slot) << c.current << "/" << c.namedSlots;
        EXPECT_EQ(gFirstPlayerEntry, c.popup == popupNewPlayer ? 1 : 0);
        for (int s = 1; s <= c.namedSlots; ++s)
            EXPECT_EQ(slot(s).name, u"P" + intToText(s)) << "a named player keeps the name";
    }
}

TEST_F(MenuButtons, OnlyTheTwoBigButtonsAreUpperCased) {
    // A TextLog takes the place of the button font's RenderFX for one frame and records each
    // caption drawn. It is detached before the log is read, and the expected list also fixes the
    // drawing order.
    auto log = std::make_shared<TextLog>();
    gFontButton.RenderFX = log;
    enter_menu(kScreenRoadmap);
    frame();
    gFontButton.RenderFX = nullptr;
    std::vector<std::string> captions;
    for (const TextLog::Line& line : log->lines)
        captions.push_back(line.text);
    const std::vector<std::string> expected = {"START GAME", "OPTIONS", "Player",
                                               "Champions",  "Credits", "Quit"};
    EXPECT_EQ(captions, expected);
}

// Entering from the loading screen keeps the ice, yet the bottom row at y 740 opens its popups and
// gMenuUnlocked stays 0.
TEST_F(MenuButtons, TheBottomRowWorksUnderTheIce) {
    const struct {
        int x;
        int popup;
    } cases[] = {{265, popupChampions}, {755, popupCredits}, {925, popupExitConfirm}};
    for (const auto& c : cases) {
        gStatePopup = gRunPopup = 0;
        enter_menu(kScreenLoading);
        click(c.x, 740);
        EXPECT_EQ(gStatePopup, c.popup) << c.x;
        EXPECT_EQ(gMenuUnlocked, 0);
    }
    gStatePopup = gRunPopup = 0;
    // With slot 1 named and current, the player button opens the player manager rather than the
    // new-player popup.
    name_slot(1, u"Ann");
    gCurPl = 1;
    click(95, 740);
    EXPECT_EQ(gStatePopup, popupPlayerManager);
}

} // namespace
