// A level in play on the headless back end with the project's data set: the
// frame, cells, items and head bar are drawn where they belong, as the frame's
// drawing list and the composed board picture show. The captures are kept as
// captures/game_level*.png in the build tree.
#include "app/display_setup.h"
#include "app/main_loop.h"
#include "app/screen_loadscreen.h"
#include "match3/board_drawing.h"
#include "match3/bombs.h"
#include "match3/border_shapes.h"
#include "match3/headbar.h"
#include "match3/effects.h"
#include "platform/core/gfx/draw_log.h"
#include "platform/display.h"
#include "platform/render2d.h"
#include "tests/match3/board_fixture.h"
#include "tests/support/draw_list.h"

#include <algorithm>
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

    // Plays the current player's level up to tick 200 (closing its help) and
    // keeps the frame after that as captures/NAME.png (unless NAME is empty),
    // with its drawing list in `list`.
    static PixelBuffer play_and_capture(int level, const std::string& name,
                                        DrawList* list = nullptr) {
        player().Level = level;
        player().gtGameType = 3;
        gScreen = kScreenMainmenu;
        screenGamePrepare();
        EXPECT_EQ(gScreen, kScreenGame);
        while (gLevelTick < 200) {
            frame(false);
            if (gStatePopup == 447) { // the player closes the level's help
                gRunPopup = 0;
                gStatePopup = 0;
            }
        }
        PixelBuffer shot = frame(true, list);
        std::filesystem::create_directories(FRIMBEL_CAPTURE_DIR);
        if (!name.empty())
            savePixelBufferPng(shot,
                               fromUtf8(std::string(FRIMBEL_CAPTURE_DIR) + "/" + name + ".png"), 6);
        return shot;
    }

    // Lays the solid pixels (alpha 128 and more) of src over dst with its
    // top-left corner at (x, y); cut at dst's edges. The frame checks below
    // read only solid pixels.
    static void lay_solid(const PixelBuffer& src, const PixelBuffer& dst, int x, int y) {
        for (int sy = std::max(0, -y); sy < src->height && sy + y < dst->height; ++sy)
            for (int sx = std::max(0, -x); sx < src->width && sx + x < dst->width; ++sx) {
                const uint8_t* s = src->pixels + sy * src->pitch + sx * 4;
                if (s[3] >= 128)
                    std::copy(s, s + 4, dst->pixels + (sy + y) * dst->pitch + (sx + x) * 4);
            }
    }

    // The whole board frame as the screen shows it, in the frame picture's
    // coordinates: the corner pieces drawn live every frame, and over them
    // the given frame picture (the composed one unless told otherwise).
    static PixelBuffer shown_frame(PixelBuffer picture = nullptr) {
        PixelBuffer own = lockImageFrame(imgLevel.data, 0);
        if (!picture) picture = own;
        EXPECT_TRUE(picture);
        PixelBuffer out = newPixelBuffer(960, 620);
        std::fill(out->pixels, out->pixels + out->pitch * out->height, uint8_t{0});
        for (int c = 1; c <= 260; ++c) {
            const int shape = gCellBorder[c];
            if (gCellUsed[c] <= 0 || shape < 1 || shape > 24) continue;
            if (!(shape == 11 || shape == 12 || shape == 15 || shape == 16 || shape >= 21))
                continue;
            PixelBuffer piece = lockImageFrame(gImgBorder[shape].data, 0);
            EXPECT_TRUE(piece) << "border" << shape;
            if (piece) lay_solid(piece, out, gCellX[c] - 42 - 32, gCellY[c] - 42 - 74);
            unlockImageFrame(gImgBorder[shape].data, 0);
        }
        if (picture) lay_solid(picture, out, 0, 0);
        unlockImageFrame(imgLevel.data, 0);
        return out;
    }

    // The frame picture by the shapes alone: each cell's shape piece (those
    // that are not drawn live) and then the column pictures, pasted without
    // blending, as the board has always composed it.
    static PixelBuffer frame_by_shapes() {
        PixelBuffer out = newPixelBuffer(960, 620);
        std::fill(out->pixels, out->pixels + out->pitch * out->height, uint8_t{0});
        const auto paste = [&](TBild& holder, int x, int y) {
            PixelBuffer piece = lockImageFrame(holder.data, 0);
            EXPECT_TRUE(piece);
            if (piece) pastePixelBuffer(piece, out, x, y);
            unlockImageFrame(holder.data, 0);
        };
        const int dx[25] = {0,  0,   0, -18, 46,  -18, 0, 0,   -18, 46, -18, 0, 0,
                            46, -18, 0, 0,   -18, 0,   0, -18, 0,   0,  0,   0};
        const int dy[25] = {0,  -18, 46, 0, 0,  -18, -18, 0,   0, 0, 0, 0, 0,
                            -1, -1,  0,  0, -2, -2,  -18, -18, 0, 0, 0, 0};
        for (int c = 1; c <= 260; ++c) {
            const int shape = gCellBorder[c];
            if (gCellUsed[c] < 1 || gCellUsed[c] > 99 || shape < 1 || shape > 24) continue;
            if (shape == 11 || shape == 12 || shape == 15 || shape == 16 || shape >= 21) continue;
            paste(gImgBorder[shape], gCellX[c] + dx[shape] - 56, gCellY[c] + dy[shape] - 98);
        }
        for (int col = 1; col <= 30; ++col)
            if (gColCount[col] > 0 && gColCount[col] <= 11)
                paste(gImgCellRow[gColCount[col]], gColX[col] - 56, gColTop[col] - 98);
        return out;
    }

    // The places around every cell's open sides and open corners where the
    // board frame must show: the snow 10 pixels out and the blue edge 2 pixels
    // out of each side's middle, and the snow 6 pixels out of each open
    // corner. Checked on the frame as shown (the composed picture over the
    // live corner pieces, or `picture` in place of the composed one), so the
    // level's background cannot stand in for it. Returns the number of places
    // that are not framed; with `report` each is a failure.
    static int unframed_places(PixelBuffer picture = nullptr, bool report = true) {
        const PixelBuffer frame = shown_frame(picture);
        // A pixel of the frame picture at screen (x, y).
        const auto at = [&](int x, int y) {
            return frame->pixels + (y - 74) * frame->pitch + (x - 32) * 4;
        };
        const auto snow = [&](int x, int y) {
            const uint8_t* p = at(x, y);
            return p[3] >= 250 && p[0] + p[1] + p[2] > 450;
        };
        const auto edge = [&](int x, int y) {
            const uint8_t* p = at(x, y);
            return p[3] >= 250 && p[2] > p[0] + 40;
        };
        const auto inUse = [](int i) { return gCellUsed[i] > 0; };
        int missing = 0;
        for (int c = 1; c <= 260; ++c) {
            if (!inUse(c)) continue;
            const TBorderNeighbours f =
                border_neighbours(c, gCellX[c], gCellY[c], gCellX, gCellY, 260, inUse);
            const int x = gCellX[c], y = gCellY[c];
            const struct {
                bool open;
                int dx, dy; // outward
            } sides[] = {{!f.N, 0, -1}, {!f.S, 0, 1}, {!f.W, -1, 0}, {!f.E, 1, 0}};
            for (const auto& s : sides) {
                if (!s.open) continue;
                const int ex = x + s.dx * 24, ey = y + s.dy * 24;
                const bool ok =
                    snow(ex + s.dx * 10, ey + s.dy * 10) && edge(ex + s.dx * 2, ey + s.dy * 2);
                if (!ok) {
                    ++missing;
                    if (report)
                        ADD_FAILURE() << "cell at " << x << "," << y << " unframed on side " << s.dx
                                      << "," << s.dy;
                }
            }
            const struct {
                bool open;
                int dx, dy;
            } corners[] = {{!f.N && !f.W && !f.NW, -1, -1},
                           {!f.N && !f.E && !f.NE, 1, -1},
                           {!f.S && !f.E && !f.SE, 1, 1},
                           {!f.S && !f.W && !f.SW, -1, 1}};
            for (const auto& k : corners)
                if (k.open && !snow(x + k.dx * 30, y + k.dy * 30)) {
                    ++missing;
                    if (report)
                        ADD_FAILURE() << "cell at " << x << "," << y << " unframed at corner "
                                      << k.dx << "," << k.dy;
                }
        }
        return missing;
    }
};

