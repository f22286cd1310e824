// The story pages in-process on the project's data set: what entering a page
// sets up, the three snow streams of the first page, where "continue" leads
// from each page, the music between the pages, and the whole intro from a new
// game to the map.
#include "tests/app/menu_fixture.h"

#include "app/screen_story.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "platform/core/gfx/image_obj.h"
#include "platform/image.h"
#include "platform/random.h"

#include <algorithm>

namespace {

// Every story test starts with profile slot 1 current, named, given a new game and its story page
// checked, so entering the story shows the page that profile is due.
class StoryFixture : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        loadEffectImages();
        gCurPl = 1;
        slot(1).name = u"Wilma";
        slot(1).NewSafari();
        slot(1).checkStoryPage();
    }
    void TearDown() override {
        // The particle pool and the story picture are globals, so they are cleared here before the
        // base teardown to keep one test's snow and page out of the next.
        clearParticles();
        unload_story_picture();
        MenuFixture::TearDown();
    }

    // One frame of the main loop's screen part: the fader, then the screen.
    static void step() {
        // Like the main loop, the fader runs before the screen; clearing gMouseHit1 and gKeyEsc
        // afterwards makes a click or Escape last one frame, otherwise click_continue's click
        // would fire again on every later step.
        clearBackBuffer();
        ++gFrameCount;
        runFader();
        run_screen();
        gMouseHit1 = 0;
        gKeyEsc = 0;
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i)
            step();
    }
    static void click_continue() {
        // The point 900,730 is where the continue tests click to reach the button; the mouse is
        // put back to 0,0 afterwards so later steps do not keep pointing at it.
        gMouseX = 900;
        gMouseY = 730;
        gMouseHit1 = 1;
        step();
        gMouseX = gMouseY = 0;
    }
    // Enters screen 14 through the fader and runs it until fully faded in.
    static void enter_story() {
        // Two steps take the fader through its black frame and into the story's prepare; eight
        // more raise the level by 32 a frame from 0 to 256, as the fader tests show.
        changeScreen(kScreenStory, 0, 0);
        steps(2);
        ASSERT_EQ(gScreen, kScreenStory);
        steps(8);
    }
    // Slot 0 is never counted; a base such as 150200 matches the eight kinds 150200 to 150207, the
    // range a stream draws from with base + randomInt(0, 7).
    static int live_in(int base) {
        int n = 0;
        for (int s = 1; s < kPartTable; ++s)
            if (gPartType[s] >= base && gPartType[s] < base + 8) ++n;
        return n;
    }
    // Random draws made since the generator was seeded with `seed`.
    static int draws_since(uint32_t seed) {
        // Reseeds and draws until the state seen at the call comes back, leaving the generator
        // where it was; the 5000 cap stops the loop when that state is never reached.
        const uint32_t now = randomState();
        seedRandom(seed);
        int n = 0;
        while (randomState() != now && n < 5000) {
            randomInt(0, 1);
            ++n;
        }
        return n;
    }
    // Reads audio.log through log, which shuts the back end down, so the tests call this only
    // after the last step they need.
    int music_cues() {
        int n = 0;
        for (const AudioLine& a : audio_lines())
            if (a.op == "cue" && a.clip.find("introstory.ogg") != std::string::npos) ++n;
        return n;
    }
};

using StoryPrepare = StoryFixture;

TEST_F(StoryPrepare, ClearsThePoolAndTheDialogAndLoadsThePageDueWithoutTouchingThePrevious) {
    gScreen = kScreenMainmenu;
    spawnParticle(100, 100, 150200, 0, 1);
    gStatePopup = popupCredits;
    gRunPopup = 16;
    slot(1).StoryPage = 2;
    gPrevScreen = kScreenRoadmap;
    // The prepare runs without the fader here, so its own start of the fade-in is what sets
    // gFadeState 1 and gFadeLevel 0.
    screenStoryPrepare();
    EXPECT_EQ(gScreen, kScreenStory);
    EXPECT_EQ(gPrevScreen, kScreenRoadmap);
    EXPECT_EQ(gStoryTick, 0);
    EXPECT_EQ(gStatePopup, 0);
    EXPECT_EQ(gRunPopup, 0);
    EXPECT_EQ(live_in(150200), 0);
    EXPECT_EQ(gImgMenuBG.isLoaded, 0);
    EXPECT_EQ(gImgMenuBorderUp.isLoaded, 0) << "the menu's own pictures go";
    EXPECT_EQ(gImgStory.isLoaded, 1);
    EXPECT_EQ(gImgStory.url, Text(u"data/story/story2.jpg"));
    EXPECT_EQ(gFadeState, 1);
    EXPECT_EQ(gFadeLevel, 0);
}

