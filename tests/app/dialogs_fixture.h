// The dialog and widget tests: the program state of StateFixture plus the
// dialog values, an open headless display, solid test pictures, the button
// and turn-up effects, and small fonts whose glyphs are recorded.
#pragma once

#include "app/dialog_options.h"
#include "app/display_setup.h"
#include "app/popups.h"
#include "app/sound.h"
#include "app/ui_pictures.h"
#include "app/widgets.h"
#include "platform/display.h"
#include "platform/pixelbuffer.h"
#include "platform/render2d.h"
#include "tests/app/state_fixture.h"
#include "tests/bitmapfont/font_fixtures.h"

#include <functional>
#include <memory>
#include <string>

// One pixel of a test picture.
struct PictureColour {
    int r = 255, g = 255, b = 255, a = 255;
};

class DialogsFixture : public StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        enter_temp_folder();
        ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
        gStatePopup = gRunPopup = gPopupDirection = 0;
        gUiLayer = 1;
        gFps = 40;
        gFadeState = 1;
        gFadeLevel = 256;
        gSliderDragSound = gSliderDragMusic = 0;
        for (SoundClip& clip : gSfx)
            clip = nullptr;
        for (int& played : gSfxPlayed)
            played = 0;
        gConfig.soundlaut = 210;
        setDrawColor(255, 255, 255);
        setDrawAlpha(1);
        setBlendMode(kBlendAlpha);
        clearBackBuffer();
    }

    void TearDown() override {
        for (TBild* holder : {&gImgPopupSmall, &gImgPopupMedium, &gImgPopupBig, &gImgColl3})
            *holder = TBild();
        for (int i = 0; i < 11; ++i)
            gImgButton[i] = gImgIconButton[i] = gImgWobbleButton[i] = TBild();
        for (TBitmapFont* font : {&gFontButton, &gFontDialog, &gFontText})
            font->RenderFX = nullptr;
        StateFixture::TearDown();
    }

    // Writes a w x h picture whose pixels `colour` gives (R, G, B, A) and
    // loads it into the holder with flags 0, centred.
    void load_picture(TBild& holder, const std::string& name, int w, int h,
                      const std::function<PictureColour(int, int)>& colour) {
        PixelBuffer px = newPixelBuffer(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const PictureColour c = colour(x, y);
                uint8_t* p = px->pixels + y * px->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        ASSERT_TRUE(savePixelBufferPng(px, temp.text(name), 6));
        holder.LoadFromDisk(temp.text(name), 0);
        ASSERT_EQ(holder.isLoaded, 1);
        holder.Center();
    }
    void load_solid(TBild& holder, const std::string& name, int w, int h, PictureColour c = {}) {
        load_picture(holder, name, w, h, [c](int, int) { return c; });
    }

    // Effects 2 (button) and 5 (turn-up) from short WAV files.
    void load_effects() {
        write_wav("data/sound/button.ogg");
        write_wav("data/sound/turnup.ogg");
        gSfx[2] = load_sfx(u"button.ogg", 0);
        gSfx[5] = load_sfx(u"turnup.ogg", 0);
        ASSERT_TRUE(gSfx[2] && gSfx[5]);
    }

    // The pan of the last change made to a channel playing the clip.
    double last_pan_of(const std::string& clipEnd) {
        double pan = -99;
        for (const AudioLine& a : audio_lines())
            if (a.op == "pan" && a.clip.size() >= clipEnd.size() &&
                a.clip.compare(a.clip.size() - clipEnd.size(), clipEnd.size(), clipEnd) == 0)
                pan = a.pan;
        return pan;
    }

    // Loads "A" (advance 10), "B" (advance 7) and the blank (advance 4, line
    // height 20) into the font and records its glyphs without drawing them.
    std::shared_ptr<RecordingFX> record_font(TBitmapFont& font) {
        std::vector<GlyphRecord> records = faceRecords({{'A', 10}, {'B', 7}, {' ', 4}});
        records.back().drawHeight = 20;
        temp.writeFile("font.fmf", fmfBytes(records));
        font.Load(temp.text("font.fmf"), 0);
        EXPECT_EQ(font.FontLoaded(), 1);
        auto fx = std::make_shared<RecordingFX>();
        font.RenderFX = fx;
        return fx;
    }

    // The red component of one back-buffer pixel.
    static int red_at(int x, int y) { return grabBackBuffer(x, y, 1, 1)->pixels[0]; }
};
