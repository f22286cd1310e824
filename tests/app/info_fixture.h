// The options, information and help dialogs and the level previews run
// in-process: a headless back end with an open display, the project's data
// set as the working folder, the text table, the eight fonts and the
// pictures these dialogs draw, a save folder of its own. Every text drawn is
// recorded with its place.
#pragma once

#include "tests/app/game_data_fixture.h"
#include "tests/app/text_log.h"

#include "app/display_setup.h"
#include "app/menu_pictures.h"
#include "app/popups.h"
#include "app/program_state.h"
#include "app/screen_loadscreen.h"
#include "app/ui_pictures.h"
#include "match3/board_pictures.h"
#include "match3/effect_pictures.h"
#include "platform/display.h"
#include "platform/pixelbuffer.h"
#include "platform/render2d.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using Rgb = std::array<int, 3>;

class InfoFixture : public GameDataFixture {
  protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        if (HasFatalFailure()) return;
        load_fonts();
        for (TBitmapFont* f : fonts())
            f->RenderFX = texts;
        for (const Picture& p : pictures()) {
            *p.holder = TBild();
            p.holder->LoadFromDisk(p.file, p.flags);
            if (p.centred) p.holder->Center();
        }
        gStatePopup = gRunPopup = gPopupDirection = 0;
        gUiLayer = 1;
        gFps = 40;
        gFadeState = 1;
        gFadeLevel = 256;
        gConfig.soundlaut = 0;
    }

    void TearDown() override {
        for (TBitmapFont* f : fonts())
            f->RenderFX = nullptr;
        for (const Picture& p : pictures())
            *p.holder = TBild();
        GameDataFixture::TearDown();
    }

    // Opens the dialog and lets it open completely.
    static void open(int id) {
        open_popup(id);
        gRunPopup = kPopupOpen;
    }

    // One frame of the open dialog on a cleared back buffer, as a screen runs
    // it; the click and Escape of the frame are used up afterwards.
    void frame() {
        texts->lines.clear();
        clearBackBuffer();
        setDrawColor(255, 255, 255);
        setDrawAlpha(1);
        setBlendMode(kBlendAlpha);
        setDrawScale(1, 1);
        gUiLayer = gRunPopup > 0 ? kLayerDialog : kLayerScreen;
        run_popups();
        gMouseHit1 = 0;
        gKeyEsc = 0;
    }

    // The left button pressed (hit and held) at (x, y) for the next frame.
    static void press(int x, int y) {
        gMouseX = x, gMouseY = y;
        gMouseHit1 = 1;
        gMouseDown1 = 1;
    }
    static void click(int x, int y) {
        press(x, y);
        gMouseDown1 = 0;
    }

    // The recorded lines with this text.
    std::vector<TextLog::Line> drawn(const std::string& text) const {
        std::vector<TextLog::Line> found;
        for (const TextLog::Line& l : texts->lines)
            if (l.text == text) found.push_back(l);
        return found;
    }
    static std::string text_of(const char16_t* key) { return toUtf8(gTexts.getValue(key)); }

    static Rgb rgb_at(int x, int y) {
        PixelBuffer px = grabBackBuffer(x, y, 1, 1);
        return {px->pixels[0], px->pixels[1], px->pixels[2]};
    }

    // A one-colour size x size picture loaded into the holder (centred or
    // with its top-left corner as anchor).
    void solid(TBild& holder, const std::string& name, int size, Rgb c, bool centred = true) {
        write_png(name + ".png", size, size, static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                  static_cast<uint8_t>(c[2]));
        holder = TBild();
        holder.LoadFromDisk(temp.text(name + ".png"), 0);
        if (centred) holder.Center();
    }

    // Keeps the back buffer as build/captures/<name>.png.
    static void capture(const std::string& name) {
        std::filesystem::create_directories(FRIMBEL_CAPTURE_DIR);
        PixelBuffer shot = grabBackBuffer(0, 0, 1024, 768);
        EXPECT_TRUE(savePixelBufferPng(shot, fromUtf8(FRIMBEL_CAPTURE_DIR "/" + name + ".png"), 6));
    }

    std::shared_ptr<TextLog> texts = std::make_shared<TextLog>();

  private:
    struct Picture {
        TBild* holder;
        Text file;
        int flags;
        bool centred;
    };
    static std::vector<TBitmapFont*> fonts() {
        return {&gFontTitle, &gFontButton, &gFontText,    &gFontDialog,
                &gFontWin,   &gFontText24, &gFontHeadbar, &gFontVictory};
    }
    static std::vector<Picture> pictures() {
        std::vector<Picture> p = {
            {&gImgPopupSmall, u"data/UI/popupsmall.png", 0, true},
            {&gImgPopupMedium, u"data/UI/popupmedium.png", 0, true},
            {&gImgPopupBig, u"data/UI/popupbig.png", 0, true},
            {&gImgButton[3], u"data/UI/buttonsmall.png", 0, true},
            {&gImgIconButton[10], u"data/ui/bnmove2.png", 0, true},
            {&gImgColl3, u"data/UI/coll3.png", -1, true},
            {&gImgOptionsTrack, u"data/UI/optionstrack.png", 0, true},
            {&gImgCheckbox, u"data/UI/cb.png", 0, true},
            {&gImgCheckmark, u"data/UI/h.png", 0, true},
            {&gImgScores, u"data/UI/scores.png", 0, true},
            {&gImgNiner, u"data/UI/niner.png", 0, true},
            {&gImgHelpTileExpl, u"data/UI/helptileexpl.png", 0, true},
            {&gImgHelpStoneExpl, u"data/UI/helpstoneexpl.png", 0, true},
            {&gImgUiTopFull, u"data/ui/uitopfull.png", 0, true},
            {&gImgCharCanvas, u"data/pu/charcanvas.png", 0, true},
            {&gImgCursor, u"data/ui/cursor.png", -1, true},
            {&gImgMoss, u"data/match3/moss.png", 0, true},
            {&gImgCellMark, u"data/match3/cellmark.png", -1, true},
            {&gImgBombflare, u"data/effects/bombflare.png", -1, true},
            {&gImgLogoGlow, u"data/effects/logoglow.png", -1, true},
        };
        for (int n = 1; n <= 15; ++n)
            p.push_back({&gImgItem[n], u"data/match3/item1-" + intToText(n) + u".png", -1, true});
        p.push_back({&gImgItem[18], u"data/match3/item1-18.png", -1, true});
        for (int n = 1; n <= 4; ++n) {
            p.push_back({&gImgArrow[n], u"data/match3/arrow" + intToText(n) + u".png", -1, true});
            p.push_back({&gImgPuHolder[n], u"data/pu/puholder" + intToText(n) + u".png", -1, true});
            p.push_back({&gImgPuItem[n], u"data/pu/puitem" + intToText(n) + u".png", -1, true});
        }
        for (int n = 1; n <= 9; ++n)
            p.push_back({&gImgGlo[n], u"data/effects/glo" + intToText(n) + u".png", -1, true});
        for (int n = 1; n <= 11; ++n)
            p.push_back(
                {&gImgCellRow[n], u"data/match3/cellrow" + intToText(n) + u".png", -1, false});
        for (int n = 1; n <= 24; ++n)
            p.push_back(
                {&gImgBorder[n], u"data/match3/border" + intToText(n) + u".png", -1, false});
        return p;
    }
};
