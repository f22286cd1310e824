// The level-select map: its waypoint table, entering it, the waypoints shown
// by progress, the sign under the mouse, a click starting or resuming a
// level, the two buttons, what blocks the waypoints, the help dialog, and a
// capture of the whole map.
#include "tests/app/map_fixture.h"

#include "app/display_setup.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/widgets.h"
#include "match3/effect_pictures.h"
#include "platform/core/gfx/draw_log.h"
#include "tests/support/draw_list.h"

#include <algorithm>
#include <cmath>

namespace {

// Map tests with the menu's pictures, plus helpers that click by setting the mouse state the next
// frame reads.
class Map : public MapFixture {
  protected:
    // The mouse's hit picture and the small button, as the menu loads them.
    static void load_ui() {
        gImgColl3.LoadFromDisk(u"data/UI/coll3.png", kImageDefault);
        gImgColl3.Center();
        gImgButton[3].LoadFromDisk(u"data/UI/buttonsmall.png", 0);
        gImgButton[3].Center();
        // The small popup's width sets the centre the sign test uses for its text.
        gImgPopupSmall.LoadFromDisk(u"data/UI/popupsmall.png", 0);
        gImgPopupSmall.Center();
    }
    // A left click at (x, y) seen by the next frame.
    static void click(int x, int y) {
        gMouseX = x;
        gMouseY = y;
        // The flag stays set until a frame takes the click;
        // ClickOnAWaypointStartsOrResumesItsLevel expects it back at 0 afterwards.
        gMouseHit1 = 1;
    }
    static void click_waypoint(int level) { click(gRoadmapX[level], gRoadmapY[level]); }
    // Compares whole trace lines, after traces() has cut off everything up to the first ": ".
    bool traced(const std::string& text) {
        const auto lines = traces();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

// The table is filled by setRoadmapCoords in the fixture's SetUp; seven levels are sampled across
// the weeks.
TEST_F(Map, WaypointTableHoldsTheTenWeeks) {
    const struct {
        int level, x, y;
    } cases[] = {{1, 45, 170},   {10, 231, 355}, {11, 287, 345}, {37, 640, 393},
                 {50, 633, 519}, {81, 726, 369}, {100, 529, 114}};
    for (const auto& c : cases) {
        EXPECT_EQ(gRoadmapX[c.level], c.x) << c.level;
        EXPECT_EQ(gRoadmapY[c.level], c.y) << c.level;
    }
    // Slot 0 is no waypoint and stays at (0, 0).
    EXPECT_EQ(gRoadmapX[0], 0);
    EXPECT_EQ(gRoadmapY[0], 0);
    // Both the entry and the exit line of the set-up must appear in the trace, spelled exactly as
    // listed.
    const auto lines = traces();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "-> setRoadmapCoords()"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<- setRoadmmapCoords()"), lines.end());
}

TEST_F(Map, EnteringLoadsTheMapAndStartsItsMusic) {
    // Each of these values is set to something prepare must undo, so each check below proves a
    // reset.
    player().itemsToDestroyData[3][2] = -77;
    gMouseEnabled = 0;
    gRunPopup = 9;
    gPauseState = 1;
    gScreen = kScreenMainmenu;
    screenRoadmapPrepare();
    EXPECT_EQ(gScreen, kScreenRoadmap);
    EXPECT_EQ(gPrevScreen, kScreenMainmenu);
    EXPECT_EQ(gMapTick, 0);
    EXPECT_EQ(gFadeState, 1);
    EXPECT_EQ(gMouseEnabled, 1);
    EXPECT_EQ(gRunPopup, 0);
    // Entering sets the pause state to -1, not 0.
    EXPECT_EQ(gPauseState, -1);
    EXPECT_EQ(toUtf8(gMusicFile), "roadmap.ogg");
    // -77 does not survive, so prepare reloaded the player's goal table.
    EXPECT_NE(player().itemsToDestroyData[3][2], -77) << "goal table reloaded";
    EXPECT_FLOAT_EQ(gImgCompass.X, 140);
    EXPECT_FLOAT_EQ(gImgCompass.Y, 60);
    EXPECT_EQ(gImgCompass.isCentered, 1);
    for (TBild* b : {&gImgRoadmap, &gImgStageWpActive, &gImgStageWpInactive, &gImgWpActive,
                     &gImgWpInactive, &gImgSign})
        EXPECT_EQ(b->isLoaded, 1) << toUtf8(b->url);
    // Waypoints are anchored at their centre, while the landscape is anchored at its corner.
    EXPECT_FLOAT_EQ(imageAnchorX(gImgWpActive.data), gImgWpActive.W / 2);
    EXPECT_FLOAT_EQ(imageAnchorX(gImgRoadmap.data), 0);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(gImgSnow[i].isLoaded, 1) << i;
        // Snow pictures load uncentred.
        EXPECT_EQ(gImgSnow[i].isCentered, 0) << i;
    }
    EXPECT_EQ(toUtf8(gImgSnow[7].url), "data/roadmap/snow/snow07.png");

    // Unloads the map's own pictures but keeps the sign.
    mapstuff_delete_dynamic();
    // The four flags must add up to 0, so none of them stays loaded.
    EXPECT_EQ(gImgRoadmap.isLoaded + gImgWpActive.isLoaded + gImgCompass.isLoaded +
                  gImgSnow[10].isLoaded,
              0);
    EXPECT_EQ(gImgSign.isLoaded, 1) << "the sign stays";
}

// In each case the story level and the finished flag decide which waypoints show; black means
// nothing was drawn there, as plain_map removes the landscape and the snow.
TEST_F(Map, ShowsTheWaypointsOfEveryOpenLevel) {
    const struct {
        int storyLevel, finished;
        std::vector<std::pair<int, Rgb>> waypoints;
    } cases[] = {
        {1, 0, {{1, kWpActive}, {2, kBlack}, {100, kBlack}}},
        {11,
         0,
         {{1, kWpInactive}, {9, kWpInactive}, {10, kStageInactive}, {11, kWpActive}, {12, kBlack}}},
        {20, 0, {{19, kWpInactive}, {20, kStageActive}, {21, kBlack}}},
        {57, 0, {{30, kStageInactive}, {56, kWpInactive}, {57, kWpActive}, {58, kBlack}}},
        {100, 1, {{1, kWpInactive}, {99, kWpInactive}, {100, kStageActive}}},
    };
    // Every tenth level is a stage waypoint: at story level 11, level 10 shows as a stage and 12
    // is not drawn yet; with the story finished, level 100 stays the active stage.
    for (const auto& c : cases) {
        player().StoryLevel = c.storyLevel;
        player().isStoryFinished = c.finished;
        enter_map(kScreenMainmenu);
        plain_map();
        frame();
        for (const auto& [level, colour] : c.waypoints)
            EXPECT_EQ(waypoint_colour(level), colour)
                << "story level " << c.storyLevel << ", waypoint " << level;
    }
}

// Two best times: 65 seconds show as 00:01:05, and 3725 as 01:02:05, one hour, two minutes and
// five seconds.
TEST_F(Map, SignNamesTheLevelAndItsBestTimeBesideTheMouse) {
    load_fonts();
    load_ui();
    gBestTime[13] = 65;
    gBestName[13] = u"Anna";
    gBestTime[46] = 3725;
    gBestName[46] = u"Bo";
    const struct {
        int level;
        float px, py;
        const char* title;
        const char* best;
    } cases[] = {
        {3, 74, 242, "Week 1 - Game 3", "No best time yet"},
        {13, 258, 409, "Week 2 - Game 3", "Best time 00:01:05 by Anna"},
        // Near the right edge the sign flips to the left of the mouse...
        {37, 640 - 440, 393, "Week 4 - Game 7", "No best time yet"},
        // ...and near the bottom above it.
        {46, 565, 661 - 130, "Week 5 - Game 6", "Best time 01:02:05 by Bo"},
    };
    // Story level 50 opens every waypoint used below.
    player().StoryLevel = 50;
    enter_map(kScreenMainmenu);
    // The expected sign corners assume a 440 by 130 sign.
    ASSERT_FLOAT_EQ(gImgSign.W, 440);
    ASSERT_FLOAT_EQ(gImgSign.H, 130);
    const int w = 440, h = 130;
    // Level 37's waypoint is at x = 640, so the sign flipped to the left starts at 640 - 440 =
    // 200.
    for (const auto& c : cases) {
        gMouseX = gRoadmapX[c.level];
        gMouseY = gRoadmapY[c.level];
        frame();
        const PixelBuffer shown =
            grabBackBuffer(static_cast<int>(c.px), static_cast<int>(c.py), w, h);

        // The same frame without the sign, then the sign drawn as expected.
        gMouseX = 1000;
        gMouseY = 10;
        frame();
        // The effect pool ends the frame at the board's alpha; the sign is
        // drawn at full alpha.
        setDrawAlpha(1.0f);
        setBlendMode(kBlendAlpha);
        gImgSign.PaintXY(c.px, c.py);
        const float cx = c.px + gImgPopupSmall.W / 2;
        const Text title = fromUtf8(c.title), best = fromUtf8(c.best);
        gFontDialog.DrawText(title, cx - static_cast<float>(gFontText.GetTxtWidth(title) / 2),
                             c.py + 37, 1, 0);
        gFontText24.DrawText(best, cx - static_cast<float>(gFontText24.GetTxtWidth(best) / 2),
                             c.py + 79, 1, 0);
        const PixelBuffer expected =
            grabBackBuffer(static_cast<int>(c.px), static_cast<int>(c.py), w, h);
        // Counts differing bytes over w * 4 bytes a row, following each buffer's pitch; any
        // difference means the sign or its text was drawn elsewhere.
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * 4; ++x)
                differing += shown->pixels[y * shown->pitch + x] !=
                             expected->pixels[y * expected->pitch + x];
        EXPECT_EQ(differing, 0) << "waypoint " << c.level;
    }
}

// The resume state decides what a click does: with resume off the clicked level starts; with
// resume on and the same level isResume stays 1; with another level it is cleared. Each case
// starts the clicked level.
TEST_F(Map, ClickOnAWaypointStartsOrResumesItsLevel) {
    const struct {
        int isResume, resumeLevel, clicked;
        int level, isResumeAfter;
        const char* trace;
    } cases[] = {
        {0, -1, 5, 5, 0, "resume ausgeschaltet"},
        {1, 5, 5, 5, 1, "resumelevel und selectedLevel identisch"},
        {1, 7, 5, 5, 0, "resumelevel und selectedLevel unterschiedlich"},
        {1, 7, 10, 10, 0, "resumelevel und selectedLevel unterschiedlich"},
    };
    load_ui();
    for (const auto& c : cases) {
        // Level 3 differs from every clicked level, so Level shows that the click set it.
        player().StoryLevel = 10;
        player().Level = 3;
        player().isResume = c.isResume;
        player().resumeLevel = c.resumeLevel;
        enter_map(kScreenMainmenu);
        plain_map();
        click_waypoint(c.clicked);
        frame();
        EXPECT_EQ(player().levelSelected, c.clicked);
        EXPECT_EQ(player().Level, c.level);
        EXPECT_EQ(player().isResume, c.isResumeAfter);
        // Fade state 2 is the fade-out toward gFadeTarget.
        EXPECT_EQ(gFadeState, 2);
        EXPECT_EQ(gFadeTarget, kScreenGame);
        // The click is used up within the frame.
        EXPECT_EQ(gMouseHit1, 0);
    }
    // Each case's trace line is searched for once all cases have run, as the log gathers all of
    // them.
    const auto lines = traces();
    for (const auto& c : cases)
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.trace), lines.end()) << c.trace;
}

