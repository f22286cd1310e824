/*
 * Runs the game screen. screenGamePrepare frees the previous screen's pictures, loads the level
 * and its background, and resets the power-ups, popups and pause; screenGameShow then draws one
 * frame each call. gLevelTick advances only while no popup runs and the game is not paused, and it
 * gates the stages of a level: the help page at 35, the fade-in from 52, and play time and the
 * bonus creature after 150. After a win the board block keeps running for 80 frames, the same span
 * over which board_alpha fades the board out. Pending board sounds are cleared at the start of
 * each frame and played at its end.
 */
#include "match3/game_screen.h"

#include "app/config.h"
#include "app/display_setup.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/menu_pictures.h"
#include "app/popups.h"
#include "app/roadmap.h"
#include "app/screen_loadscreen.h"
#include "app/screen_mainmenu.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/trace.h"
#include "app/widgets.h"
#include "match3/board.h"
#include "match3/board_drawing.h"
#include "match3/board_pictures.h"
#include "match3/board_player.h"
#include "match3/chain_input.h"
#include "match3/effects.h"
#include "match3/falling.h"
#include "match3/grumbo.h"
#include "match3/headbar.h"
#include "match3/item_kinds.h"
#include "match3/level_end.h"
#include "match3/level_loader.h"
#include "match3/move_search.h"
#include "match3/powerups.h"
#include "match3/resolve.h"
#include "match3/swap_input.h"
#include "platform/picture_prefetch.h"
#include "platform/random.h"
#include "platform/render2d.h"
#include "platform/runtime.h"

int gLevelTick = 0;
int gLevelDone = 0;
float gBoardAlpha = 0;
int gSndStoneX = -1, gSndMossX = -1, gSndDoorX = -1;
int gMossShine = 0;
float gGoalX[20], gGoalY[20];
int gLevelClockSeen = 0;
int gHelpPage = 0;
int gHelpFromMenu = 0;

namespace {

void load_centred(TBild& holder, const Text& path) {
    holder.LoadFromDisk(path, -1);
    holder.Center();
}

// The help page the level opens at tick 35, or 0 for none.
int help_page_for_level(int level) {
    switch (level) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 4;
    case 7:
        return 5;
    default:
        return 0;
    }
}

float board_alpha(const TSpieler& p) {
    // Fades in over 40 ticks from tick 52 (tick 72 gives 0.5), or from tick 0 when resumeLevel is
    // above 7. Once the level is won, it fades out over 80 frames (gLevelDone 40 gives 0.5). The
    // result is clamped to 0 to 1.
    float a = (gLevelTick - 52) * 0.025f;
    if (p.resumeLevel > 7) a = gLevelTick * 0.025f;
    if (gLevelDone > 0) a = 1 - gLevelDone * 0.0125f;
    return a < 0 ? 0 : a > 1 ? 1 : a;
}

void run_board_block(const TSpieler& p) {
    // Gravity and relinking come first, so that input, move checks and resolving all see this
    // frame's cell links; drawing is skipped while a popup runs.
    Match3_FallItems();
    if (p.gtGameType == 1) Match3_InputChain();
    if (p.gtGameType == 2) Match3_InputGroup();
    if (p.gtGameType == 3) Match3_InputSwap();
    if (p.gtGameType == 1 || p.gtGameType == 2) Match3_CheckMovesChainGroup();
    if (p.gtGameType == 3) {
        Match3_CheckMovesSwap();
        Match3_AnimateSwap();
    }
    powerup_wave_spread();
    Match3_ResolveSelection();
    if (gRunPopup == 0) {
        draw_cells();
        draw_items();
        draw_swap_items();
    }
    powerups_update();
}

void draw_goal_icons(TSpieler& p) {
    const int kinds = p.maxItemsToDestroy;
    for (int k = 1; k <= kinds; ++k) {
        const int left = p.getItemsLeftToDestroy(p.Level, k);
        // Icons sit 50 pixels apart: kind 1 at x 412, kind 5 at x 612; a kind already done is
        // drawn at 0.4 alpha.
        const int x = 50 * k + 362;
        setDrawScale(0.8f, 0.8f);
        setDrawAlpha(left > 0 ? 1.0f : 0.4f);
        if (TBild* pic = item_picture(item_image_for_current_level(k))) pic->PaintXY(x, 24);
        // Only entries below 20 fit gGoalX and gGoalY, which fxGoalFlight reads as the end points
        // of its flights.
        if (k < 20) {
            gGoalX[k] = static_cast<float>(x);
            gGoalY[k] = 24.0f;
        }
        setDrawScale(1, 1);
        Text count = intToText(p.getItemsLeftToDestroy(p.Level, k));
        // A finished goal shows "--" instead of 0.
        if (count == u"0") count = u"--";
        draw_text_centered_lines(count, gFontHeadbar, static_cast<float>(x), 39);
        setDrawAlpha(1.0f);
    }
}

} // namespace

