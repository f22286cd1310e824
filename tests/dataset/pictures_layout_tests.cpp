// Pictures whose pixels or sizes the game's layout and hit tests rely on.
#include "fonts_fmf.h"
#include "pictures_inventory.h"

#include "app/roadmap_coords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

constexpr int kSnowFade = 20; // how far the patches thin out toward their sides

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
            // A patch thins out over its last kSnowFade pixels toward its
            // picture's sides; a waypoint nearer a side (the first, on the
            // top row of the first patch) is covered that far in from it.
            x = std::clamp(x, kSnowFade, s.w - 1 - kSnowFade);
            y = std::clamp(y, kSnowFade, s.h - 1 - kSnowFade);
            EXPECT_GE(s.alphaAt(x, y), 128) << path << " level " << i + 1;
        }
    }
}

TEST(MapPictures, SnowPatchesHaveSoftEdgesAndNoStraightCut) {
    // Where a patch's snow reaches its picture's side it would end in a
    // straight line on the map: each patch thins out to nothing at its sides,
    // and its outline nowhere steps from clear to solid within a few pixels.
    constexpr int kSideAlpha = 4, kStep = 48;
    for (int week = 1; week <= 10; ++week) {
        char path[48];
        std::snprintf(path, sizeof path, "data/roadmap/snow/snow%02d.png", week);
        SCOPED_TRACE(path);
        Loaded s = load(path);
        ASSERT_TRUE(s.image);
        int side = 0, steep = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const int a = s.alphaAt(x, y);
                if (x == 0 || y == 0 || x == s.w - 1 || y == s.h - 1) side = std::max(side, a);
                if (x + 1 < s.w) steep += std::abs(a - s.alphaAt(x + 1, y)) > kStep;
                if (y + 1 < s.h) steep += std::abs(a - s.alphaAt(x, y + 1)) > kStep;
            }
        EXPECT_LE(side, kSideAlpha) << "the snow is cut at the picture's side";
        EXPECT_EQ(steep, 0) << "steps of more than " << kStep << " in alpha between neighbours";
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

// The rows, below a text's y, that the letters of a font cover: over A-Z and
// a-z, its face layer or every layer it draws (shadow, border and face).
struct Ink {
    int top = 1000, bottom = -1000;
};
Ink inkOf(const std::string& file, bool everyLayer = false) {
    const dataset::FmfFont& font =
        dataset::readFmfOnce(std::string(FRIMBEL_GAME_DIR) + "/data/fonts/" + file);
    Ink ink;
    for (int c = 0; c < 128; ++c) {
        if (!std::isalpha(c)) continue;
        const auto layers = font.glyphs.find(c);
        if (layers == font.glyphs.end()) continue;
        for (const auto& [tag, g] : layers->second) {
            if (!everyLayer && tag != "FACE") continue;
            ink.top = std::min(ink.top, g.offsetY);
            ink.bottom = std::max(ink.bottom, g.offsetY + g.drawHeight);
        }
    }
    return ink;
}

const uint8_t* pixelAt(const Loaded& p, int x, int y) {
    return p.pixels->pixels + y * p.pixels->pitch + x * 4;
}

TEST(ItemPictures, FrostedGemsShowThePlainGemsEmblem) {
    // Kinds 1, 2, 3 and 5 are drawn frosted on some levels (pictures 11, 12,
    // 13 and 15): the same gem with snow on its upper rim, the rest of it
    // (from row 17 down) as on the plain picture, so that no emblem reads as
    // a special gem on some levels only.
    for (int n : {11, 12, 13, 15}) {
        SCOPED_TRACE(n);
        Loaded frosted = load("data/match3/item1-" + std::to_string(n) + ".png"),
               plain = load("data/match3/item1-" + std::to_string(n - 10) + ".png");
        ASSERT_TRUE(frosted.image && plain.image);
        ASSERT_EQ(frosted.w, plain.w);
        ASSERT_EQ(frosted.h, plain.h);
        int differ = 0;
        for (int y = 17; y < plain.h; ++y)
            for (int x = 0; x < plain.w; ++x)
                for (int c = 0; c < 4; ++c)
                    differ +=
                        std::abs(int(pixelAt(frosted, x, y)[c]) - int(pixelAt(plain, x, y)[c])) > 3;
        EXPECT_EQ(differ, 0);
    }
}

struct FrameCase {
    const char* path;
    std::vector<int> titles; // each title's y below the picture's top
    int centreY;             // where the dialog with the first line draws the frame
    int firstLineY;          // that line's screen y
    const char* firstFont;
};

TEST(DialogPictures, RibbonsHoldEveryTitleAboveAClearFirstLine) {
    const FrameCase cases[] = {
        // draw_popup_frame puts titles 37 below the small frame's top; the exit
        // prompt 55; the in-game menu, its frame raised by 15, 70. The new-game
        // prompt's first line is the highest, at 289.
        {"data/UI/popupsmall.png", {37, 55, 70}, 384, 289, "qv_text.fmf"},
        // the medium frame's titles at 55, the level details' at 48 (frame
        // drawn at 391); the champions' headers at 193
        {"data/UI/popupmedium.png", {48, 55}, 384, 193, "qv_dialog.fmf"},
        // help pages: titles at 55, the bombs page's text at 170
        {"data/UI/popupbig.png", {55}, 384, 170, "qv_text.fmf"},
    };
    const Ink title = inkOf("qv_dialog.fmf");
    ASSERT_LT(title.top, title.bottom);
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.path);
        Loaded f = load(c.path);
        ASSERT_TRUE(f.image);
        const auto ribbon = [&](int y) {
            const uint8_t* p = pixelAt(f, f.w / 2, y);
            return p[3] == 255 && p[0] < 150 && p[2] > p[0] + 60;
        };
        for (int t : c.titles)
            for (int y = t + title.top; y < t + title.bottom; ++y)
                EXPECT_TRUE(ribbon(y)) << "title at " << t << ", row " << y;
        // The first line's letters stand on the plain panel, below the
        // ribbon and the ornament line under it.
        const Ink first = inkOf(c.firstFont);
        const int top = c.firstLineY - (c.centreY - f.h / 2);
        for (int y = top + first.top - 4; y < top + first.bottom; ++y) {
            const uint8_t* p = pixelAt(f, f.w / 2, y);
            EXPECT_GT(int(p[0]), 180) << "first line, row " << y;
        }
    }
}

