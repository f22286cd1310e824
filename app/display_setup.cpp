#include "app/display_setup.h"

#include "app/config.h"
#include "app/input.h"
#include "app/system_services.h"
#include "app/trace.h"
#include "bitmapfont/font_prefetch.h"
#include "platform/alert.h"
#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/stream.h"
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
    // What the display learns of a GL driver that takes the game down is
    // kept with the saves (render_try.h).
    keepDisplayNotesIn(gSaveDir);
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

namespace {
// A setting that a font keeps at its default.
constexpr int kKeep = -1;

struct FontSetup {
    TBitmapFont* font;
    const char16_t* file;
    int shadow; // 0 off, 1 on, kKeep
    int border;
    float hkern; // kKeep or the horizontal kerning
    float vkern;
};

// Loads one font; a damaged or truncated file is traced, keeps the glyphs
// read so far and does not stop the start-up.
void load_font(TBitmapFont& font, const Text& file) {
    try {
        font.Load(file, kImageFiltered);
    } catch (const TDrawTextException& e) {
        trace(u"Schrift " + file + u" fehlerhaft: " + e.ToString());
    } catch (const StreamReadFailure& e) {
        trace(u"Schrift " + file + u" unvollstaendig: " + fromUtf8(e.what()));
    }
}

// The eight fonts in the order they are loaded, with their settings.
const FontSetup kFonts[] = {
    {&gFontTitle, u"data/fonts/qv_titel.fmf", 1, kKeep, 3.0f, kKeep},
    {&gFontButton, u"data/fonts/qv_button2.fmf", 0, 1, kKeep, kKeep},
    {&gFontText, u"data/fonts/qv_text.fmf", 1, 1, kKeep, 2.0f},
    {&gFontDialog, u"data/fonts/qv_dialog.fmf", 0, 1, 1.0f, kKeep},
    {&gFontWin, u"data/fonts/qv_win.fmf", 1, kKeep, kKeep, kKeep},
    {&gFontText24, u"data/fonts/qv_text_24.fmf", 1, 1, 1.0f, kKeep},
    {&gFontHeadbar, u"data/fonts/qv_headbar.fmf", 0, 1, 1.0f, kKeep},
    {&gFontVictory, u"data/fonts/qv_victory.fmf", 0, 1, 1.0f, kKeep},
};
} // namespace

int prefetch_fonts() {
    for (const FontSetup& f : kFonts)
        prefetchFontPictures(f.file);
    return 0;
}

int load_fonts() {
    for (const FontSetup& f : kFonts) {
        load_font(*f.font, f.file);
        if (f.shadow != kKeep) f.font->SetDrawShadow(f.shadow);
        if (f.border != kKeep) f.font->SetDrawBorder(f.border);
        if (f.hkern != kKeep) f.font->Kerning.SetHKerning(f.hkern);
        if (f.vkern != kKeep) f.font->Kerning.SetVKerning(f.vkern);
    }
    return 0;
}
