// A level in play on the headless back end with the project's data set: the
// frame, cells, items and head bar are drawn where they belong, as the frame's
// drawing list and the composed board picture show. The capture is kept as
// captures/game_level1.png in the build tree.
#include "app/display_setup.h"
#include "app/main_loop.h"
#include "app/screen_loadscreen.h"
#include "match3/board_drawing.h"
#include "match3/effects.h"
#include "platform/core/gfx/draw_log.h"
#include "platform/display.h"
#include "platform/render2d.h"
#include "tests/match3/board_fixture.h"
#include "tests/support/draw_list.h"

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
    // when `grab` is set, and the frame's drawing list in `list`.
    static PixelBuffer frame(bool grab, DrawList* list = nullptr) {
        draw_log_keep(list != nullptr);
        clearBackBuffer();
        ++gFrameCount;
        runFader();
        screenGameShow();
        PixelBuffer shot = grab ? grabBackBuffer(0, 0, 1024, 768) : nullptr;
        if (list) *list = parseDrawList(draw_log_text());
        draw_log_keep(false);
        presentFrame(1);
        return shot;
    }

    // Whether the composed board picture (drawn at (32, 74)) is solid at this
    // screen point.
    static bool boardSolidAt(int x, int y) {
        PixelBuffer px = lockImageFrame(imgLevel.data, 0);
        const bool inside = px && x >= 32 && y >= 74 && x < 32 + px->width && y < 74 + px->height;
        const bool solid =
            inside && px->pixels[static_cast<size_t>(y - 74) * px->pitch + (x - 32) * 4 + 3] >= 128;
        unlockImageFrame(imgLevel.data, 0);
        return solid;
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
    DrawList list;
    const PixelBuffer shot = frame(true, &list);
    ASSERT_TRUE(shot);
    std::filesystem::create_directories(FRIMBEL_CAPTURE_DIR);
    savePixelBufferPng(shot, fromUtf8(std::string(FRIMBEL_CAPTURE_DIR) + "/game_level1.png"), 6);

    EXPECT_EQ(gBoardAlpha, 1.0f);
    EXPECT_EQ(gFadeLevel, 256);
    // Level 1: a block of cells in rows 6-10, columns 8-14. The board picture
    // is drawn once, at (32, 74), solid over every cell and its frame; each
    // cell has one item, drawn after the board at its centre.
    ASSERT_EQ(cells_used(), 35);
    const std::vector<DrawCall> board = picturesNamed(list, "buffer");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].x0, 32);
    EXPECT_EQ(board[0].y0, 74);
    for (int c = 1; c <= 260; ++c) {
        if (gCellUsed[c] == 0) continue;
        const int x = gCellX[c], y = gCellY[c];
        for (auto [dx, dy] : {std::pair{0, 0}, {-22, -22}, {22, 22}})
            EXPECT_TRUE(boardSolidAt(x + dx, y + dy)) << x << "," << y << " + " << dx << "," << dy;
        ASSERT_EQ(items_at(x, y).size(), 1u);
        const std::string picture =
            "item1-" + std::to_string(item_image_for_current_level(gItemA[items_at(x, y)[0]])) +
            ".png";
        int drawn = 0;
        for (const DrawCall& d : picturesNamed(list, picture))
            if (d.line > board[0].line && d.covers(static_cast<float>(x), static_cast<float>(y)) &&
                std::abs(d.centreX() - static_cast<float>(x)) <= 1 &&
                std::abs(d.centreY() - static_cast<float>(y)) <= 1 && d.alpha == 1)
                ++drawn;
        EXPECT_EQ(drawn, 1) << picture << " at " << x << "," << y;
    }
    // The frame's left edge beside column 8 and its top edge above row 6.
    EXPECT_TRUE(boardSolidAt(placeX(8) - 33, placeY(8)));
    EXPECT_TRUE(boardSolidAt(placeX(11), placeY(6) - 33));
    // The head bar at the top and the bars at the bottom, after the board.
    for (const char* bar : {"m3uiup.png", "m3uilongbar.png", "m3uidown.png"}) {
        const std::vector<DrawCall> drawn = picturesNamed(list, bar);
        ASSERT_EQ(drawn.size(), 1u) << bar;
        EXPECT_GT(drawn[0].line, board[0].line) << bar;
    }
    EXPECT_TRUE(picturesNamed(list, "m3uiup.png")[0].covers(512, 10));
    EXPECT_TRUE(picturesNamed(list, "m3uilongbar.png")[0].covers(300, 755));
    // The goal icons stand in the head bar from tick 151 on.
    EXPECT_EQ(gGoalX[1], 412.0f);
    EXPECT_EQ(gGoalY[5], 24.0f);
}

} // namespace
