/*
 * Story screen. Prepare frees the menu pictures and the previous page, clears particles and
 * floating texts, then loads the picture for the profile's StoryPage and fades in. Show paints the
 * page, lets snow fall on page 1 and handles the continue button. continue_story picks the next
 * screen from the page: page 1 leads to page 2 through the fader, page 2 to the map, and page 3
 * sets Level to 1 and returns to the menu. Any other page goes to the game when Level equals
 * StoryLevel, otherwise to the map.
 */
#include "app/screen_story.h"

#include "app/dialog_common.h"
#include "app/menu_pictures.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/screen_loadscreen.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/widgets.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/headbar.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/runtime.h"

TBild gImgStory;
int gStoryTick = 0;

namespace {
constexpr int kSmallButton = 3;
constexpr int kIntroPage = 1;
constexpr int kIntroSecondPage = 2;
constexpr int kOutroPage = 3;

// One stream of falling snow: `count` flakes every `every` frames (and on the
// first frame), spread over a rectangle, with speeds drawn from ranges.
struct SnowStream {
    int every;
    int count;
    float x0, x1, y0, y1;
    int kind;
    float vx0, vx1, vy0, vy1;
};

// For example, the third stream drops 40 flakes every 15 frames over the lower right, moving left
// at 6 to 6.5 and down at 5.8 to 7.5.
constexpr SnowStream kSnow[] = {
    {50, 20, 10, 1014, 10, 380, 150200, -1, 1, 0.3f, 2},
    {30, 20, 20, 500, 400, 760, 150300, -1, 1, 2.3f, 4},
    {15, 40, 525, 1014, 390, 758, 150400, -6.5f, -6, 5.8f, 7.5f},
};

void spawn_snow(const SnowStream& s) {
    for (int i = 0; i < s.count; ++i) {
        // The arguments are drawn in the order they are listed.
        const float x = randomReal(s.x0, s.x1);
        const float y = randomReal(s.y0, s.y1);
        // Adding 0 to 7 picks one of eight consecutive flake kinds.
        const int kind = s.kind + randomInt(0, 7);
        const float vx = randomReal(s.vx0, s.vx1);
        const float vy = randomReal(s.vy0, s.vy1);
        spawnParticle(x, y, kind, vx, vy);
    }
}

void snow() {
    for (const SnowStream& s : kSnow)
        if (gStoryTick == 1 || gStoryTick % s.every == 0) spawn_snow(s);
}

// Where "continue" leads from the page that is shown.
void continue_story(TSpieler& pl) {
    // Cleared first, so only the step from page 1 to page 2 leaves it set.
    pl.isStoryPageShow = 0;
    switch (pl.StoryPage) {
    case kIntroPage:
        pl.isStoryPageShow = 1;
        pl.StoryPage = kIntroSecondPage;
        changeScreen(kScreenStory, 0, 0);
        break;
    case kIntroSecondPage:
        changeScreen(kScreenRoadmap, 0, 0);
        break;
    case kOutroPage:
        pl.Level = 1;
        changeScreen(kScreenMainmenu, 0, 0);
        break;
    default:
        changeScreen(pl.Level == pl.StoryLevel ? kScreenGame : kScreenRoadmap, 0, 0);
        break;
    }
}

int story_page() {
    const TSpieler* pl = current_player();
    // Without a profile the page is 0, and that number goes into the picture file name.
    return pl ? pl->StoryPage : 0;
}
} // namespace

int load_story_picture() {
    gImgStory.LoadFromDisk(u"data/story/story" + intToText(story_page()) + u".jpg", -1);
    return 0;
}

int unload_story_picture() {
    gImgStory.Unload();
    return 0;
}

void story_left() {
    // Nothing draws the page until the next story prepare, which loads its
    // own: the picture stays loaded, its texture goes.
    releaseImageTexture(gImgStory.data);
}

int screenStoryPrepare() {
    // Leaving the story for the menu reloads this background, because the previous screen is
    // neither the loading screen nor the map.
    gImgMenuBG.Unload();
    menustuff_delete_dynamic();
    // Unloaded before reclaimReleasedObjects, so the old page's memory is reclaimed before the new
    // page loads.
    unload_story_picture();
    reclaimReleasedObjects();
    gStoryTick = 0;
    gStatePopup = 0;
    gRunPopup = 0;
    floattexts_clear();
    clearParticles();
    load_story_picture();
    gScreen = kScreenStory;
    // Page 2 follows page 1 through the fader, so skipping the restart keeps the intro music
    // running across both pages.
    if (story_page() != kIntroSecondPage) play_music(u"introstory.ogg");
    startFadeIn();
    return 0;
}

int screenStoryShow() {
    gBoardAlpha = 1.0f;
    ++gStoryTick;
    gImgStory.PaintXY(0, 0);
    if (story_page() == kIntroPage) snow();
    updateParticles();
    gUiLayer = gStatePopup > 0 ? kLayerDialog : kLayerScreen;
    if (text_button(900, 730, kSmallButton, kLayerScreen, gTexts.getValue(u"continue")) ==
        kButtonClicked) {
        // Without a profile the button does nothing.
        if (TSpieler* pl = current_player()) continue_story(*pl);
    }
    run_popups();
    return 0;
}
