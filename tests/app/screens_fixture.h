// The splash and loading screens run in-process: a headless back end with an
// open display, the temporary folder as the working folder, and the screens'
// own values put back to the start-up's before every test.
#pragma once

#include "tests/app/state_fixture.h"

#include "app/screen_loadscreen.h"
#include "app/screen_vurk.h"
#include "platform/display.h"
#include "platform/render2d.h"

#include <string>
#include <vector>

class ScreensFixture : public StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        ASSERT_TRUE(openDisplay(1024, 768, 0, 60, 0));
        enter_temp_folder();
        temp.makeDirs("data/branding");
        for (int i = 0; i <= kSplashPages; ++i) {
            gSplashFile[i] = u"";
            gSplashTime[i] = gSplashSkip[i] = 0;
            gSplashImage[i] = nullptr;
        }
        gSplashCount = gSplashPage = gSplashTick = 0;
        gDebugMode = gTranslatorMode = 0;
        gKeyF1 = gKeyF2 = gKeyF3 = gKeyF4 = gKeyF5 = gKeyF6 = gKeyF7 = gKeyF8 = gKeyF9 = gKeyF10 =
            0;
        gRunLoadscreen = gLoadSlide = 0;
    }

    void write_config(const std::string& text) const {
        temp.writeFile("data/branding/splashconfig.txt", text);
    }


    // One frame of the loop as far as the screens see it.
    static void frame() {
        runFader();
        run_screen();
    }

    static int red_at(int x, int y) { return grabBackBuffer(x, y, 1, 1)->pixels[0]; }

    // The game's trace lines, without their frame and number.
    std::vector<std::string> traces() {
        std::vector<std::string> lines;
        std::istringstream in(log("trace.log"));
        std::string row;
        while (std::getline(in, row)) {
            const size_t at = row.find(": ");
            if (at != std::string::npos) lines.push_back(row.substr(at + 2));
        }
        return lines;
    }
};
