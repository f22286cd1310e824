/*
 * Fills the per-frame input globals from the mouse, the keyboard and the application's events.
 * poll_input first clears every frame flag and then reads it again, so a value a consumer set
 * lasts only until the next call. A suspend event that comes while the game runs unpaused is
 * handled once: it saves, minimises and pauses the music.
 */
#include "app/input.h"

#include "app/config.h"
#include "app/player_slots.h"
#include "app/popups.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/system_services.h"
#include "platform/audio.h"
#include "platform/input.h"

int gMouseEnabled = 0;
int gMouseX = 0, gMouseY = 0;
int gMouseHit1 = 0, gMouseHit2 = 0;
int gMouseDown1 = 0, gMouseDown2 = 0;
int gMouseDown1Frames = 0;
int gMouseZ = 0;
int gKeyEnter = 0, gKeySpace = 0;
int gKeyEsc = 0;
int gKeyF1 = 0, gKeyF2 = 0, gKeyF3 = 0, gKeyF4 = 0, gKeyF5 = 0, gKeyF6 = 0, gKeyF7 = 0, gKeyF8 = 0,
    gKeyF9 = 0, gKeyF10 = 0;
int gPauseState = -1;
int gAppSuspended = 0;

namespace {
constexpr int kVkEnter = 13;
constexpr int kVkEscape = 27;
constexpr int kVkSpace = 32;
constexpr int kVkF1 = 112;

int* const kFunctionKeys[10] = {&gKeyF1, &gKeyF2, &gKeyF3, &gKeyF4, &gKeyF5,
                                &gKeyF6, &gKeyF7, &gKeyF8, &gKeyF9, &gKeyF10};

void read_mouse() {
    gMouseX = mousePosX();
    gMouseY = mousePosY();
    gMouseHit1 = mouseHitCount(1);
    gMouseHit2 = mouseHitCount(2);
    gMouseDown1 = isMouseDown(1) ? 1 : 0;
    gMouseDown2 = isMouseDown(2) ? 1 : 0;
    gMouseZ = mouseWheelDelta();
    // The count goes back to 0 on the first frame the button is up.
    gMouseDown1Frames = gMouseDown1 == 1 ? gMouseDown1Frames + 1 : 0;
}

void take_app_events() {
    while (peekAppEvent() != 0) {
        takeAppEvent();
        int id = currentAppEventId();
        if (id == kAppEventSuspended) gAppSuspended = 1;
        if (id == kAppEventResumed) gAppSuspended = 0;
    }
}

// Switched away while running: save, minimise and pause the music once.
void handle_suspend() {
    gAppSuspended = 2;
    gPauseState = 1;
    // The current player is saved only on screen numbers up to 0 or the game screen.
    if ((gScreen <= 0 || gScreen == kScreenGame) && gCurPl > -1) save_player(gCurPl);
    gConfig.SaveToDisk();
    minimizeWindow(gHwnd);
    if (gMusicChannel) pauseAudioChannel(gMusicChannel);
}
} // namespace

int poll_input() {
    gMouseHit1 = gMouseHit2 = 0;
    gMouseDown1 = gMouseDown2 = 0;
    gMouseZ = 0;
    gKeyEnter = gKeyEsc = gKeySpace = 0;
    for (int i = 9; i >= 0; --i)
        *kFunctionKeys[i] = 0;

    // With the mouse off, the position keeps its last values and the clicks, buttons and wheel
    // stay 0.
    if (gMouseEnabled == 1) read_mouse();
    gKeyEnter = isKeyDown(kVkEnter) ? 1 : 0;
    // Escape counts a press since the last frame, while Enter and Space report being held.
    gKeyEsc = keyHitCount(kVkEscape) > 0 ? 1 : 0;
    gKeySpace = isKeyDown(kVkSpace) ? 1 : 0;
    for (int i = 9; i >= 0; --i)
        *kFunctionKeys[i] = isKeyDown(kVkF1 + i) ? 1 : 0;

    // A close request opens popup 99, except on the roadmap screen.
    if (windowCloseAsked() && gScreen != kScreenRoadmap) open_popup(99);
    take_app_events();
    // Setting gAppSuspended to 2 keeps this from running again until a resume event sets it back
    // to 0.
    if (gAppSuspended == 1 && gPauseState == -1) handle_suspend();
    return 0;
}
