#include "app/display_setup.h"

#include "app/config.h"
#include "app/input.h"
#include "app/system_services.h"
#include "app/trace.h"
#include "platform/alert.h"
#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/system.h"

TBitmapFont gFontTitle, gFontButton, gFontText, gFontDialog, gFontWin, gFontText24, gFontHeadbar,
    gFontVictory;

int check_graphicsmode() {
    trace(u"Available graphics modes:");
    for (const DisplayMode& m : listDisplayModes()) {
        trace(intToText(m.width) + u"," + intToText(m.height) + u"," + intToText(m.depth) + u"," +
              intToText(m.hertz));
    }
    if (displayModeAvailable(1024, 768, 0, 0)) {
        trace(u"Grafikmodus wird unterstuetzt!");
        return 0;
    }
    trace(u"Notwendiger Grafikmodus wird nicht unterstuetzt!");
    showAlert(u"Failure: System does not support 1024x768 resolution!");
    endProgram();
}

namespace {
void open_window() {
    openDisplay(1024, 768, 0, 60, 0);
    gHwnd = activeWindowHandle();
    addMinimizeBox(gHwnd);
}

void open_full_screen() {
    openDisplay(1024, 768, 32, 60, 0);
    gHwnd = activeWindowHandle();
}
} // namespace

int init_graphics() {
    // A value other than 0 or 1 (a hand-edited file) opens a window.
    if (gConfig.fullscreen == 1) {
        open_full_screen();
    } else {
        open_window();
    }
    setWindowIcon(u"icon32.ico", gHwnd);
    return 0;
}

int toggle_fullscreen() {
    gPauseState = 1;
    if (gConfig.fullscreen == 1) {
        open_window();
        gConfig.fullscreen = 0;
    } else {
        open_full_screen();
        gConfig.fullscreen = 1;
    }
    setWindowIcon(u"icon32.ico", gHwnd);
    return 0;
}

int load_fonts() { return 0; }
