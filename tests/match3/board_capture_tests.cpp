// A level in play on the headless back end with the project's data set: the
// frame, cells, items and head bar are drawn where they belong. The capture
// is kept as captures/game_level1.png in the build tree.
#include "app/display_setup.h"
#include "app/main_loop.h"
#include "app/screen_loadscreen.h"
#include "match3/board_drawing.h"
#include "match3/effects.h"
#include "platform/display.h"
#include "platform/render2d.h"
#include "tests/match3/board_fixture.h"

#include <filesystem>

namespace {

class CaptureTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        std::filesystem::current_path(FRIMBEL_GAME_DIR);
        if (!std::filesystem::exists("data/levels/zblvl001.lvl"))
            GTEST_SKIP() << "no data set in " << FRIMBEL_GAME_DIR;
        openDisplay(1024, 768, 0, 60, 0);
        load_fonts();
        screenLoadscreenLoad();
        gamestuff_load_match3();
        gamestuff_load();
        loadEffectImages();
        player().loadAllItemsToDestroyFromDisk(u"data/levels/zblvl000.lvl");
    }
    void TearDown() override {
        for (TBild* b : {&gImgM3Top, &gImgCellMask, &gImgGameOn, &imgLevel, &gImgLevelBG})
            *b = TBild();
        for (TBild& b : gImgItem)
            b = TBild();
        BoardFixture::TearDown();
    }

    // One pass of the main loop on the game screen; returns the back buffer
    // when `grab` is set.
    static PixelBuffer frame(bool grab) {
        clearBackBuffer();
        ++gFrameCount;
        runFader();
        screenGameShow();
        PixelBuffer shot = grab ? grabBackBuffer(0, 0, 1024, 768) : nullptr;
        presentFrame(1);
        return shot;
    }

    static bool lit(const PixelBuffer& px, int x, int y) {
        const uint8_t* p = px->pixels + y * px->pitch + x * 4;
        return p[0] + p[1] + p[2] > 60;
    }
};

TEST_F(CaptureTest, LevelOneInPlay) {
    player().Level = 1;
    player().gtGameType = 3;
    gScreen = kScreenMainmenu;
    screenGamePrepare();
    ASSERT_EQ(gScreen, kScreenGame);

    while (gLevelTick < 200) {
        frame(false);
        if (gStatePopup == 447) { // the player closes the level's help
            gRunPopup = 0;
            gStatePopup = 0;
        }
    }
    const PixelBuffer shot = frame(true);
    ASSERT_TRUE(shot);
    std::filesystem::create_directories(FRIMBEL_CAPTURE_DIR);
    savePixelBufferPng(shot, fromUtf8(std::string(FRIMBEL_CAPTURE_DIR) + "/game_level1.png"), 6);

    EXPECT_EQ(gBoardAlpha, 1.0f);
    EXPECT_EQ(gFadeLevel, 256);
    // Level 1: a block of cells in rows 6-10, columns 8-14, each with an item.
    ASSERT_EQ(cells_used(), 35);
    for (int c = 1; c <= 260; ++c) {
        if (gCellUsed[c] == 0) continue;
        EXPECT_TRUE(lit(shot, gCellX[c], gCellY[c])) << gCellX[c] << "," << gCellY[c];
        ASSERT_EQ(items_at(gCellX[c], gCellY[c]).size(), 1u);
    }
    // The frame's left edge beside column 8 and its top edge above row 6.
    EXPECT_TRUE(lit(shot, placeX(8) - 33, placeY(8)));
    EXPECT_TRUE(lit(shot, placeX(11), placeY(6) - 33));
    // The head bar at the top and the bars at the bottom.
    EXPECT_TRUE(lit(shot, 512, 10));
    EXPECT_TRUE(lit(shot, 300, 755));
    // The goal icons stand in the head bar from tick 151 on.
    EXPECT_EQ(gGoalX[1], 412.0f);
    EXPECT_EQ(gGoalY[5], 24.0f);
}

} // namespace
