/*
 * Main menu screen. Prepare unloads and reloads dynamic pictures according to the screen it came
 * from, and restarts the title music unless it came from the loading screen. Show draws the
 * background, logo, the two large buttons, the ice, the welcome line and the bottom row each
 * frame, then runs the popups last so they sit on top. The large buttons get gMenuUnlocked as
 * their fourth argument. The ice picture covers them until a click breaks it, which only the first
 * arrival from the loading screen requires.
 */
#include "app/screen_mainmenu.h"

#include "app/config.h"
#include "app/dialog_common.h"
#include "app/dialogs_player.h"
#include "app/display_setup.h"
#include "app/input.h"
#include "app/logo_anim.h"
#include "app/player_slots.h"
#include "app/popups.h"
#include "app/roadmap.h"
#include "app/screen_loadscreen.h"
#include "app/screen_story.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/trace.h"
#include "app/widgets.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "platform/degree_math.h"
#include "platform/random.h"
#include "platform/render2d.h"
#include "platform/runtime.h"

int gMenuUnlocked = 0;

namespace {
constexpr int kSoundIce = 19;
constexpr int kLargeButton = 1;
constexpr int kSmallButton = 3;
constexpr int kIceBursts = 4;
constexpr int kShardsPerBurst = 4;
constexpr int kShardKind = 305000;

// The large buttons show their table text upper-cased, while the bottom row keeps its case.
Text caption(const char16_t* key) {
    return upperCased(text_of(key));
}

void start_button() {
    if (text_button(517, 573, kLargeButton, gMenuUnlocked, caption(u"startgame")) != kButtonClicked)
        return;
    trace(u"Button gedrueckt: " + text_of(u"startgame"));
    play_sfx(kSoundButton, 400);
    // With a profile, a StoryLevel above 1 offers to resume; otherwise the story starts at page 1.
    // Without a profile, the name entry opens with false, whereas the player button passes true.
    if (TSpieler* player = current_player()) {
        if (player->StoryLevel > 1) {
            open_popup(popupResumeGame);
        } else {
            player->StoryPage = 1;
            changeScreen(kScreenStory, 0, 0);
        }
        return;
    }
    open_first_player_entry(false);
}

// Four bursts of ice shards where the ice breaks, each with its sound.
void break_the_ice() {
    // Each burst picks a point inside the ice area. Its four shards fly at 36, 72, 108 and 144
    // degrees, with a random speed factor of 1 to 7 and kind 305001 or 305002. The sound is panned
    // by the burst's x.
    for (int burst = 1; burst <= kIceBursts; ++burst) {
        const int x = randomInt(350, 670);
        const int y = randomInt(520, 718);
        for (int j = 1; j <= kShardsPerBurst; ++j) {
            const double angle = 36.0 * j;
            const auto vx = static_cast<float>(randomInt(1, 7) * sinDeg(angle));
            const auto vy = static_cast<float>(randomInt(1, 7) * cosDeg(angle));
            const int kind = kShardKind + randomInt(1, 2);
            spawnParticle(static_cast<float>(x), static_cast<float>(y), kind, vx, vy);
        }
        play_sfx(kSoundIce, x);
    }
    // Set after the bursts, so unlock_the_buttons returns early from then on and the ice breaks
    // only once.
    gMenuUnlocked = 1;
}

void unlock_the_buttons() {
    if (gMenuUnlocked != 0) return;
    // gPrevScreen was recorded by prepare. Arriving from any screen other than the loading screen
    // frees the buttons at once, without ice.
    if (gPrevScreen != kScreenLoading) {
        gMenuUnlocked = 1;
        return;
    }
    // Strict bounds: x from 341 to 679 and y from 511 to 767. The click counts only while no popup
    // runs.
    const bool inside = gMouseX > 340 && gMouseX < 680 && gMouseY > 510 && gMouseY < 768;
    if (gMouseHit1 == 1 && inside && gRunPopup == 0) break_the_ice();
}

void welcome_line() {
    Text line = text_of(u"welcome") + u" ";
    if (const TSpieler* player = current_player())
        line += player->name;
    else
        line += text_of(u"defaultplayer");
    draw_text_centered_lines(upperCased(line), gFontTitle, 512, 0);
}

// The bottom row shows its texts as the table has them.
void bottom_buttons() {
    if (text_button(95, 740, kSmallButton, kLayerScreen, text_of(u"player")) == kButtonClicked)
        menu_player_button();
    if (text_button(265, 740, kSmallButton, kLayerScreen, text_of(u"champions")) == kButtonClicked)
        open_popup(popupChampions);
    if (text_button(755, 740, kSmallButton, kLayerScreen, text_of(u"credits")) == kButtonClicked)
        open_popup(popupCredits);
    if (text_button(925, 740, kSmallButton, kLayerScreen, text_of(u"end")) == kButtonClicked)
        open_popup(popupExitConfirm);
}
} // namespace

