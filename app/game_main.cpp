// The program's entry: start-up, the main loop and the end.
#include "app/besttimes.h"
#include "app/config.h"
#include "app/display_setup.h"
#include "app/game_texts.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/player_slots.h"
#include "app/program_state.h"
#include "app/roadmap.h"
#include "app/screen_loadscreen.h"
#include "app/screen_vurk.h"
#include "app/sound.h"
#include "app/system_services.h"
#include "app/trace.h"
#include "platform/alert.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/timer.h"

namespace {
void answer_version_switch() {
    for (const Text& arg : commandLineArgs()) {
        if (compareText(arg, u"-v") == 0) {
            // A second copy stays silent, also when the first made the save
            // folder only after this one's single-instance test.
            end_if_a_copy_plays_on_the_save_folder();
            showAlert(u"1.0");
            endProgram();
        }
    }
}

void create_player_slots() {
    for (int slot = 0; slot <= 9; ++slot) {
        gPlayers[slot] = std::make_unique<TSpieler>();
        gPlayers[slot]->setUrl(gSaveDir + u"players" + intToText(slot) + u".psv");
    }
}

void reset_or_load_saves() {
    if (gFirstRun == 1) {
        trace(u"Setze neu auf");
        gConfig.Reset();
        gConfig.SaveToDisk();
        gConfig.LoadFromDisk();
        reset_all_players();
        reset_besttimes();
    } else {
        trace(u"Lade Spielstaende sowie Bestzeiten");
        gConfig.LoadFromDisk();
        load_all_players();
        load_besttimes();
    }
}
} // namespace

void gameMain() {
    setApplicationTitle(u"Frimbel");
    seedRandom(millisecondsNow());
    checkSingleInstance(u"KMV");
    create_program_state();
    seedRandom(millisecondsNow());
    answer_version_switch();
    check_graphicsmode();
    // The pictures that the start-up loads, and the sound effects of the
    // loading screen, are decoded meanwhile in the order they are needed.
    prefetch_fonts();
    screenLoadscreenPrefetch();
    prefetch_sounds();
    gCurPl = -1;

    trace(u"Erzeuge Timer");
    gTimerFrame = createTickTimer(40);
    gTimerLevel = createTickTimer(1);
    gTimerFps = createTickTimer(1);

    choose_save_folder();
    // A second copy on this folder ends here, before it reads or writes a
    // file in it.
    lock_instance_in_save_folder();
    remove_cut_off_screenshots();
    gWinVersionName = getWindowsVersionName();
    gConfig.setUrl(gSaveDir + u"settings.txt");
    create_player_slots();
    reset_or_load_saves();

    load_game_texts();
    setRoadmapCoords();
    gPauseState = -1;
    gFrameCount = 0;
    gMouseEnabled = 0;
    load_fonts();
    init_graphics();
    gFpsLastTick = timerTickCount(gTimerFps);
    screenLoadscreenLoad();
    screenVurkPrepare(1);
    gConfig.sprache = 0;

    main_loop();

    stopAudioChannel(gSecondChannel);
    endProgram();
}