// Each case blocks the click in one way; a blocked click leaves levelSelected at 0 and gFadeTarget
// at the -5 sentinel.
TEST_F(Map, WaypointsDoNotReactWhileBlockedOrNotYetOpen) {
    const struct {
        const char* why;
        int fadeState, runPopup, pauseState, uiLayer, clicked;
    } cases[] = {
        {"fading out", 2, 0, -1, 1, 5},   {"dialog opening", 1, 5, -1, 1, 5},
        {"dialog open", 1, 16, -1, 1, 5}, {"paused", 1, 0, 1, 1, 5},
        {"dialog layer", 1, 0, -1, 2, 5}, {"beyond StoryLevel", 1, 0, -1, 1, 11},
    };
    load_ui();
    player().StoryLevel = 10;
    for (const auto& c : cases) {
        // The blocking state is set after enter_map, as prepare resets the fade, popup and pause
        // state.
        enter_map(kScreenMainmenu);
        plain_map();
        player().levelSelected = 0;
        gFadeTarget = -5;
        gFadeState = c.fadeState;
        gRunPopup = c.runPopup;
        gPauseState = c.pauseState;
        gUiLayer = c.uiLayer;
        // Level 11 is past story level 10, so its waypoint is not open; every other case clicks
        // the open level 5.
        click_waypoint(c.clicked);
        frame();
        EXPECT_EQ(player().levelSelected, 0) << c.why;
        EXPECT_EQ(gFadeTarget, -5) << c.why;
        // Cleared so the popup number set for this case does not block the next one.
        gRunPopup = 0;
    }
}

