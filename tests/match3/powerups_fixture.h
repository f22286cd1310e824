// A power-up or bonus-creature test: the effects fixture with solid pictures
// for the holders, the cell mask and the cursor, the holders in their resting
// places, and the sounds of the power-ups and the creature installed.
#pragma once

#include "app/input.h"
#include "app/main_loop.h"
#include "match3/board_drawing.h"
#include "match3/grumbo.h"
#include "match3/move_search.h"
#include "match3/powerups.h"
#include "tests/match3/effects_fixture.h"

class PowerupFixture : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        for (int k = 1; k <= 4; ++k)
            solid_picture(gImgPuHolder[k], 60, 80);
        solid_picture(gImgCellMask, 48, 48);
        solid_picture(gImgColl, 4, 4);
        gPuX[1] = 106, gPuX[2] = 268, gPuX[3] = 756, gPuX[4] = 918;
        for (int k = 1; k <= 4; ++k)
            gPuY[k] = 701.0f;
        gMouseX = gMouseY = 0;
        gMouseHit1 = 0;
        gDebugMode = gKeyF2 = gKeyF8 = 0;
        gFrameCount = 0;
        gMossLeft = 0;
        gGrumbo = TGrumboBonus();
        install_sounds({5, 11, 12, 15, 20, 21, 22});
    }

    void TearDown() override {
        for (TBild& pic : gImgPuHolder)
            pic = TBild();
        gGrumbo = TGrumboBonus();
        EffectsFixture::TearDown();
    }

    // One frame of the panel, with this frame's sounds allowed again.
    static void frame() {
        for (int& played : gSfxPlayed)
            played = 0;
        ++gFrameCount;
        powerups_update();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // Holder k full, the mouse on its centre and the left button clicked.
    void click_holder(int k) {
        player().pu[k] = 10000;
        gMouseX = static_cast<int>(gPuX[k]);
        gMouseY = static_cast<int>(gPuY[k]);
        gMouseHit1 = 1;
    }

    // The effect numbers started in the last frame, in rising order.
    static std::vector<int> sounds_this_frame() {
        std::vector<int> numbers;
        for (int n = 1; n <= 50; ++n)
            if (gSfxPlayed[n] != 0) numbers.push_back(n);
        return numbers;
    }

    // Live effects of kinds from..to.
    static std::vector<int> effects_of(int from, int to) {
        std::vector<int> slots;
        for (int s = 1; s < kPartTable; ++s)
            if (gPartType[s] >= from && gPartType[s] <= to) slots.push_back(s);
        return slots;
    }
};