TEST(DialogPictures, PlayerBarIsAsTallAsTheNameItMarksAndHidesNoOtherRow) {
    // The bar is centred at y + R - 11 for a row whose text stands at y, with
    // R = 0.8 x the text font's height; rows are R apart, the header (title
    // font) stands R + 8 above the first row. The bar lies behind its row's
    // name from the letters' tops to their baseline; where it reaches the
    // layers of the row above or of the header, drawn before it, it is too
    // translucent to hide them, and it stays off the letters of the row below.
    const int height =
        dataset::readFmfOnce(std::string(FRIMBEL_GAME_DIR) + "/data/fonts/qv_text.fmf").height();
    const int R = static_cast<int>(0.8 * height);
    const Ink face = inkOf("qv_text.fmf"), text = inkOf("qv_text.fmf", true),
              header = inkOf("qv_dialog.fmf", true);
    ASSERT_LE(text.top, face.top);
    ASSERT_GE(header.bottom, inkOf("qv_dialog.fmf").bottom);
    Loaded bar = load("data/UI/bar.png");
    ASSERT_TRUE(bar.image);
    constexpr int kHides = 204;     // 0.8 of full alpha: what hides a text under it
    int first = 1000, last = -1000; // rows of the band, relative to the row's y
    for (int y = 0; y < bar.h; ++y) {
        const int row = y - bar.h / 2 + R - 11;
        int most = 0;
        for (int x = 0; x < bar.w; ++x)
            most = std::max(most, bar.alphaAt(x, y));
        if (most >= 128) first = std::min(first, row), last = std::max(last, row);
        if (row < -R + text.bottom) {
            EXPECT_LT(most, kHides) << "over the row above, row " << row;
        }
        if (row < -R - 8 + header.bottom) {
            EXPECT_LT(most, kHides) << "over the header, row " << row;
        }
        if (row >= R + face.top) {
            EXPECT_EQ(most, 0) << "on the row below's letters, row " << row;
        }
    }
    EXPECT_LE(first, face.top) << "the name's tops stick out above the bar";
    EXPECT_GE(last, face.bottom - 4) << "and it reaches their baseline";
}