TEST_F(CaptureTest, LevelOneInPlay) {
    DrawList list;
    const PixelBuffer shot = play_and_capture(1, "game_level1", &list);
    ASSERT_TRUE(shot);
    ASSERT_EQ(gScreen, kScreenGame);

    EXPECT_EQ(gBoardAlpha, 1.0f);
    EXPECT_EQ(gFadeLevel, 256);
    // Level 1: a block of cells in rows 6-10, columns 8-14. The board picture
    // is drawn once, at (32, 74), solid over every cell; each cell has one
    // item, drawn after the board at its centre.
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
            if (d.line > board[0].line && std::abs(d.centreX() - static_cast<float>(x)) <= 1 &&
                std::abs(d.centreY() - static_cast<float>(y)) <= 1 && d.alpha == 1)
                ++drawn;
        EXPECT_EQ(drawn, 1) << picture << " at " << x << "," << y;
    }
    // The frame all round the block.
    EXPECT_EQ(unframed_places(), 0);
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

TEST_F(CaptureTest, RisingPointsStandOutOnTheBoardAndTheBackground) {
    play_and_capture(1, "");
    // Points over a cell, over the frame and over the pale background.
    const int at[][2] = {{placeX(10), placeY(7)}, {placeX(7) - 10, placeY(8)}, {150, 400}};
    for (const auto& p : at)
        addLevelPoints(p[0], p[1], 65);
    for (int i = 0; i < 3; ++i)
        frame(false);
    const PixelBuffer shot = frame(true);
    ASSERT_TRUE(shot);
    savePixelBufferPng(shot, fromUtf8(std::string(FRIMBEL_CAPTURE_DIR) + "/game_points.png"), 6);
    // Around each number both its light face and its dark rim show.
    for (const auto& p : at) {
        int light = 0, dark = 0;
        for (int y = p[1] - 4; y < p[1] + 24; ++y)
            for (int x = p[0]; x < p[0] + 30; ++x) {
                const uint8_t* px = shot->pixels + y * shot->pitch + x * 4;
                const int sum = px[0] + px[1] + px[2];
                light += sum > 500 && px[0] > px[2] + 60; // gold face
                dark += sum < 150;
            }
        EXPECT_GT(light, 20) << p[0] << "," << p[1];
        EXPECT_GT(dark, 20) << p[0] << "," << p[1];
    }
}

