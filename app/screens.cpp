#include "app/screens.h"

#include "app/roadmap.h"
#include "app/screen_loadscreen.h"
#include "app/screen_mainmenu.h"
#include "app/screen_story.h"
#include "app/screen_vurk.h"
#include "match3/game_screen.h"

int gScreen = 0;
int gPrevScreen = 0;
int gFadeLevel = 0;
int gFadeState = 0;
int gFadeTarget = 0;
int gFadeArg = 0;
int gQuit = 0;

int changeScreen(int target, int arg, int unused) { return 0; }

int startFadeIn() { return 0; }

int runFader() { return 0; }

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
