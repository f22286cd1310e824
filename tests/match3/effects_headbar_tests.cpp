// Points and floating numbers; switching the game type by wheel, keys and
// buttons; Escape and the menu button opening the in-game menu.
#include "app/ui_pictures.h"
#include "platform/input.h"
#include "platform/render2d.h"
#include "tests/match3/effects_fixture.h"

#include <array>
#include <utility>

namespace {

// Tick 200 puts the level past the 150 the buttons need. Buttons 5 to 7 and the menu hover get
// solid pictures, so the drawing paths have something to draw.
class HeadbarTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        gLevelTick = 200;
        gUiLayer = 1;
        gFadeState = 1;
        for (int b = 5; b <= 7; ++b)
            solid_picture(gImgButton[b], 100, 60);
        solid_picture(gImgM3MenuHover, 40, 30);
    }
    void TearDown() override {
        for (int b = 5; b <= 7; ++b)
            gImgButton[b] = TBild();
        gImgM3MenuHover = TBild();
        EffectsFixture::TearDown();
    }
    // A key press and release fed through input_feed, picked up by the next game_gametype_buttons
    // call.
    static void press_key(int vk) {
        input_feed::key(vk, true, false);
        input_feed::key(vk, false, false);
    }
    // A pending selection (5, 6) shows whether a type change drops it.
    static void pending_swap() {
        gSwapFirst = 5;
        gSwapSecond = 6;
    }
};

// The total clamps at 0 (100 - 600 gives 0), yet the floating number shows the requested -600. A
// number appears only for x of 0 or more: 0 shows, -1 and -2 don't.
TEST_F(HeadbarTest, PointsAddUpNeverBelowZeroAndShowWhenXIsSet) {
    struct Case {
        int start, x, y, points, total;
        const char16_t* shown; // nullptr: no floating number
    };
    const Case cases[] = {
        {0, -1, 0, 500, 500, nullptr},
        {10, 100, 200, 45, 55, u"45"},
        {100, 0, 50, -600, 0, u"-600"},
        {100, -2, 50, -30, 70, nullptr},
    };
    for (const Case& c : cases) {
        floattexts_clear();
        player().LevelPoints = c.start;
        addLevelPoints(c.x, c.y, c.points);
        EXPECT_EQ(player().LevelPoints, c.total) << c.points;
        if (c.shown) {
            EXPECT_EQ(gFloatAge[1], 1);
            EXPECT_EQ(gFloatText[1], c.shown);
            EXPECT_EQ(gFloatX[1], c.x);
            EXPECT_EQ(gFloatY[1], c.y);
        } else {
            EXPECT_EQ(gFloatAge[1], 0) << c.points;
        }
    }
}

// Each drawing ages a number by 1 and lifts it 1 pixel. Added at y 300 with age 1, after 43
// drawings it is at age 44 and y 257, and the 44th drawing frees the slot.
TEST_F(HeadbarTest, FloatingNumbersRiseFor44DrawingsAndShareTwentySlots) {
    floattexts_add(10, 300, u"5");
    for (int n = 0; n < 43; ++n)
        floattexts_draw();
    EXPECT_EQ(gFloatAge[1], 44);
    EXPECT_EQ(gFloatY[1], 257);
    floattexts_draw();
    EXPECT_EQ(gFloatAge[1], 0);
    EXPECT_EQ(gFloatY[1], 256);

    for (int n = 1; n <= 20; ++n)
        floattexts_add(n, 100, intToText(n));
    floattexts_draw();
    // With all 20 slots in use, the new text takes slot 20 and leaves slot 19 as it was.
    floattexts_add(99, 400, u"new");
    EXPECT_EQ(gFloatText[20], u"new");
    EXPECT_EQ(gFloatAge[20], 1);
    EXPECT_EQ(gFloatY[20], 400);
    EXPECT_EQ(gFloatText[19], u"19");
    setDrawAlpha(0.8f);
    floattexts_draw();
    EXPECT_FLOAT_EQ(getDrawAlpha(), 0.8f);
    floattexts_clear();
    for (int s = 1; s <= 20; ++s)
        EXPECT_EQ(gFloatAge[s], 0);
}

