// An effects test: the board fixture with a display open, an empty effect
// pool, no floating texts, 40 frames per second, a board at full alpha and
// goal icons at their usual places.
#pragma once

#include "app/main_loop.h"
#include "match3/board_pictures.h"
#include "match3/effect_pictures.h"
#include "match3/effects.h"
#include "match3/headbar.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/render2d.h"
#include "tests/match3/board_fixture.h"

class EffectsFixture : public BoardFixture {
  protected:
    // Item and cell slot s at (x, y), the item resting on the cell.
    static void put(int s, int x, int y, int kind) {
        gCellUsed[s] = 1;
        gCellX[s] = x;
        gCellY[s] = y;
        gItemA[s] = kind;
        gItemX[s] = x;
        gItemY[s] = y;
        gItemCell[s] = s;
        gCellItem[s] = s;
    }

    void SetUp() override {
        BoardFixture::SetUp();
        openDisplay(1024, 768, 0, 60, 0);
        clearParticles();
        floattexts_clear();
        gFps = 40;
        gBoardAlpha = 1.0f;
        player().Level = 1;
        for (int k = 1; k < 20; ++k)
            gGoalX[k] = static_cast<float>(50 * k + 362);
    }

    void TearDown() override {
        for (TBild& pic : gImgItem)
            pic = TBild();
        clearParticles();
        BoardFixture::TearDown();
    }

    // Passes of the pool until `slot` is free; limit + 1 when it never is.
    static int passes_until_free(int slot, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            updateParticles();
            if (gPartType[slot] == 0) return n;
        }
        return limit + 1;
    }

    // A w x h opaque white picture centred on its middle.
    static void solid_picture(TBild& holder, int w, int h) {
        holder = TBild();
        holder.data = createBlankImage(w, h, 0);
        PixelBuffer px = lockImageFrame(holder.data, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    px->pixels[y * px->pitch + x * 4 + c] = 255;
        unlockImageFrame(holder.data, 0);
        centerImageAnchor(holder.data);
        holder.W = static_cast<float>(w);
        holder.H = static_cast<float>(h);
        holder.isLoaded = 1;
    }

    // Red channel of the back buffer at (x, y).
    static int red_at(int x, int y) {
        PixelBuffer b = grabBackBuffer(x, y, 1, 1);
        return b->pixels[0];
    }
};
