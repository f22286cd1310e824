/*
 * Draws the snow patches over the weeks the player has not reached. It also shrinks and fades the
 * patch of the week just completed when the map follows a won level. Patch positions are fixed
 * tables indexed 1 to 10, and the patches are placed again every frame.
 */
#include "app/roadmap.h"

#include "app/display_setup.h"
#include "app/player_slots.h"
#include "app/roadmap_pictures.h"
#include "app/screens.h"
#include "platform/render2d.h"

namespace {
// Top-left corners of snow patches 1 to 10.
constexpr int kSnowX[11] = {0, 24, 130, 270, 440, 440, 570, 660, 650, 410, 300};
// Index 0 of both tables is unused.
constexpr int kSnowY[11] = {0, 170, 310, 280, 350, 480, 460, 310, 110, 180, 50};

// The patch shrinks toward its centre while it fades.
void draw_melting(vurkTBild& patch, float s) {
    // Prints the current scale and alpha value at (512, 728) on each melting frame.
    gFontHeadbar.DrawText(u"snowalpha: " + floatToText(s), 512, 728, 1, 0);
    // The handle is centred and the patch is painted at the middle of its top-left rectangle, so
    // it shrinks in place. The handle is then set back to top-left for the plain Paint calls.
    patch.Center();
    setDrawAlpha(s);
    setDrawScale(s, s);
    patch.PaintXY(patch.X + patch.W / 2, patch.Y + patch.H / 2);
    patch.setHandleTopLeft();
    setDrawScale(1, 1);
}
} // namespace

int roadmap_draw_snow() {
    TSpieler& player = *gPlayers[gCurPl];
    const int weeksDone = player.getEpisode() - 1;
    for (int i = 1; i <= 10; ++i)
        gImgSnow[i].setXY(static_cast<float>(kSnowX[i]), static_cast<float>(kSnowY[i]));
    const float alpha = getDrawAlpha();
    // Melting needs a story level of the form 10k+1, a map tick of at most 200, and arrival from
    // the game screen with gLevelWon still set.
    const bool melting = player.StoryLevel % 10 == 1 && gMapTick <= 200 &&
                         gPrevScreen == kScreenGame && gLevelWon == 1;
    for (int i = 1; i <= 10; ++i) {
        if (i == weeksDone && melting)
            draw_melting(gImgSnow[i], 1.0f - static_cast<float>(gMapTick) / 1000.0f * 5.0f);
        if (i > weeksDone) gImgSnow[i].Paint();
        // The alpha is restored after each patch so the fade of the melting patch does not carry
        // over.
        setDrawAlpha(alpha);
    }
    return 0;
}
