// The main menu and its dialogs run in-process: a headless back end with an
// open display, the project's data set as the working folder with its fonts,
// texts, menu pictures and the effects the menu plays, a save folder of its
// own with nine unnamed slots. Frames run at full brightness and 40 fps.
#pragma once

#include "tests/app/game_data_fixture.h"

#include "app/dialogs_player.h"
#include "app/display_setup.h"
#include "app/logo_anim.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/screen_loadscreen.h"
#include "app/screen_mainmenu.h"
#include "app/ui_pictures.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/render2d.h"

#include <filesystem>
#include <string>

class MenuFixture : public GameDataFixture {
  protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        if (HasFatalFailure()) return;
        load_fonts();
        menustuff_load();
        menustuff_load_dynamic();
        reload_menu_BG();
        gLogo = TLogoAnim();
        gLogo.Prepare();
        gConfig.soundlaut = 210;
        for (int& played : gSfxPlayed)
            played = 0;
        for (int n : {1, 2, 5, 19}) {
            gSfx[n] = load_sfx(kEffectFiles[n], 0);
            ASSERT_TRUE(gSfx[n]) << n;
        }
        gMenuUnlocked = 0;
        gPrevPl = gFirstPlayerEntry = gNameLength = 0;
        gFps = 40;
    }

    void TearDown() override {
        for (SoundClip& clip : gSfx)
            clip = nullptr;
        menustuff_delete_dynamic();
        gImgMenuBG.Unload();
        GameDataFixture::TearDown();
    }

    // Enters the menu from screen `from` with the fade-in at its end.
    static void enter_menu(int from) {
        gScreen = from;
        screenMainmenuPrepare();
        gFadeState = 1;
        gFadeLevel = 256;
    }

    // One frame of the menu on a cleared back buffer, with the input of the
    // frame; the sounds played in it are left in gSfxPlayed.
    static void frame() {
        for (int& played : gSfxPlayed)
            played = 0;
        clearBackBuffer();
        ++gFrameCount;
        screenMainmenuShow();
        gMouseHit1 = 0;
        gKeyEsc = 0;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // A left click at (x, y) in the next frame.
    static void click(int x, int y) {
        gMouseX = x;
        gMouseY = y;
        gMouseHit1 = 1;
        frame();
        gMouseX = gMouseY = 0;
    }
    // Opens the dialog and runs frames until it is fully open.
    static void open_dialog(int id) {
        open_popup(id);
        frames(16);
    }

    static TSpieler& slot(int n) { return *gPlayers[n]; }
    // The name stored in the slot's file.
    static Text stored_name(int n) {
        TSpieler copy;
        copy.setUrl(gPlayers[n]->url);
        copy.LoadFromDisk();
        return copy.name;
    }
    static void name_slot(int n, const Text& name) {
        slot(n).name = name;
        slot(n).SaveToDisk();
    }

  private:
    static constexpr const char16_t* kEffectFiles[20] = {
        nullptr, u"enterping.ogg", u"button.ogg", nullptr, nullptr, u"turnup.ogg",  nullptr,
        nullptr, nullptr,          nullptr,       nullptr, nullptr, nullptr,        nullptr,
        nullptr, nullptr,          nullptr,       nullptr, nullptr, u"icecrack.ogg"};
};