// Forward steps go 1, 2, 3, 1 and back steps go the other way. Four wheel clicks still move only
// one type, and any turn drops the swap selection, while 0 leaves both alone.
TEST_F(HeadbarTest, WheelStepsThroughTheTypesAndDropsASwapSelection) {
    struct Case {
        int from, wheel, to;
    };
    for (const Case c : {Case{1, 1, 2}, Case{2, 1, 3}, Case{3, 1, 1}, Case{1, -1, 3},
                         Case{3, -1, 2}, Case{2, -1, 1}, Case{2, 4, 3}, Case{2, 0, 2}}) {
        player().gtGameType = c.from;
        pending_swap();
        gMouseZ = c.wheel;
        game_gametype_buttons();
        EXPECT_EQ(player().gtGameType, c.to) << c.from << " " << c.wheel;
        EXPECT_EQ(gSwapFirst, c.wheel ? 0 : 5);
        EXPECT_EQ(gSwapSecond, c.wheel ? 0 : 6);
    }
    gMouseZ = 0;
}

// Keys 49, 50 and 51 give types 3, 1 and 2 and drop the selection even at tick 20, with dialog 16
// open or with the level done.
TEST_F(HeadbarTest, KeysChooseTheTypeAlsoWhileTheBoardWaits) {
    struct Case {
        int vk, type;
    };
    const Case keys[] = {{49, 3}, {50, 1}, {51, 2}};
    for (int waiting = 0; waiting < 4; ++waiting) {
        gLevelTick = waiting == 1 ? 20 : 200;
        gRunPopup = waiting == 2 ? 16 : 0;
        gLevelDone = waiting == 3 ? 5 : 0;
        for (const Case& k : keys) {
            player().gtGameType = 3;
            pending_swap();
            press_key(k.vk);
            game_gametype_buttons();
            EXPECT_EQ(player().gtGameType, k.type) << k.vk << " case " << waiting;
            EXPECT_EQ(gSwapFirst, 0);
            EXPECT_EQ(gSwapSecond, 0);
        }
    }
}

// At y 726 the buttons at x 402, 514 and 626 give types 3, 1 and 2. At tick 149, or with the level
// done, a click changes nothing and keeps the selection.
TEST_F(HeadbarTest, ButtonsSwitchOnlyWhileTheLevelRuns) {
    struct Case {
        int tick, done, x, type;
    };
    const Case cases[] = {
        {200, 0, 402, 3}, {200, 0, 514, 1}, {200, 0, 626, 2}, {149, 0, 626, 1}, {200, 1, 626, 1},
    };
    for (const Case& c : cases) {
        player().gtGameType = 1;
        gLevelTick = c.tick;
        gLevelDone = c.done;
        pending_swap();
        gMouseX = c.x;
        gMouseY = 726;
        gMouseHit1 = 1;
        game_gametype_buttons();
        EXPECT_EQ(player().gtGameType, c.type) << c.x << " tick " << c.tick;
        const bool clicked = c.tick >= 150 && c.done == 0;
        EXPECT_EQ(gSwapFirst, clicked ? 0 : 5);
    }
}

// At tick 140 Escape is ignored and stays set; at 141 it opens the menu and is cleared.
TEST_F(HeadbarTest, EscapeAndTheMenuButtonOpenTheInGameMenuAfterTick140) {
    gKeyEsc = 1;
    gLevelTick = 140;
    game_gametype_buttons();
    EXPECT_EQ(gStatePopup, 0);
    EXPECT_EQ(gKeyEsc, 1);
    gLevelTick = 141;
    game_gametype_buttons();
    EXPECT_EQ(gStatePopup, popupIngameMenu);
    EXPECT_EQ(gKeyEsc, 0);

    struct Case {
        int mx, my, pause;
        bool opens;
    };
    // The menu button answers at (967, 29) and (986, 29) but not at x 987 or y 44, and not while
    // paused.
    const Case clicks[] = {
        {967, 29, -1, true},  {986, 29, -1, true}, {987, 29, -1, false},
        {967, 44, -1, false}, {967, 29, 1, false},
    };
    for (const Case& c : clicks) {
        gStatePopup = gRunPopup = 0;
        gPauseState = c.pause;
        gMouseX = c.mx;
        gMouseY = c.my;
        gMouseHit1 = 1;
        game_gametype_buttons();
        EXPECT_EQ(gStatePopup == popupIngameMenu, c.opens) << c.mx << "," << c.my;
    }
    gPauseState = -1;
}