int screenMainmenuPrepare() {
    trace(u"-> screenMainmenuPrepare()");
    // Recorded before gScreen changes, so every step below branches on where the menu was entered
    // from.
    gPrevScreen = gScreen;
    // From the loading screen the background was loaded at start-up, and the dynamic pictures in
    // its step at frame 200. From the map the background is kept, so only other screens reload it.
    if (gPrevScreen != kScreenLoading && gPrevScreen != kScreenRoadmap) reload_menu_BG();
    if (gPrevScreen != kScreenLoading) menustuff_delete_dynamic();
    if (gPrevScreen == kScreenRoadmap) mapstuff_delete_dynamic();
    if (gPrevScreen == kScreenStory) unload_story_picture();
    if (gPrevScreen == kScreenGame) deletegamestuff_dynamic();
    // Reclaims what the deletes above released before the dynamic pictures are loaded again.
    reclaimReleasedObjects();
    if (gPrevScreen != kScreenLoading) menustuff_load_dynamic();
    gHelpPage = 1;
    gMouseEnabled = 1;
    gRunPopup = 0;
    gPauseState = -1;
    // gScreen still holds the previous screen here. The loading screen calls this directly at its
    // hand-over, with its music already playing and its fade-in already done.
    const bool fromLoading = gScreen == kScreenLoading;
    if (!fromLoading) {
        // Restarting from silence lets update_music ramp the volume up 5 per frame, for example 20
        // frames to reach 100.
        gConfig.musiklaut = 0;
        play_music(u"titel.ogg");
    }
    trace(u"<- screenMainmenuPrepare()");
    if (!fromLoading) startFadeIn();
    gScreen = kScreenMainmenu;
    return 0;
}

int screenMainmenuShow() {
    gBoardAlpha = 1;
    gImgMenuBG.PaintXY(0, 0);
    setBlendMode(kBlendAlpha);
    setDrawAlpha(1);
    setDrawScale(1, 1);
    gLogo.Update();
    gImgKette.PaintXY(512, 658);
    gUiLayer = gRunPopup > 0 ? kLayerDialog : kLayerScreen;
    start_button();
    if (text_button(517, 668, kLargeButton, gMenuUnlocked, caption(u"options")) == kButtonClicked)
        open_popup(popupOptions);
    setDrawScale(1, 1);
    // Picture 2 is the intact ice over the locked buttons; picture 1 is the broken state.
    gImgMenuIce[gMenuUnlocked == 0 ? 2 : 1].Paint();
    unlock_the_buttons();
    updateParticles();
    gImgMenuBorderUp.PaintXY(0, 0);
    welcome_line();
    setDrawAlpha(1);
    // Anchored to the bottom edge by the picture's own height.
    gImgMenuBorderDown.PaintXY(0, 768 - gImgMenuBorderDown.H);
    bottom_buttons();
    run_popups();
    return 0;
}

int menu_player_button() {
    if (current_player()) {
        open_popup(popupPlayerManager);
        return 0;
    }
    open_first_player_entry(true);
    return 0;
}