TEST_F(StoryPrepare, AMissingPictureLeavesOnlyTheButtonAndItStillLeads) {
    slot(1).StoryPage = 7;
    slot(1).Level = slot(1).StoryLevel = 4;
    enter_story();
    EXPECT_EQ(gImgStory.isLoaded, 0);
    EXPECT_EQ(gImgStory.url, Text(u"data/story/story7.jpg"));
    steps(3);
    click_continue();
    EXPECT_EQ(gFadeState, 2);
    EXPECT_EQ(gFadeTarget, kScreenGame);
}

TEST_F(StoryPrepare, TheFirstAndThirdPagesStartTheMusicTheSecondKeepsIt) {
    enter_story();
    EXPECT_EQ(gMusicFile, Text(u"introstory.ogg"));
    click_continue();
    steps(10);
    ASSERT_EQ(slot(1).StoryPage, 2);
    ASSERT_EQ(gImgStory.url, Text(u"data/story/story2.jpg"));
    slot(1).StoryPage = 3;
    enter_story();
    EXPECT_EQ(music_cues(), 2) << "page 1 and page 3 cue the track, page 2 does not";
}

using StorySnow = StoryFixture;

TEST_F(StorySnow, StreamsSpawnOnTheFirstFrameAndOnTheirOwnMultiples) {
    struct {
        int tick;
        bool s1, s2, s3;
    } cases[] = {
        {1, true, true, true},    {2, false, false, false}, {15, false, false, true},
        {30, false, true, true},  {45, false, false, true}, {49, false, false, false},
        {50, true, false, false}, {150, true, true, true},
    };
    // Stream 1 spawns on multiples of 50, stream 2 on multiples of 30, stream 3 on multiples of
    // 15, and all three on tick 1: tick 150 spawns all three, 45 only stream 3 and 49 none.
    enter_story();
    for (const auto& c : cases) {
        clearParticles();
        // One below the case's tick, because the step advances gStoryTick before the streams are
        // checked.
        gStoryTick = c.tick - 1;
        seedRandom(4242);
        step();
        ASSERT_EQ(gStoryTick, c.tick);
        // Five draws per flake (x, y, kind, vx, vy): at tick 1, 20 + 20 + 40 flakes give 400
        // draws.
        const int flakes = 20 * c.s1 + 20 * c.s2 + 40 * c.s3;
        EXPECT_EQ(draws_since(4242), 5 * flakes) << "tick " << c.tick;
        // A flake may leave its layer in the pass that spawned it, but most stay.
        EXPECT_EQ(live_in(150200) > 10, c.s1) << "tick " << c.tick;
        EXPECT_EQ(live_in(150300) > 10, c.s2) << "tick " << c.tick;
        EXPECT_EQ(live_in(150400) > 20, c.s3) << "tick " << c.tick;
    }
}

