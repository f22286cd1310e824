#include "app/dialogs_gameflow.h"

#include "app/dialog_common.h"
#include "app/display_setup.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/popups.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/ui_pictures.h"
#include "app/widgets.h"
#include "match3/game_screen.h"
#include "platform/render2d.h"

int gNewGameShownFrame = 0;
int gNewGameLastFrame = 0;

namespace {
constexpr int kSmallButton = 3;

int button(float x, float y, const char16_t* key) {
    return text_button(x, y, kSmallButton, kLayerDialog, text_of(key));
}

void close_popup() {
    gPopupDirection = kPopupClosing;
}

// The title of a small frame that the dialog draws itself: 55 below the top
// the frame has when centred on the screen, wherever the dialog puts it; the
// frame's title band holds it there.
void small_frame_title(const char16_t* key) {
    const Text title = text_of(key);
    const int half = gFontDialog.GetTxtWidth(title) / 2;
    gFontDialog.DrawText(title, static_cast<float>(512 - half), 384 - gImgPopupSmall.H / 2 + 55, 1,
                         0);
}

// Suspends the running level into the player's file and leaves for the screen.
void suspend_and_leave(int screen) {
    TSpieler* player = current_player();
    if (player) {
        player->SuspendLevel();
        player->SaveToDisk();
    }
    changeScreen(screen, 0, 0);
}
} // namespace

int popup_resumegame() {
    setDrawScale(1, 1);
    draw_popup_frame(0, text_of(u"resumegame"));
    draw_line_centred(gFontText, text_of(u"wantresume"), 294);
    draw_line_centred(gFontText, text_of(u"wantresume2"), 339);
    if (button(427, 484, u"newgame") == kButtonClicked) gStatePopup = popupNewGame;
    if (button(597, 484, u"resumegame") == kButtonClicked) {
        if (TSpieler* player = current_player()) {
            player->checkStoryPage();
            // Only a suspended level is taken up; otherwise the level stays.
            if (player->isResume == 1 && player->resumeLevel >= 1 && player->resumeLevel <= 100)
                player->Level = player->resumeLevel;
            changeScreen(player->isStoryPageShow == 1 ? kScreenStory : kScreenRoadmap, 0, 0);
        }
    }
    if (popup_button_acts(button(512, 419, u"back"), kPopupKeyEscape | kPopupKeyEnter))
        close_popup();
    return 0;
}

// The confirmation takes the place of the resume prompt, and its "yes" sits
// where "newgame" was: "yes" waits for a click that begins a while after the
// confirmation appeared, so the second click of a double-click on "newgame"
// cannot wipe the player's story.
int popup_newgame() {
    if (gNewGameLastFrame != gFrameCount - 1) gNewGameShownFrame = gFrameCount;
    gNewGameLastFrame = gFrameCount;
    const bool yesTakesClicks = gFrameCount - gNewGameShownFrame >= kNewGameYesDelay;
    setDrawScale(1, 1);
    draw_popup_frame(0, text_of(u"newgame"));
    draw_line_centred(gFontText, text_of(u"newgame2"), 289);
    draw_line_centred(gFontText, text_of(u"newgame3"), 324);
    draw_line_centred(gFontText, text_of(u"newgame4"), 394);
    if (button(427, 484, u"yes") == kButtonClicked && yesTakesClicks) {
        if (TSpieler* player = current_player()) player->NewSafari();
        changeScreen(kScreenStory, 0, 0);
    }
    if (popup_button_acts(button(597, 484, u"no"), kPopupKeyEscape | kPopupKeyEnter))
        gStatePopup = popupResumeGame;
    return 0;
}

int popup_ingamemenu() {
    setDrawScale(1, 1);
    gImgPopupSmall.PaintXY(512, 369);
    small_frame_title(u"menu");
    if (button(592, 434, u"help") == kButtonClicked) {
        gHelpPage = 1;
        gHelpFromMenu = 1;
        gStatePopup = popupHelp;
    }
    if (button(432, 364, u"roadmap") == kButtonClicked) suspend_and_leave(kScreenRoadmap);
    if (button(592, 364, u"options") == kButtonClicked) gStatePopup = popupOptions;
    if (button(432, 434, u"menu") == kButtonClicked) suspend_and_leave(kScreenMainmenu);
    if (button(512, 499.2f, u"continue") == kButtonClicked || gKeyEsc == 1) {
        close_popup();
        gPauseState = -1;
        gKeyEsc = 0;
    }
    return 0;
}

int popup_exitconfirm() {
    setDrawScale(1.3f, 1);
    gImgPopupSmall.PaintXY(512, 384);
    setDrawScale(1, 1);
    small_frame_title(u"exitquestion");
    const float top = 384 - gImgPopupSmall.H / 2;
    const auto line = static_cast<float>(gFontDialog.GetFontHeight() + 4);
    draw_line_centred(gFontText, text_of(u"exitsure"), top + 37 + 2 * line);
    draw_line_centred(gFontText, text_of(u"exitsave"), top + 37 + 3 * line);
    if (popup_button_acts(button(427, 484, u"back"), kPopupKeyEscape)) close_popup();
    if (popup_button_acts(button(597, 484, u"ok"), kPopupKeyEnter)) {
        if (TSpieler* player = current_player()) player->SaveToDisk();
        stop_music();
        changeScreen(kScreenQuit, 0, 0);
    }
    return 0;
}