int screenGamePrepare() {
    trace(u"-> screenGamePrepare()");
    // Unloads in order: the menu pictures, then the roadmap's only when coming from the roadmap,
    // then the old level background. Only after that is the new background loaded.
    gPrevScreen = gScreen;
    menustuff_delete_dynamic();
    if (gPrevScreen == kScreenRoadmap) mapstuff_delete_dynamic();
    deletegamestuff_dynamic();
    reclaimReleasedObjects();
    gamestuff_load_dynamic();

    gHelpFromMenu = 0;
    gHintA = 0;
    gIdleFrames = 0;
    gPuWave = 0;

    Match3_LoadLevelFromDisk();
    floattexts_clear();
    clearParticles();

    for (int k = 1; k <= 4; ++k)
        gPuEnabled[k] = 0;
    // Scheduled after the level load, so the next appearance counts from the new level's tick.
    gGrumbo.CalcNextAppearance();
    TSpieler& p = board_player();
    for (int k = 1; k <= 4; ++k) {
        p.pu[k] = 0;
        gPuY[k] = 838.0f;
        gPuState[k] = 0;
    }
    gMossShine = -496;
    gStatePopup = 0;
    gRunPopup = 0;
    gPauseState = -1;
    game_predrawings();

    gConfig.musiklaut = 0;
    play_music(u"ingame" + intToText(randomInt(1, 3)) + u".ogg");
    gScreen = kScreenGame;
    trace(u"<- screenGamePrepare()");
    startFadeIn();
    return 0;
}

int screenGameShow() {
    TSpieler& p = board_player();

    gImgLevelBG.PaintXY(0, 0);
    gSndStoneX = gSndDoorX = gSndMossX = -1;
    if (gRunPopup == 0 && gPauseState == -1) ++gLevelTick;
    gUiLayer = 1;
    // Reset every frame; Match3_FallItems raises it again to the highest live slot.
    gItemTop = 259;

    if (gLevelTick == 35) {
        // Moved past 35 at once, so the help page opens only once even if the tick stands still
        // while the popup shows.
        gLevelTick = 36;
        if (const int page = help_page_for_level(p.Level)) {
            gHelpPage = page;
            open_popup(447);
        }
    }
    // Swap games run Match3_RemoveStartRows once, at tick 5.
    if (p.gtGameType == 3 && gLevelTick == 5) Match3_RemoveStartRows();
    if (gLevelTick > 150 && gPauseState == -1 && gRunPopup == 0 && gLevelDone == 0)
        count_playtime();
    if (gStatePopup > 0) gUiLayer = 2;

    if (gLevelTick > 200 && gDebugMode == 1) {
        if (gKeyF3 == 1 && gLevelDone == 0) gLevelDone = 1;
        if (gKeyF4 == 1 && gLevelDone == 0) {
            p.StoryLevel = 99;
            p.Level = 99;
            gLevelDone = 1;
        }
    }

    setClipRect(0, 0, 1024, 768);
    setDrawColor(gFadeLevel, gFadeLevel, gFadeLevel);
    setDrawScale(1, 1);
    setBlendMode(kBlendAlpha);

    for (int k = 1; k <= 4; ++k)
        gImgPuShell[k].PaintXY(gPuX[k], gPuY[k] + 12);

    gBoardAlpha = board_alpha(p);
    setDrawAlpha(gBoardAlpha);

    // A gLevelDone of 0 to 80 keeps the board running through its fade-out after a win; -1, or
    // anything above 80, stops it, and so does a pause.
    if (gLevelDone >= 0 && gLevelDone <= 80 && gPauseState == -1) run_board_block(p);

    gMossShine += 24;
    // The shine moves 24 pixels a frame. Past 5000 it restarts at -256 - 24·r for r from 20 to
    // 190, that is between -736 and -4816, so the next sweep begins after a random delay.
    if (gMossShine > 5000) gMossShine = -256 - 24 * randomInt(20, 190);

    setDrawAlpha(1.0f);
    gImgM3Top.PaintXY(512, 44);

    screenWin();
    draw_level_intro();
    game_draw_headbar(0);
    gImgM3LongBar.PaintXY(512, 758);
    gImgM3Bottom.PaintXY(512, 726);
    game_gametype_buttons();
    floattexts_draw();
    updateParticles();

    if (gLevelTick > 150 && gLevelDone == 0 && gGrumbo.inAction == 0 && gRunPopup == 0 &&
        gPauseState == -1) {
        // The two draws must agree, roughly one frame in 400, or F8 forces a try. Start still
        // refuses before the scheduled appearance, and a second effect pass runs that frame.
        const int a = static_cast<int>(randomReal(0, 400));
        const int b = static_cast<int>(randomReal(0, 400));
        if (a == b || gKeyF8 == 1) {
            gGrumbo.Start();
            updateParticles();
        }
    }
    if (gGrumbo.inAction != 0) gGrumbo.Update();

    if (gLevelTick > 150 && gLevelDone == 0) draw_goal_icons(p);

    if (gRunPopup == 0 && gPauseState == 1) {
        setDrawAlpha(1.0f);
        if (gMouseHit1 == 1) {
            // While paused, a click resumes the level and clears the resume flag.
            gPauseState = -1;
            p.isResume = 0;
        }
    }

    setDrawAlpha(1.0f);
    run_popups();

    play_pending_board_sounds();
    return 0;
}