TEST_F(StorySnow, EachFlakeTakesItsPlaceKindAndSpeedsFromItsStreamInTurn) {
    enter_story();
    clearParticles();
    gStoryTick = 0;
    seedRandom(99);
    step();
    // Reseeding replays the exact draws the step made, in flake order.
    seedRandom(99);
    // Slot 1 holds stream 1's first flake, 21 stream 2's, 41 stream 3's.
    const struct {
        int slot, skip;
        float x0, x1, y0, y1;
        int kind;
        float vx0, vx1, vy0, vy1;
    } firsts[] = {
        {1, 0, 10, 1014, 10, 380, 150200, -1, 1, 0.3f, 2},
        {21, 19, 20, 500, 400, 760, 150300, -1, 1, 2.3f, 4},
        {41, 19, 525, 1014, 390, 758, 150400, -6.5f, -6, 5.8f, 7.5f},
    };
    for (const auto& f : firsts) {
        // Each stream's first flake follows its own five draws and the other 19 flakes of the
        // previous stream, e.g. slot 21 needs 19 * 5 skipped draws after slot 1's.
        for (int i = 0; i < 5 * f.skip; ++i)
            randomInt(0, 1);
        const float x = randomReal(f.x0, f.x1);
        const float y = randomReal(f.y0, f.y1);
        const int kind = f.kind + randomInt(0, 7);
        const float vx = randomReal(f.vx0, f.vx1);
        const float vy = randomReal(f.vy0, f.vy1);
        // The draws are still made before skipping, so the replay stays in line for the next
        // stream.
        if (gPartType[f.slot] == 0) continue; // left its layer in its first pass
        EXPECT_EQ(gPartType[f.slot], kind) << f.slot;
        EXPECT_FLOAT_EQ(gPartVX[f.slot], vx) << f.slot;
        EXPECT_FLOAT_EQ(gPartVY[f.slot], vy) << f.slot;
        // The spawning pass also moves the flake once, so its place is the drawn spot plus one
        // velocity step.
        EXPECT_NEAR(gPartX[f.slot], x + vx, 1e-3) << f.slot;
        EXPECT_NEAR(gPartY[f.slot], y + vy, 1e-3) << f.slot;
    }
}

TEST_F(StorySnow, OnlyTheFirstPageSnowsAndAFullPoolDropsFlakesSilently) {
    slot(1).StoryPage = 2;
    enter_story();
    clearParticles();
    gStoryTick = 0;
    step();
    EXPECT_EQ(live_in(150200) + live_in(150300) + live_in(150400), 0);

    slot(1).StoryPage = 1;
    enter_story();
    // Slots 1 to kPartLimit - 1 are filled with stream-1 flakes; slot kPartLimit must stay empty,
    // so a full pool takes no flake past its limit.
    for (int s = 1; s < kPartLimit; ++s)
        gPartType[s] = 150200, gPartX[s] = 500, gPartY[s] = 100, gPartVX[s] = gPartVY[s] = 0;
    gStoryTick = 0;
    step();
    EXPECT_EQ(gPartType[kPartLimit], 0);
    EXPECT_EQ(live_in(150300) + live_in(150400), 0);
}

using StoryContinue = StoryFixture;

TEST_F(StoryContinue, EachPageLeadsWhereItsStoryGoesOn) {
    const struct {
        int page, level, storyLevel;
        // Page 1 leads to page 2 of the story; page 2 ends it on the map; page 3 with level 101
        // goes to the menu and sets the level back to 1; page 0 with matching levels starts the
        // game.
        int target, pageAfter, showAfter, levelAfter;
    } cases[] = {
        {1, 1, 1, kScreenStory, 2, 1, 1},        {2, 1, 1, kScreenRoadmap, 2, 0, 1},
        {3, 101, 100, kScreenMainmenu, 3, 0, 1}, {0, 7, 7, kScreenGame, 0, 0, 7},
        {4, 7, 9, kScreenRoadmap, 4, 0, 7},
    };
    for (const auto& c : cases) {
        TSpieler& p = slot(1);
        p.StoryPage = c.page;
        p.isStoryPageShow = 1;
        p.Level = c.level;
        p.StoryLevel = c.storyLevel;
        enter_story();
        click_continue();
        EXPECT_EQ(gFadeState, 2) << "page " << c.page;
        EXPECT_EQ(gFadeTarget, c.target) << "page " << c.page;
        EXPECT_EQ(p.StoryPage, c.pageAfter) << "page " << c.page;
        EXPECT_EQ(p.isStoryPageShow, c.showAfter) << "page " << c.page;
        EXPECT_EQ(p.Level, c.levelAfter) << "page " << c.page;
        gFadeState = 1; // stay on the page for the next case
    }
}

TEST_F(StoryContinue, TheButtonSleepsWhileADialogIsOpen) {
    enter_story();
    open_popup(popupCredits);
    // Sixteen frames bring the credits dialog fully open before the click is tried.
    steps(16);
    ASSERT_EQ(gRunPopup, kPopupOpen);
    click_continue();
    EXPECT_EQ(gUiLayer, kLayerDialog);
    EXPECT_NE(gFadeState, 2);
    EXPECT_EQ(slot(1).StoryPage, 1);
    EXPECT_EQ(slot(1).isStoryPageShow, 1);
}