// Boards that are not rectangles: protruding cells, single-step stairs (a
// diamond on level 10), notches and gaps; each is framed all round.
class ShapedBoardCapture : public CaptureTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShapedBoardCapture, FrameFollowsTheOutline) {
    const int level = GetParam();
    play_and_capture(level, "game_level" + std::to_string(level));
    EXPECT_GT(cells_used(), 0);
    EXPECT_EQ(unframed_places(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShapedBoardCapture, ::testing::Values(2, 6, 8, 10, 11));

// Every level of the data set: where the cells' shapes alone frame the whole
// outline, the frame picture is exactly the one made from the shapes, with
// no piece laid over their soft inner turns; where they leave sides or
// corners open, those get their pieces and the outline is framed all round.
TEST_F(CaptureTest, ExtraFramePiecesOnlyWhereTheShapesLeaveTheOutlineOpen) {
    std::vector<int> byShapes, withPieces;
    for (int level = 1; level <= 100; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        player().Level = level;
        Match3_LoadLevelFromDisk();
        ASSERT_GT(cells_used(), 0);
        predraw_level();
        const PixelBuffer shapes = frame_by_shapes();
        if (unframed_places(shapes, false) == 0) {
            byShapes.push_back(level);
            const PixelBuffer composed = lockImageFrame(imgLevel.data, 0);
            ASSERT_TRUE(composed);
            int differ = 0;
            for (int y = 0; y < 620; ++y)
                differ += !std::equal(composed->pixels + y * composed->pitch,
                                      composed->pixels + y * composed->pitch + 960 * 4,
                                      shapes->pixels + y * shapes->pitch);
            unlockImageFrame(imgLevel.data, 0);
            EXPECT_EQ(differ, 0) << "rows changed on a level the shapes frame all round";
        } else {
            withPieces.push_back(level);
            EXPECT_EQ(unframed_places(), 0);
        }
    }
    // The levels with protruding cells, stairs and notches need the pieces.
    for (int level : {2, 6, 8, 10, 11, 45})
        EXPECT_NE(std::find(withPieces.begin(), withPieces.end(), level), withPieces.end())
            << "level " << level;
    EXPECT_FALSE(byShapes.empty());
}

TEST_F(CaptureTest, StairFixtureIsFramedAllRound) {
    // Steps of one and of two cells up to the right, a lone cell sticking out
    // below and a notch one cell wide in the top edge.
    LevelGrid grid;
    grid.column(5, 9, 11).column(6, 8, 11).column(7, 7, 11).column(8, 5, 12).column(9, 5, 11);
    grid.column(10, 6, 11).column(11, 5, 11).column(12, 5, 9);
    std::filesystem::current_path(temp.native());
    write_level(5, grid);
    play_and_capture(5, "game_stairs");
    EXPECT_EQ(cells_used(), 3 + 4 + 5 + 8 + 7 + 6 + 7 + 5);
    EXPECT_EQ(unframed_places(), 0);
}

// A door stands on its cell as item1-18.png, over the board, until a hit
// opens it; from then on the bomb or joker it became is drawn in its place,
// and the door's vanishing shard shows the door's own picture.
TEST_F(CaptureTest, DoorIsDrawnUntilItIsHitThenWhatItBecame) {
    LevelGrid grid;
    for (int col = 8; col <= 12; ++col)
        grid.column(col, 6, 9);
    grid.set(9, 10, 6); // a door on the bottom row: it does not fall when opened
    std::filesystem::current_path(temp.native());
    write_level(5, grid);
    DrawList list;
    play_and_capture(5, "game_door", &list);
    const int x = placeX(10), y = placeY(9);
    const std::vector<int> at = items_at(x, y);
    ASSERT_EQ(at.size(), 1u);
    const int door = at[0];
    ASSERT_EQ(gItemA[door], kindDoor);
    const auto drawn_at = [&](const DrawList& l, const std::string& picture) {
        const std::vector<DrawCall> board = picturesNamed(l, "buffer");
        int n = 0;
        for (const DrawCall& d : picturesNamed(l, picture))
            n += !board.empty() && d.line > board[0].line && d.width() == 48 &&
                 std::abs(d.centreX() - static_cast<float>(x)) <= 1 &&
                 std::abs(d.centreY() - static_cast<float>(y)) <= 1;
        return n;
    };
    EXPECT_EQ(drawn_at(list, "item1-18.png"), 1);
    for (int i = 0; i < 10; ++i)
        frame(false);
    frame(false, &list);
    EXPECT_EQ(drawn_at(list, "item1-18.png"), 1) << "the door stays until it is hit";

    EXPECT_EQ(Match3_HitBlocker(door), 1);
    ASSERT_TRUE(gItemA[door] == kindBomb || gItemA[door] == kindJoker) << gItemA[door];
    const std::string became =
        "item1-" + std::to_string(item_image_for_current_level(gItemA[door])) + ".png";
    frame(false, &list);
    EXPECT_EQ(drawn_at(list, "item1-18.png"), 0) << "no door after the hit";
    EXPECT_EQ(drawn_at(list, became), 1) << became;
    // The door's shard: its own picture, drawn over the board at the door.
    bool shard = false;
    for (const DrawCall& d : picturesNamed(list, "item1-18.png"))
        shard |= d.covers(static_cast<float>(x), static_cast<float>(y));
    EXPECT_TRUE(shard) << "the opened door vanishes in its own picture";
    const PixelBuffer shot = frame(true);
    savePixelBufferPng(shot, fromUtf8(std::string(FRIMBEL_CAPTURE_DIR) + "/game_door_open.png"), 6);
}

} // namespace
