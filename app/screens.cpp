/*
 * Fader and screen dispatch. changeScreen records the target and starts a fade-out. runFader,
 * called once per frame, steps the brightness. When the level reaches -32 it calls the target's
 * prepare, which sets gScreen and may call startFadeIn to brighten again. run_screen calls the
 * show routine of the current gScreen.
 */
#include "app/screens.h"

#include "app/input.h"
#include "app/roadmap.h"
#include "app/screen_loadscreen.h"
#include "app/screen_mainmenu.h"
#include "app/screen_story.h"
#include "app/screen_vurk.h"
#include "match3/game_screen.h"
#include "platform/input.h"
#include "platform/render2d.h"

int gScreen = 0;
int gPrevScreen = 0;
int gFadeLevel = 0;
int gFadeState = 0;
int gFadeTarget = 0;
int gFadeArg = 0;
int gQuit = 0;

namespace {
constexpr int kFadeIn = 1;
constexpr int kFadeOut = 2;
constexpr int kFadeStep = 32;

void prepare_target() {
    // Only when leaving the story for another screen. Going from page 1 to page 2 keeps the
    // picture, since screenStoryPrepare unloads and reloads it itself.
    if (gScreen == kScreenStory && gFadeTarget != kScreenStory) story_left();
    switch (gFadeTarget) {
    case kScreenGame:
        screenGamePrepare();
        break;
    case kScreenRoadmap:
        screenRoadmapPrepare();
        break;
    case kScreenMainmenu:
        screenMainmenuPrepare();
        break;
    case kScreenLoading:
        screenLoadscreenPrepare();
        break;
    case kScreenSplash:
        screenVurkPrepare(gFadeArg);
        break;
    case kScreenStory:
        screenStoryPrepare();
        break;
    case kScreenQuit:
        gQuit = 1;
        break;
    default:
        break;
    }
}
} // namespace

// The third argument is not read.
int changeScreen(int target, int arg, int unused) {
    gFadeTarget = target;
    gFadeArg = arg;
    gFadeState = kFadeOut;
    gFadeLevel = 0;
    // Clears the click and keys that triggered the change, so they are not seen again during the
    // switch.
    gMouseHit1 = 0;
    resetKeyboardState();
    return 0;
}

int startFadeIn() {
    gFadeLevel = 0;
    gFadeState = kFadeIn;
    return 0;
}

int runFader() {
    if (gFadeState == kFadeOut) {
        // changeScreen sets the level to 0, so the first fade-out frame reaches -32 and the target
        // is prepared in that same frame.
        if (gFadeLevel > -kFadeStep) gFadeLevel -= kFadeStep;
        if (gFadeLevel == -kFadeStep) prepare_target();
    } else if (gFadeLevel < 255) {
        // The level goes 0, 32, and so on up to 224, then 256. Eight frames after startFadeIn it
        // stops, because 256 is not below 255.
        gFadeLevel += kFadeStep;
    }
    setDrawColor(gFadeLevel, gFadeLevel, gFadeLevel);
    return 0;
}

int run_screen() {
    switch (gScreen) {
    case kScreenSplash:
        return screenVurkShow();
    case kScreenLoading:
        return screenLoadscreenShow();
    case kScreenMainmenu:
        return screenMainmenuShow();
    case kScreenGame:
        return screenGameShow();
    case kScreenRoadmap:
        return screenRoadmapShow();
    case kScreenStory:
        return screenStoryShow();
    default:
        return 0;
    }
}