using StoryRoad = StoryFixture;

TEST_F(StoryRoad, ANewGameShowsTheSnowyFirstPageThenTheSecondThenTheMap) {
    enter_story();
    steps(40);
    EXPECT_GT(live_in(150400), 0);
    // The capture folder comes from a build-time macro; the picture file name is joined to it by
    // string-literal concatenation.
    std::filesystem::create_directories(FRIMBEL_CAPTURE_DIR);
    PixelBuffer shot = grabBackBuffer(0, 0, 1024, 768);
    EXPECT_TRUE(savePixelBufferPng(shot, fromUtf8(FRIMBEL_CAPTURE_DIR "/story1.png"), 6));
    // The picture fills the screen: its corners are not the cleared black.
    const int corner = shot->pixels[0] + shot->pixels[1] + shot->pixels[2];
    EXPECT_GT(corner, 0);

    click_continue();
    // Two steps for the fader's black frame and the prepare of the next screen.
    steps(2);
    ASSERT_EQ(gScreen, kScreenStory);
    EXPECT_EQ(gImgStory.url, Text(u"data/story/story2.jpg"));
    steps(8);
    click_continue();
    steps(2);
    EXPECT_EQ(gScreen, kScreenRoadmap);
    EXPECT_EQ(gImgStory.isLoaded, 1) << "the map leaves the last page loaded";
    EXPECT_EQ(slot(1).isStoryPageShow, 0);
}

// Once the story is over its page keeps no texture: leaving for the map or
// the game lets it go while the picture stays loaded; the next page after
// a page keeps its own.
TEST_F(StoryRoad, TheLastPagesTextureGoesWhenTheStoryEndsAndThePictureStaysLoaded) {
    const struct {
        int page, level, storyLevel, target;
    } cases[] = {{2, 1, 1, kScreenRoadmap}, {0, 7, 7, kScreenGame}};
    for (const auto& c : cases) {
        slot(1).StoryPage = c.page;
        slot(1).isStoryPageShow = 1;
        slot(1).Level = c.level;
        slot(1).StoryLevel = c.storyLevel;
        // The page picture is set up directly rather than through the prepare, so each case starts
        // with a loaded page 2 and only startFadeIn and ten drawn frames give it a texture.
        gImgStory.Unload();
        gImgStory.LoadFromDisk(u"data/story/story2.jpg", -1);
        gScreen = kScreenStory;
        startFadeIn();
        steps(10);
        ASSERT_TRUE(gImgStory.data);
        ASSERT_NE(gImgStory.data->texture, nullptr) << "the page was drawn";
        click_continue();
        ASSERT_EQ(gScreen, kScreenStory);
        EXPECT_NE(gImgStory.data->texture, nullptr) << "drawn in the frame of the click";
        steps(2);
        ASSERT_EQ(gScreen, c.target) << "page " << c.page;
        ASSERT_TRUE(gImgStory.data);
        EXPECT_EQ(gImgStory.data->texture, nullptr) << "page " << c.page;
        EXPECT_EQ(gImgStory.isLoaded, 1) << "page " << c.page;
    }
    // Page 1 to page 2: the new page is drawn from its own texture.
    slot(1).StoryPage = 1;
    enter_story();
    click_continue();
    steps(10);
    ASSERT_EQ(slot(1).StoryPage, 2);
    ASSERT_TRUE(gImgStory.data);
    EXPECT_NE(gImgStory.data->texture, nullptr);
}

TEST_F(StoryRoad, AfterTheLastLevelThePageLeadsToTheMenuWithLevelOneAgain) {
    // With level 101, checkStoryPage makes page 3 the page due, as the next expectation checks.
    slot(1).Level = 101;
    slot(1).checkStoryPage();
    enter_story();
    EXPECT_EQ(gImgStory.url, Text(u"data/story/story3.jpg"));
    steps(5);
    EXPECT_EQ(live_in(150200) + live_in(150300) + live_in(150400), 0);
    click_continue();
    steps(2);
    EXPECT_EQ(gScreen, kScreenMainmenu);
    EXPECT_EQ(slot(1).Level, 1);
    EXPECT_EQ(slot(1).isStoryPageShow, 0);
}

} // namespace