// Buttons at x = 120: y = 660 goes back to the menu, and y = 720 starts a level.
TEST_F(Map, ButtonsLeadToTheMenuOrTheCurrentLevel) {
    const struct {
        const char* what;
        int y, isResume, resumeLevel;
        int target, level;
    } cases[] = {
        {"menu", 660, 1, 9, kScreenMainmenu, 3},
        {"start", 720, 0, -1, kScreenGame, 14},
        {"start resumes", 720, 1, 9, kScreenGame, 9},
        {"start with a damaged snapshot level", 720, 1, 0, kScreenGame, 14},
    };
    load_ui();
    for (const auto& c : cases) {
        // Story level 14 and Level 3 show which level start picks: the story level, or the resume
        // level 9 when resume is on; a resume level of 0 falls back to 14, and the menu button
        // leaves Level at 3.
        player().StoryLevel = 14;
        player().Level = 3;
        player().isResume = c.isResume;
        player().resumeLevel = c.resumeLevel;
        enter_map(kScreenMainmenu);
        // -5 shows whether the frame set a target at all.
        gFadeTarget = -5;
        click(120, c.y);
        frame();
        EXPECT_EQ(gFadeTarget, c.target) << c.what;
        EXPECT_EQ(gFadeState, 2) << c.what;
        EXPECT_EQ(player().Level, c.level) << c.what;
    }
}

