#include "app/popups.h"

#include "app/config.h"
#include "app/dialog_level_details.h"
#include "app/dialog_options.h"
#include "app/dialogs_gameflow.h"
#include "app/dialogs_info.h"
#include "app/dialogs_player.h"
#include "app/display_setup.h"
#include "app/help_pages.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/player_slots.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/ui_pictures.h"
#include "app/widgets.h"
#include "platform/image.h"
#include "platform/render2d.h"

#include <initializer_list>

int gStatePopup = 0;
int gRunPopup = 0;
int gPopupDirection = 0;
int gUiLayer = 0;

namespace {
constexpr int kSoundTurnUp = 5;
// Below this frame rate a dialog opens and closes at once.
constexpr int kSlowFps = 28;

// The dialog routines, in the order they are tested. Each test reads
// gStatePopup afresh, so a routine that switches to an id further down the
// list has the new dialog run in the same frame.
struct PopupRoutine {
    int id;
    int (*run)();
};
constexpr PopupRoutine kRoutines[] = {
    {popupIngameMenu, popup_ingamemenu},   {popupExitConfirm, popup_exitconfirm},
    {popupResumeGame, popup_resumegame},   {popupLevelDetails, popup_leveldetails},
    {popupNewPlayer, newplayer},           {popupDeletePlayer, delplayer},
    {popupPlayerManager, manager},         {popupChampions, popup_champions},
    {popupCredits, popup_credits},         {popupOptions, popup_options},
    {popupNewGame, popup_newgame},         {popupHelp, popup_help},
    {popupHelpRoadmap, popup_helproadmap},
};
} // namespace

int open_popup(int id) {
    if (id == popupPlayerManager) order_players_by_points();
    if (id == popupExitConfirm) {
        if (gScreen > 0 && gCurPl >= 0) save_player(gCurPl);
        gConfig.SaveToDisk();
    }
    gSliderDragSound = 0;
    gSliderDragMusic = 0;
    play_sfx(kSoundTurnUp, 512);
    gRunPopup = 1;
    gPopupDirection = kPopupOpening;
    gStatePopup = id;
    return 0;
}

int run_popups() {
    // The frame after the last dialog's last one (which is shown by now):
    // nothing draws the frames until a dialog opens again, so their
    // textures go (the pictures stay loaded; the next draw makes them again).
    static bool drawnBefore = false;
    if (drawnBefore && gRunPopup == 0)
        for (TBild* frame : {&gImgPopupSmall, &gImgPopupMedium, &gImgPopupBig})
            releaseImageTexture(frame->data);
    const float alpha = getDrawAlpha();
    if (gRunPopup == 0) gStatePopup = 0;
    if (gPopupDirection == kPopupOpening && gRunPopup >= 1 && gRunPopup < kPopupOpen &&
        gFps < kSlowFps)
        gRunPopup = kPopupOpen;
    if (gPopupDirection == kPopupClosing && gRunPopup > 0 && gFps < kSlowFps) {
        gRunPopup = 0;
        gPauseState = -1;
    }
    drawnBefore = gRunPopup > 0;
    if (gRunPopup > 0) {
        if (gPopupDirection == kPopupOpening && gRunPopup < kPopupOpen) ++gRunPopup;
        if (gPopupDirection == kPopupClosing) --gRunPopup;
        for (const PopupRoutine& routine : kRoutines)
            if (gStatePopup == routine.id) routine.run();
    }

    setDrawAlpha(alpha);
    return 0;
}

int draw_popup_frame(int kind, const Text& title) {
    TBild* frames[] = {&gImgPopupSmall, &gImgPopupMedium, &gImgPopupBig};
    float titleY = 0;
    if (kind >= 0 && kind <= 2) {
        TBild& frame = *frames[kind];
        frame.PaintXY(512, 384);
        titleY = 384 - frame.H / 2 + (kind == 0 ? 37 : 55);
    }
    const int half = gFontDialog.GetTxtWidth(title) / 2;
    gFontDialog.DrawText(title, static_cast<float>(512 - half), titleY, 1, 0);
    return 0;
}

int popup_button_acts(int buttonResult, int keys) {
    if (gRunPopup != kPopupOpen) return 0;
    if (buttonResult == kButtonClicked) return 1;
    if ((keys & kPopupKeyEscape) && gKeyEsc == 1) return 1;
    if ((keys & kPopupKeyEnter) && gKeyEnter == 1) return 1;
    return 0;
}
