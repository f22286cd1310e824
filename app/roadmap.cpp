/*
 * Runs the level-select map. Preparing swaps the picture groups, starts the music and the fade-in,
 * and resets gMapTick. Each frame then draws the landscape, compass, snow, waypoints, signs and
 * buttons, and finally runs the dialogs. gMapTick drives the help dialog at frame 20 and the broom
 * walk, which plays in the first 100 frames only when the map follows a won level from the game
 * screen. Both buttons and waypoint clicks end in enter_level, which switches to the game screen.
 */
#include "app/roadmap.h"

#include "app/display_setup.h"
#include "app/input.h"
#include "app/player_slots.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/roadmap_pictures.h"
#include "app/roadmap_waypoints.h"
#include "app/screen_mainmenu.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/widgets.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "platform/render2d.h"
#include "platform/runtime.h"

int gMapTick = 0;
int gLevelWon = 0;

namespace {
constexpr int kHelpTick = 20;
constexpr int kWalkFrames = 100;
constexpr int kSmallButton = 3;

// No check is made: gCurPl must name a filled slot.
TSpieler& current_player() {
    return *gPlayers[gCurPl];
}

void draw_buttons(TSpieler& player) {
    if (text_button(120, 660, kSmallButton, 1, gTexts.getValue(u"menu")) == kButtonClicked)
        changeScreen(kScreenMainmenu, 0, 0);
    if (text_button(120, 720, kSmallButton, 1, gTexts.getValue(u"startgame")) == kButtonClicked) {
        // The start button plays the suspended level when one is being resumed, otherwise the
        // story level.
        player.Level = player.isResume == 1 ? player.resumeLevel : player.StoryLevel;
        enter_level(player);
    }
}
} // namespace

int screenRoadmapPrepare() {
    current_player().loadAllItemsToDestroyFromDisk(u"data/levels/zblvl000.lvl");
    // The screen being left is kept so the show step and the background reload can tell where the
    // map came from.
    gPrevScreen = gScreen;
    mapstuff_delete_dynamic();
    if (gPrevScreen == kScreenGame) deletegamestuff_dynamic();
    reclaimReleasedObjects();
    mapstuff_load_dynamic();
    // Coming from the main menu, the menu background is not reloaded.
    if (gPrevScreen != kScreenMainmenu) reload_menu_BG();
    reclaimReleasedObjects();
    gMouseEnabled = 1;
    gRunPopup = 0;
    gPauseState = -1;
    play_music(u"roadmap.ogg");
    gScreen = kScreenRoadmap;
    gMapTick = 0;
    gImgCompass.setXY(140, 60);
    startFadeIn();
    return 0;
}

int screenRoadmapShow() {
    TSpieler& player = current_player();
    setDrawColor(gFadeLevel, gFadeLevel, gFadeLevel);
    setBlendMode(kBlendAlpha);
    setDrawAlpha(1.0f);
    // Effects left over from the screen before, hidden under the landscape.
    updateParticles();
    setDrawAlpha(1.0f);
    setDrawScale(1, 1);
    gImgRoadmap.PaintXY(0, 0);
    gImgCompass.Paint();
    ++gMapTick;
    // The roadmap help opens once, at frame 20, and only for a player at story level 1 who has not
    // finished the story.
    if (player.StoryLevel == 1 && player.isStoryFinished == 0 && gMapTick == kHelpTick)
        open_popup(popupHelpRoadmap);
    // Past frame 100 the won flag is cleared, so a later entry does not replay the walk.
    if (gMapTick > kWalkFrames) gLevelWon = 0;
    setDrawAlpha(1.0f);
    setClipRect(0, 0, 1024, 768);
    // All kLevelCount waypoints show once the story is finished; otherwise waypoints up to the
    // story level show.
    int count = player.isStoryFinished == 1 ? kLevelCount : player.StoryLevel;
    roadmap_draw_snow();
    // After a won level the new waypoint shows only once the broom has reached it.
    if (gMapTick <= kWalkFrames && gPrevScreen == kScreenGame && gLevelWon == 1) {
        // After winning level 5 with story level 6, count becomes 5: waypoints 1 to 5 are drawn
        // while the broom walks from 5 to 6.
        --count;
        if (count > 0) roadmap_walk_broom(count);
    }
    roadmap_draw_waypoints(player, count);
    roadmap_waypoint_signs(player, count);
    // While a dialog runs, only dialog widgets react.
    gUiLayer = gRunPopup > 0 ? 2 : 1;
    draw_buttons(player);
    setDrawAlpha(1.0f);
    setDrawRotation(0);
    updateParticles();
    run_popups();
    return 0;
}

int draw_level_or_alldone() {
    const TSpieler& player = current_player();
    setDrawAlpha(1.0f);
    const Text text =
        player.isStoryFinished == 1 ? gTexts.getValue(u"alllevelsdone") : level_label(player.Level);
    draw_text_centered_lines(text, gFontText, 210, 630);
    return 0;
}