// The help opens only at story level 1, and only on the twentieth frame after entering.
TEST_F(Map, HelpDialogOpensOnFrameTwentyUntilTheFirstLevelIsWon) {
    for (const int storyLevel : {1, 2}) {
        player().StoryLevel = storyLevel;
        // Reset before each pass, as the first pass leaves the help dialog open.
        gStatePopup = gRunPopup = 0;
        enter_map(kScreenMainmenu);
        frames(19);
        EXPECT_EQ(gRunPopup, 0) << storyLevel;
        frame();
        if (storyLevel == 1) {
            EXPECT_EQ(gStatePopup, popupHelpRoadmap);
            EXPECT_GT(gRunPopup, 0);
            // The open dialog moves the UI to layer 2, the layer that blocks the waypoints.
            EXPECT_EQ(gUiLayer, 2);
        } else {
            // Thirty more frames, 50 in all, still without the dialog.
            frames(30);
            EXPECT_EQ(gRunPopup, 0) << storyLevel;
        }
    }
}

// Pixels of the map around the current waypoint, captured once with the data
// set's glow 5 and once with a transparent glow in its place: the glow turns
// behind the waypoint, scaled to 0.8 (0.5 at a stage waypoint), and nowhere
// else. Levels 1 and 57 are plain waypoints of weeks 1 and 6, 30 a stage one.
TEST_F(Map, TheCurrentWaypointGlowsBehindItsPicture) {
    load_ui();
    // A 64-pixel picture with alpha 0 stands in for the glow and draws nothing.
    write_png("clear.png", 64, 64, 0, 0, 0, 0);
    const struct {
        int storyLevel;
        float scale;
    } cases[] = {{1, 0.8f}, {57, 0.8f}, {30, 0.5f}};
    for (const auto& c : cases) {
        player().StoryLevel = c.storyLevel;
        const int wx = gRoadmapX[c.storyLevel], wy = gRoadmapY[c.storyLevel];
        PixelBuffer shots[2];
        float glowW = 0, glowH = 0;
        // Index 1 holds the shot with the glow, index 0 the shot without.
        for (int withGlow : {1, 0}) {
            // Replaced with a fresh TBild before each load, so nothing of the previous glow
            // remains.
            gImgGlo[5] = TBild();
            gImgGlo[5].LoadFromDisk(
                withGlow ? Text(u"data/effects/glo5.png") : temp.text("clear.png"), -1);
            gImgGlo[5].Center();
            ASSERT_EQ(gImgGlo[5].isLoaded, 1);
            // Only the real glow's size is kept, for the reach below.
            if (withGlow) glowW = gImgGlo[5].W, glowH = gImgGlo[5].H;
            enter_map(kScreenMainmenu);
            // The data set's stage waypoint covers the whole glow at half
            // size; a smaller stand-in shows it.
            if (c.storyLevel % 10 == 0) plain_picture(gImgStageWpActive, 10, kStageActive);
            // The frame call raises the count to 100 in both shots, so anything drawn by frame
            // number matches and only the glow differs.
            gFrameCount = 99;
            frame();
            shots[withGlow] = grabBackBuffer(0, 0, 1024, 768);
        }
        gImgGlo[5] = TBild();
        // Only the first case is saved as a picture.
        if (c.storyLevel == 1) {
            std::filesystem::create_directories(FRIMBEL_CAPTURE_DIR);
            EXPECT_TRUE(
                savePixelBufferPng(shots[1], fromUtf8(FRIMBEL_CAPTURE_DIR "/map_glow.png"), 6));
        }
        // The glow reaches at most half its diagonal, scaled, from the waypoint.
        const float reach = c.scale * std::sqrt(glowW * glowW + glowH * glowH) / 2 + 2;
        int near = 0, far = 0;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                const uint8_t* a = shots[0]->pixels + y * shots[0]->pitch + x * 4;
                const uint8_t* b = shots[1]->pixels + y * shots[1]->pitch + x * 4;
                // Only the three colour bytes of each four-byte pixel are compared.
                if (std::equal(a, a + 3, b)) continue;
                if (std::hypot(static_cast<float>(x - wx), static_cast<float>(y - wy)) <= reach)
                    ++near;
                else
                    ++far;
            }
        }
        // More than 200 changed pixels near the waypoint shows the glow was drawn at all.
        EXPECT_GT(near, 200) << "story level " << c.storyLevel;
        EXPECT_EQ(far, 0) << "story level " << c.storyLevel;
        // The waypoint itself lies over the glow.
        const uint8_t* centre0 = shots[0]->pixels + wy * shots[0]->pitch + wx * 4;
        const uint8_t* centre1 = shots[1]->pixels + wy * shots[1]->pitch + wx * 4;
        EXPECT_TRUE(std::equal(centre0, centre0 + 3, centre1)) << "story level " << c.storyLevel;
    }
}

