// Pictures whose pixels or sizes the game's layout and hit tests rely on.
#include "pictures_inventory.h"

#include "app/roadmap_coords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using pictures::load;
using pictures::Loaded;

TEST(MapPictures, TheTrailRunsThroughEveryWaypoint) {
    // the trodden trail is warm beige; the snow around it is blue-white
    Loaded map = load("data/roadmap/roadmap.png");
    ASSERT_TRUE(map.image);
    for (int i = 0; i < 100; ++i) {
        const uint8_t* p = map.pixels->pixels + kRoadmapWaypoints[2 * i + 1] * map.pixels->pitch +
                           kRoadmapWaypoints[2 * i] * 4;
        EXPECT_GT(int(p[0]), int(p[2]) + 10) << "level " << i + 1 << " is off the trail";
    }
}

TEST(MapPictures, EachSnowPatchCoversItsWeek) {
    const int at[10][2] = {{24, 170},  {130, 310}, {270, 280}, {440, 350}, {440, 480},
                           {570, 460}, {660, 310}, {650, 110}, {410, 180}, {300, 50}};
    for (int week = 1; week <= 10; ++week) {
        char path[48];
        std::snprintf(path, sizeof path, "data/roadmap/snow/snow%02d.png", week);
        Loaded s = load(path);
        ASSERT_TRUE(s.image) << path;
        EXPECT_LE(at[week - 1][0] + s.w, 1024) << path;
        EXPECT_LE(at[week - 1][1] + s.h, 768) << path;
        for (int i = 0; i < 10; ++i) {
            int x = kRoadmapWaypoints[2 * ((week - 1) * 10 + i)] - at[week - 1][0];
            int y = kRoadmapWaypoints[2 * ((week - 1) * 10 + i) + 1] - at[week - 1][1];
            ASSERT_TRUE(x >= 0 && y >= 0 && x < s.w && y < s.h) << path << " level " << i + 1;
            EXPECT_GE(s.alphaAt(x, y), 128) << path << " level " << i + 1;
        }
    }
}

TEST(MapPictures, SignIsAsWideAsTheSmallFrameWhoseWidthCentresItsTexts) {
    Loaded sign = load("data/roadmap/sign.png"), frame = load("data/UI/popupsmall.png");
    ASSERT_TRUE(sign.image && frame.image);
    EXPECT_EQ(sign.w, frame.w);
}

TEST(MenuPictures, PointerTipIsAtTheTopLeftPixel) {
    Loaded c = load("data/UI/cursor.png");
    ASSERT_TRUE(c.image);
    EXPECT_GE(c.alphaAt(1, 1), 128);
    EXPECT_EQ(c.alphaAt(c.w - 1, 0), 0) << "the tip, not the whole top row, is at the hot spot";
}

TEST(MenuPictures, PlayerTableHoldsNineRowsAboveItsButtons) {
    Loaded table = load("data/UI/playermenu.png"), button = load("data/UI/buttonsmall.png");
    ASSERT_TRUE(table.image && button.image);
    const double row = 0.8 * 28; // rows are 0.8 x the text font's height (at most 28)
    EXPECT_GE(table.h, 20 + 10 * row);
    EXPECT_LE(364 + table.h / 2, 564 - button.h / 2);
}

TEST(GamePictures, BottomBarLeavesTheHoldersVisible) {
    Loaded bar = load("data/match3/m3uidown.png");
    ASSERT_TRUE(bar.image);
    int left = 512 - bar.w / 2, top = 726 - bar.h / 2, covered = 0;
    for (int holder : {268, 756})
        for (int sx = holder - 50; sx <= holder + 50; ++sx)
            for (int y = 0; y < bar.h; ++y) {
                int x = sx - left;
                if (x >= 0 && x < bar.w && top + y < 760) covered += bar.alphaAt(x, y) > 0;
            }
    EXPECT_EQ(covered, 0);
}

// Share of opaque pixels the two pictures have in common.
double overlap(const Loaded& a, const Loaded& b) {
    int both = 0, either = 0;
    for (int y = 0; y < a.h && y < b.h; ++y)
        for (int x = 0; x < a.w && x < b.w; ++x) {
            bool pa = a.alphaAt(x, y) >= 128, pb = b.alphaAt(x, y) >= 128;
            both += pa && pb;
            either += pa || pb;
        }
    return either ? double(both) / either : 1.0;
}

TEST(ItemPictures, FiveColoursDifferInShapeAndVariantsKeepTheirShape) {
    Loaded item[16];
    for (int n : {1, 2, 3, 4, 5, 11, 12, 13, 15}) {
        item[n] = load("data/match3/item1-" + std::to_string(n) + ".png");
        ASSERT_TRUE(item[n].image) << n;
    }
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b)
            EXPECT_LT(overlap(item[a], item[b]), 0.85) << "kinds " << a << " and " << b;
    for (int n : {11, 12, 13, 15})
        EXPECT_GT(overlap(item[n], item[n - 10]), 0.95) << "variant " << n;
}

} // namespace
