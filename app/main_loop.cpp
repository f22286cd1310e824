/*
 * Runs the frame loop until gQuit is 1. Each pass clears the back buffer, polls input, runs the
 * fader and the current screen, draws the overlays, presents the frame and waits for the frame
 * timer. It also counts frames per second and handles the pause, cursor, debug, reload and
 * screenshot keys.
 */
#include "app/main_loop.h"

#include "app/display_setup.h"
#include "app/input.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/screen_loadscreen.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/system_services.h"
#include "framework/screenshot.h"
#include "platform/display.h"
#include "platform/render2d.h"
#include "platform/runtime.h"

int gFrameCount = 0;
int gFps = 0;
int gFpsFrames = 0;
int gFpsLastTick = 0;
int gDebugMode = 0;
int gTranslatorMode = 0;
TickTimer gTimerFrame, gTimerLevel, gTimerFps;

// When the fps timer's tick count moves on, the frames counted since the last move become gFps.
// For example, 38 frames between two ticks give gFps = 38.
int count_fps() {
    ++gFpsFrames;
    int ticks = timerTickCount(gTimerFps);
    if (ticks > gFpsLastTick) {
        gFpsLastTick = ticks;
        gFps = gFpsFrames;
        gFpsFrames = 0;
    }
    return 0;
}

namespace {
const char16_t* const kScreenshotName = u"screenshot";

bool on_splash_or_loading() { return gScreen == kScreenLoading || gScreen == kScreenSplash; }

void draw_pause_overlay() {
    setDrawScale(2.5f, 2.5f);
    gImgPauseRays.PaintXY(512, 384);
    setDrawScale(1, 1);
    Text pause = gTexts.getValue(u"pause");
    gFontTitle.DrawText(pause, 512 - gFontTitle.GetTxtWidth(pause) / 2,
                        384 - gFontTitle.GetFontHeight(), 1, 0);
    Text cont = gTexts.getValue(u"clicktocontinue");
    gFontText.DrawText(cont, 512 - gFontText.GetTxtWidth(cont) / 2,
                       384 + 2 * gFontText.GetFontHeight(), 1, 0);
    // A left click on the pause overlay resumes the game.
    if (gMouseHit1 == 1) gPauseState = -1;
}

void draw_developer_overlay() {
    gFontText.DrawText(u"Memory: " + intToText(allocatedMemoryBytes()), 50, 50, 1, 0);
    gFontText.DrawText(intToText(gFps) + u" fps", 50, 70, 1, 0);
    gFontText.DrawText(u"gRunPopup: " + intToText(gRunPopup), 50, 90, 1, 0);
    gFontText.DrawText(u"gStatePopup: " + intToText(gStatePopup), 50, 110, 1, 0);
}
} // namespace

void remove_cut_off_screenshots() {
    removeCutOffScreenshots(gSaveDir, kScreenshotName);
}

int run_frame() {
    count_fps();
    ++gFrameCount;
    runFader();
    run_screen();
    // Music updates start only after the first 30 frames.
    if (gFrameCount > 30) update_music();
    // The overlay is not drawn while switched away, nor on the splash or loading screens.
    if (gAppSuspended == 0 && gPauseState == 1 && !on_splash_or_loading()) draw_pause_overlay();
    if (gImgCursor.isLoaded == 1) {
        setDrawAlpha(1.0f);
        // Cursor drawn at full alpha, 27 pixels right of and 37 below the mouse position.
        if (!on_splash_or_loading()) gImgCursor.PaintXY(gMouseX + 27, gMouseY + 37);
    }
    if (!on_splash_or_loading() && gKeyF1 == 1 && gDebugMode == 1) draw_developer_overlay();
    if (gTranslatorMode == 1 && gKeyF6 == 1) gTexts.reload();
    // gKeyF10 is the held state, so a screenshot is saved on each frame the key stays down.
    if (gKeyF10 == 1) saveScreenshot(gSaveDir + kScreenshotName, 9);
    return 0;
}

int main_loop() {
    do {
        clearBackBuffer();
        poll_input();
        run_frame();
        if (gTranslatorMode == 1) {
            gFontDialog.DrawText(u"Babelfish! F6 = Texte neu laden", 0, 0, 1, 0);
        }
        presentFrame(1);
        waitTimerTick(gTimerFrame);
    } while (gQuit != 1);
    return 0;
}