// The glow turns half a degree a frame: two frames apart it is drawn at
// another rotation, and each time the area it covers is that of the glow
// scaled to 0.8 and turned by that frame's angle.
TEST_F(Map, TheGlowTurnsFromFrameToFrame) {
    load_ui();
    gImgGlo[5] = TBild();
    gImgGlo[5].LoadFromDisk(u"data/effects/glo5.png", -1);
    gImgGlo[5].Center();
    ASSERT_EQ(gImgGlo[5].isLoaded, 1);
    const float w = static_cast<float>(gImgGlo[5].W), h = static_cast<float>(gImgGlo[5].H);
    player().StoryLevel = 1;
    enter_map(kScreenMainmenu);
    float widths[2] = {};
    for (int i = 0; i < 2; ++i) {
        gFrameCount = 19 + 2 * i; // drawn at frame 20 + 2i: 10 and 11 degrees
        draw_log_keep(true);
        frame();
        const std::vector<DrawCall> glow =
            picturesNamed(parseDrawList(draw_log_text()), "glo5.png");
        draw_log_keep(false);
        ASSERT_EQ(glow.size(), 1u);
        // Half a degree a frame: frame 20 gives 10 degrees and frame 22 gives 11.
        const double turn = (10.0 + i) * 3.14159265358979 / 180;
        // The draw log gives the box around the turned picture, w cos a + h sin a wide and w sin a
        // + h cos a high; for a 100 by 100 glow at 10 degrees that is 0.8 x (98.5 + 17.4), about
        // 92.7.
        const double expectedW = 0.8 * (w * std::cos(turn) + h * std::sin(turn));
        const double expectedH = 0.8 * (w * std::sin(turn) + h * std::cos(turn));
        EXPECT_NEAR(glow[0].width(), expectedW, 0.3) << "frame " << gFrameCount;
        EXPECT_NEAR(glow[0].height(), expectedH, 0.3) << "frame " << gFrameCount;
        EXPECT_NEAR(glow[0].centreX(), gRoadmapX[1], 1);
        EXPECT_NEAR(glow[0].centreY(), gRoadmapY[1], 1);
        widths[i] = glow[0].width();
    }
    // A width change of more than half a pixel shows the angle moved between the two frames.
    EXPECT_GT(std::abs(widths[1] - widths[0]), 0.5f) << "the glow did not turn";
    // Reset so later tests do not draw with the data set's glow.
    gImgGlo[5] = TBild();
}

// Entered from a game with a level won and story level 31; 60 frames run before the mouse rests on
// waypoint 22, whose sign shows 95 seconds as 00:01:35.
TEST_F(Map, CaptureOfTheMap) {
    load_fonts();
    load_ui();
    gBesen.Prepare();
    gBestTime[22] = 95;
    gBestName[22] = u"Anna";
    player().StoryLevel = 31;
    gLevelWon = 1;
    enter_map(kScreenGame);
    frames(60);
    gMouseX = gRoadmapX[22];
    gMouseY = gRoadmapY[22];
    frame();
    const PixelBuffer shot = grabBackBuffer(0, 0, 1024, 768);
    std::filesystem::create_directories(FRIMBEL_CAPTURE_DIR);
    // The picture is kept in the capture folder for viewing; the test needs only the save to
    // succeed.
    EXPECT_TRUE(savePixelBufferPng(shot, fromUtf8(FRIMBEL_CAPTURE_DIR "/map.png"), 6));
    // The landscape fills the screen.
    EXPECT_NE(rgb_at(900, 700), kBlack);
}

} // namespace