int play_pending_board_sounds() {
    // Doors have no sound of their own: gSndDoorX is only cleared.
    if (gSndStoneX > -1) play_sfx(16, gSndStoneX);
    // Each sound plays at most once per frame, after all drawing, because screenGameShow clears
    // the x values at the frame's start.
    if (gSndMossX > -1) play_sfx(17, gSndMossX);
    return 0;
}

int count_playtime() {
    // Counts by new ticks of gTimerLevel rather than by frames. The time grows only while the
    // level is unwon, and stays below kMaxPoints.
    const int t = timerTickCount(gTimerLevel);
    if (t > gLevelClockSeen) {
        gLevelClockSeen = t;
        // The play time stops at the bound a profile file holds it to.
        TSpieler& p = board_player();
        if (gLevelDone == 0 && p.time < kMaxPoints) p.time += 1;
    }
    return 0;
}

namespace {

// Calls visit (holder, file) for each picture of gamestuff_load, in order.
template <class Visit> void each_kept_picture(Visit visit) {
    // For each power-up 1 to 4 there are two eye pictures and five others. With the logo glow and
    // the game-on text that makes 30 files. Sharing this one list keeps prefetch and load in step.
    for (int k = 1; k <= 4; ++k) {
        const Text n = intToText(k);
        for (int m = 1; m <= 2; ++m)
            visit(gImgPuEyes[k][m], u"data/pu/pu" + n + u"eyes" + intToText(m) + u".png");
        visit(gImgPuItem[k], u"data/pu/puitem" + n + u".png");
        visit(gImgPuDisabled[k], u"data/pu/pudisabled" + n + u".png");
        visit(gImgPuHolder[k], u"data/pu/puholder" + n + u".png");
        visit(gImgPuShell[k], u"data/pu/pushell" + n + u".png");
        visit(gImgPuHolderOff[k], u"data/pu/puholder" + n + u"off.png");
    }
    visit(gImgLogoGlow, u"data/effects/logoglow.png");
    visit(gImgGameOn, u"data/texts/gameon.png");
}

} // namespace

void gamestuff_prefetch() {
    each_kept_picture([](TBild&, const Text& file) { prefetchPicture(file); });
}

int gamestuff_load() {
    trace(u"-> gamestuff_load()");
    each_kept_picture(load_centred);
    trace(u"<- gamestuff_load()");
    return 0;
}

int gamestuff_load_dynamic() {
    trace(u"-> gamestuff_load_dynamic()");
    // The background is chosen by the current level, so it is reloaded on every entry to the
    // screen.
    gImgLevelBG.LoadFromDisk(getCurrentBG(board_player().Level), -1);
    trace(u"<- gamestuff_load_dynamic()");
    return 0;
}

int deletegamestuff_dynamic() {
    trace(u"-> deletegamestuff_dynamic()");
    gImgLevelBG.Unload();
    trace(u"<- deletegamestuff_dynamic()");
    return 0;
}

int game_predrawings() {
    trace(u"-> game_predrawings()");
    clearBackBuffer();
    // Clears the back buffer, then pre-renders the level unless a popup is running.
    if (gRunPopup == 0) predraw_level();
    trace(u"<- game_predrawings()");
    return 0;
}