// A stand-in digit strip of 11 cells, 16 x 40 each (taller than the cells it
// is shown in), every cell in a colour of its own; the row shows the player's
// play time, cell by cell, and nothing of the strip beyond its windows.
TEST_F(HeadbarTest, PlaytimeDigitsShowTheirCellsOfTheStrip) {
    auto cell_colour = [](int cell) { return std::array<int, 3>{cell * 20, 250 - cell * 20, 90}; };
    // Cell k of the strip covers x from 16(k - 1) to 16k - 1 over all 40 rows, in that cell's
    // colour.
    TBild& strip = gImgDigitStrip[2];
    strip = TBild();
    strip.data = createBlankImage(11 * 16, 40, 0);
    PixelBuffer px = lockImageFrame(strip.data, 0);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 11 * 16; ++x) {
            uint8_t* p = px->pixels + y * px->pitch + x * 4;
            const auto c = cell_colour(x / 16 + 1);
            p[0] = static_cast<uint8_t>(c[0]);
            p[1] = static_cast<uint8_t>(c[1]);
            p[2] = static_cast<uint8_t>(c[2]);
            p[3] = 255;
        }
    }
    unlockImageFrame(strip.data, 0);
    strip.isLoaded = 1;

    auto rgb = [](int x, int y) {
        PixelBuffer b = grabBackBuffer(x, y, 1, 1);
        return std::array<int, 3>{b->pixels[0], b->pixels[1], b->pixels[2]};
    };
    const std::array<int, 3> black = {0, 0, 0};
    setDrawColor(255, 255, 255);
    setDrawAlpha(1);
    setBlendMode(kBlendAlpha);
    const struct {
        int seconds;
        const char* shown;
    } cases[] = {{0, "00:00:00"}, {5025, "01:23:45"}, {360000 + 45296, "12:34:56"}};
    for (const auto& c : cases) {
        player().time = c.seconds;
        clearBackBuffer();
        // A full-screen clip, so the check below can see that drawing puts it back.
        setClipRect(0, 0, 1024, 768);
        draw_playtime_digits(300, 200, 2);
        for (int i = 0; i < 8; ++i) {
            const char ch = c.shown[i];
            // Digit d is cell d + 1 of the strip, and ':' is cell 11.
            const int cell = ch == ':' ? 11 : ch - '0' + 1;
            // The sample points are the corners and the middle of a 16 x 30 window per character,
            // so row 29 still shows the strip's cell.
            for (const auto& [dx, dy] : {std::pair{0, 0}, {15, 29}, {8, 15}})
                EXPECT_EQ(rgb(300 + 16 * i + dx, 200 + dy), cell_colour(cell))
                    << c.shown << ", cell " << i;
        }
        // The points lie just left of the row, at its end (300 + 8 x 16 = 428), one row above it
        // and at row 30. This shows that the strip's lower 10 rows and anything past the eight
        // windows stay black.
        for (const auto& [x, y] : {std::pair{299, 210}, {428, 210}, {310, 199}, {310, 230}})
            EXPECT_EQ(rgb(x, y), black) << c.shown << " at " << x << "," << y;
        int cx, cy, cw, ch;
        getClipRect(cx, cy, cw, ch);
        const std::array<int, 4> clip = {cx, cy, cw, ch}, screen = {0, 0, 1024, 768};
        EXPECT_EQ(clip, screen) << "the clip rectangle is put back";
    }
    clearBackBuffer();
    for (int other : {0, 1, 10})
        draw_playtime_digits(300, 200, other);
    EXPECT_EQ(rgb(308, 215), black) << "strips without a picture draw nothing";
    // The picture is emptied so it doesn't reach other tests.
    strip = TBild();
}

TEST_F(HeadbarTest, GlowAndHeadBarPutTheDrawingStateBack) {
    // The buttons restore the caller's 0.7 alpha and alpha blending, while the head bar ends at
    // alpha 1 whatever it started with.
    setDrawAlpha(0.7f);
    game_gametype_buttons();
    EXPECT_FLOAT_EQ(getDrawAlpha(), 0.7f);
    EXPECT_EQ(getBlendMode(), kBlendAlpha);
    game_draw_headbar(0);
    EXPECT_FLOAT_EQ(getDrawAlpha(), 1.0f);
}

} // namespace