TEST(DialogPictures, ChampionsTableStartsUnderItsHeaders) {
    // headers in the title font at y 193; the table centred at (512, 392);
    // seven rows at 238 + 46 k in the text font; "ok" at y 586
    Loaded table = load("data/UI/scores.png"), ok = load("data/UI/buttonsmall.png");
    ASSERT_TRUE(table.image && ok.image);
    const Ink header = inkOf("qv_dialog.fmf"), text = inkOf("qv_text.fmf");
    EXPECT_GE(392 - table.h / 2, 193 + header.bottom);
    EXPECT_LE(238 + 46 * 6 + text.bottom, 392 + table.h / 2);
    EXPECT_LE(392 + table.h / 2, 586 - ok.h / 2);
}

TEST(HelpPictures, StonesPageShowsADoorBesideItsStone) {
    // helpstoneexpl.png lies over the stones page's second diagram (cells 48
    // apart, the middle one at the picture's centre); its bottom middle cell,
    // free in the diagram, shows the door: mostly the door picture's warm
    // wood, which neither the grey stone nor the snow has.
    Loaded help = load("data/UI/helpstoneexpl.png");
    ASSERT_TRUE(help.image);
    const auto wood = [](const uint8_t* p) { return p[0] > p[2] + 40 && p[1] > p[2]; };
    int solid = 0, warm = 0;
    for (int y = help.h / 2 + 24; y < help.h / 2 + 72 && y < help.h; ++y)
        for (int x = help.w / 2 - 24; x < help.w / 2 + 24; ++x)
            if (help.alphaAt(x, y) >= 128) {
                ++solid;
                warm += wood(pixelAt(help, x, y));
            }
    EXPECT_GE(solid, 48 * 48 / 2) << "the cell is mostly empty";
    EXPECT_GE(warm, solid / 4) << "no door's wood in the cell";
}

TEST(HelpPictures, HeadBarPieceFitsBetweenTheFirstPagesDiagrams) {
    // centred at x 512; the diagrams' panels (niner.png) are centred at x 257
    // and 767
    Loaded bar = load("data/ui/uitopfull.png"), niner = load("data/UI/niner.png");
    ASSERT_TRUE(bar.image && niner.image);
    EXPECT_GE(512 - bar.w / 2, 257 + niner.w / 2 + 8);
    EXPECT_LE(512 + bar.w / 2, 767 - niner.w / 2 - 8);
    // Only the goal panel, its outline just inside the piece's ends: no
    // part of the bar's band or the time's well there.
    for (int y = 12; y < 44; ++y)
        for (int x : {0, bar.w - 1})
            EXPECT_LT(bar.alphaAt(x, y), 128) << x << "," << y;
}

TEST(DialogPictures, ChampionsMedalsStandOutOnTheirRows) {
    // medals at the rank column (screen x 323) of rows 1-3, centred 16 below
    // each row's text at 238 + 46 k; the table is centred at y 392
    Loaded table = load("data/UI/scores.png");
    ASSERT_TRUE(table.image);
    const auto luma = [&](int x, int y) {
        const uint8_t* p = pixelAt(table, x, y);
        return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
    };
    const int top = 392 - table.h / 2, medalX = 323 - (512 - table.w / 2);
    for (int k = 0; k < 3; ++k) {
        const int y = 238 + 46 * k + 16 - top;
        // the row beside the medal, away from the rank column
        const double row = luma(medalX + 60, y);
        int standOut = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                standOut += std::abs(luma(medalX + dx, y + dy) - row) >= 45;
        EXPECT_GE(standOut, 120) << "rank " << k + 1;
    }
}

} // namespace
