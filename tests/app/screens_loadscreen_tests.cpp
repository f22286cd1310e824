// The loading screen: its slide and filling, the cross-fade to the menu
// background, the staged loading with its trace lines, the dialog font's
// kerning, the developer keys, and its own pictures.
#include "tests/app/screens_fixture.h"

#include "app/display_setup.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "app/screens.h"
#include "platform/core/gfx/image_obj.h"
#include "platform/core/gfx/prefetched_pictures.h"
#include "platform/picture_prefetch.h"
#include "platform/pixelbuffer.h"
#include "platform/runtime.h"

#include <algorithm>
#include <map>

namespace {

// Runs the screen's preparation after the shared set-up, so each test starts at frame 0 with the
// slide at 1068.
class Loadscreen : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        screenLoadscreenPrepare();
    }
    // Runs the screen's frames up to and including frame t, at full brightness.
    static void run_to(int t) {
        // Each call of screenLoadscreenShow moves gRunLoadscreen on. Setting fade to 255 and
        // clearing the back buffer every frame make pixel reads show only that frame, at full
        // brightness.
        while (gRunLoadscreen < t) {
            gFadeLevel = 255;
            clearBackBuffer();
            screenLoadscreenShow();
        }
    }
};

TEST_F(Loadscreen, PrepareStartsTheSlideAndTheScreen) {
    EXPECT_EQ(gLoadSlide, 1068);
    EXPECT_EQ(gRunLoadscreen, 0);
    EXPECT_EQ(gScreen, kScreenLoading);
    EXPECT_EQ(gFadeState, 1);
    EXPECT_EQ(toUtf8(gMusicFile), "titel.ogg");
}

// The slide rests at 1068 through frame 150, then eases in with shrinking steps: 33, then 30, down
// to 1 from frame 187 to 188. It rests at 743 until frame 320 and then leaves at 5 per frame,
// reaching 743 + 110 × 5 = 1293 at frame 430.
TEST_F(Loadscreen, BarEasesInRestsAndLeaves) {
    const std::map<int, int> expected = {{1, 1068},  {150, 1068}, {151, 1035}, {152, 1005},
                                         {187, 744}, {188, 743},  {320, 743},  {321, 748},
                                         {330, 793}, {430, 1293}};
    for (const auto& [t, slide] : expected) {
        run_to(t);
        EXPECT_EQ(gLoadSlide, slide) << "frame " << t;
    }
}

TEST_F(Loadscreen, FillingEndsInABrightEdge) {
    // A 1400-pixel strip of red 200 is wider than the screen, so the filled part can reach past
    // column 1023.
    write_png("data/UI/loadfill.png", 1400, 8, 200, 0, 0);
    gImgLoadFill.LoadFromDisk(u"data/UI/loadfill.png", 0);
    gImgLoadFill.Center();
    // Right edge of the filled part: 335 + (t - 150) x 3.68, with the
    // single-precision step.
    for (const auto& [t, f] : std::map<int, int>{{200, 518}, {250, 702}}) {
        // At t = 200 the exact edge would be 335 + 50 × 3.68 = 519, but the single-precision
        // product lands just below and gives 518. At t = 250 it gives 702 instead of 703.
        run_to(t);
        EXPECT_EQ(red_at(f - 3, 512), 200) << t;
        // The edge adds the filling again at a quarter, a half and in full
        // over the three columns up to f.
        EXPECT_EQ(red_at(f - 2, 512), 250) << t;
        EXPECT_EQ(red_at(f - 1, 512), 255) << t;
        EXPECT_EQ(red_at(f, 512), 200) << t;
        EXPECT_EQ(red_at(f + 1, 512), 0) << t;
    }
    // Full from frame 338 on, its edge beyond the screen.
    run_to(336);
    // At frame 336 the edge is at 335 + 186 × 3.68, about 1019, so column 1023 is still empty; by
    // frame 338 the edge is past 1023.
    EXPECT_EQ(red_at(1023, 512), 0);
    run_to(338);
    for (int x : {1021, 1022, 1023})
        EXPECT_EQ(red_at(x, 512), 200) << x;
    // After drawing, the clip is the full screen, blending is alpha and the alpha is 1, so the
    // screen leaves no drawing state behind.
    int x = -1, y = -1, w = -1, h = -1;
    getClipRect(x, y, w, h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 1024, 768}));
    EXPECT_EQ(getBlendMode(), kBlendAlpha);
    EXPECT_FLOAT_EQ(getDrawAlpha(), 1.0f);
}

// A blue load background lies over a red menu background: blue alone at frame 410, about half of
// each at 420, red alone at 430.
TEST_F(Loadscreen, BackgroundFadesOutOverTheMenuBackground) {
    write_png("data/bg/loadbg1.jpg", 16, 16, 0, 0, 255);
    write_png("data/bg/menubgalt.jpg", 16, 16, 255, 0, 0);
    gImgLoadBG.LoadFromDisk(u"data/bg/loadbg1.jpg", 0);
    gImgMenuBG.LoadFromDisk(u"data/bg/menubgalt.jpg", 0);
    auto blue_at = [](int x, int y) { return grabBackBuffer(x, y, 1, 1)->pixels[2]; };
    run_to(410);
    EXPECT_EQ(red_at(5, 5), 0);
    EXPECT_EQ(blue_at(5, 5), 255);
    run_to(420);
    EXPECT_NEAR(red_at(5, 5), 128, 2);
    EXPECT_NEAR(blue_at(5, 5), 128, 2);
    run_to(430);
    EXPECT_EQ(red_at(5, 5), 255);
    EXPECT_EQ(blue_at(5, 5), 0);
}

TEST_F(Loadscreen, StepsRunOnceEachAtTheirFramesAndReleaseTheSplashPictures) {
    // With two splash pages, pictures 1 and 2 are freed at frame 430, while picture 3, beyond the
    // count, stays.
    gSplashCount = 2;
    for (int i = 1; i <= 3; ++i)
        gSplashImage[i] = createBlankImage(2, 2, 0);
    run_to(429);
    EXPECT_TRUE(gSplashImage[1] && gSplashImage[2]);
    run_to(430);
    EXPECT_FALSE(gSplashImage[1] || gSplashImage[2]);
    EXPECT_TRUE(gSplashImage[3]);
    // Once more than the screen's length, in case the menu does not take over.
    run_to(500);
    // Each step writes one trace line with its frame, at 200, 225, 260, 305 and 430, and none
    // repeats even when the frames run on to 500.
    std::vector<std::string> steps;
    for (const std::string& line : traces())
        if (line.find("gRunLoadscreen = ") != std::string::npos) steps.push_back(line);
    EXPECT_EQ(steps, (std::vector<std::string>{"gRunLoadscreen = 200", "gRunLoadscreen = 225",
                                               "gRunLoadscreen = 260", "gRunLoadscreen = 305",
                                               "gRunLoadscreen = 430",
                                               "<- screenLoadscreenShow() (gRunLoadscreen = 430"}));
}

// At the hand-over to the menu the screen's own pictures keep no texture
// (they stay loaded), and nothing decoded ahead that no load took is kept.
TEST_F(Loadscreen, TheHandOverLetsTheScreensTexturesAndUntakenDecodesGo) {
    // Gives the screen's own pictures blank images marked loaded, so the frames draw them and make
    // textures.
    const std::vector<TBild*> own = {&gImgLoadBG, &gImgLoadBar, &gImgLoadFill};
    for (TBild* b : own) {
        b->data = createBlankImage(256, 16, 0);
        b->isLoaded = 1;
    }
    const Text ahead = temp.text("ahead.png");
    // A decoded picture waits in the prefetch store with no load ever asking for it.
    ASSERT_TRUE(savePixelBufferPng(newPixelBuffer(200, 200), ahead, 1));
    prefetchPicture(ahead);
    run_to(429);
    for (TBild* b : own)
        EXPECT_NE(b->data->texture, nullptr) << toUtf8(b->url) << " was not drawn";
    run_to(430);
    for (TBild* b : own) {
        EXPECT_EQ(b->data->texture, nullptr) << toUtf8(b->url);
        EXPECT_EQ(b->isLoaded, 1);
    }
    DecodedPicture picture;
    int64_t end = 0;
    EXPECT_FALSE(takePrefetchedPicture(ahead, 0, picture, end));
}

TEST_F(Loadscreen, DialogFontKerningIsTheSameAfterEveryFrame) {
    // Kerning values, a negative one included, must survive one frame and another 200 frames, so
    // the screen puts the dialog font's kerning back each frame.
    for (float kerning : {0.0f, 1.0f, 5.0f, -2.0f}) {
        gFontDialog.Kerning.SetHKerning(kerning);
        run_to(gRunLoadscreen + 1);
        EXPECT_EQ(gFontDialog.Kerning.GetHKerning(), kerning);
        run_to(gRunLoadscreen + 200);
        EXPECT_EQ(gFontDialog.Kerning.GetHKerning(), kerning);
    }
    gFontDialog.Kerning.SetHKerning(0.0f);
    float sx = 0, sy = 0;
    getDrawScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
}

// A key held for one frame is enough: F5 has turned on translator mode by frame 11, and F3 debug
// mode, checked at frame 20. Both modes stay on after the keys are released.
TEST_F(Loadscreen, HeldF3AndF5SwitchOnTheirModes) {
    run_to(10);
    EXPECT_EQ(gDebugMode, 0);
    EXPECT_EQ(gTranslatorMode, 0);
    gKeyF5 = 1;
    run_to(11);
    gKeyF5 = 0;
    EXPECT_EQ(gDebugMode, 0);
    EXPECT_EQ(gTranslatorMode, 1);
    gKeyF3 = 1;
    run_to(12);
    gKeyF3 = 0;
    run_to(20);
    EXPECT_EQ(gDebugMode, 1);
    EXPECT_EQ(gTranslatorMode, 1);
}

// Unlike Loadscreen, this fixture does not prepare the screen, so the load itself is the only
// thing under test.
class LoadscreenPictures : public ScreensFixture {};

TEST_F(LoadscreenPictures, LoadPutsEveryPictureInItsHolderWithItsAnchor) {
    struct {
        TBild* holder;
        const char* file;
        bool centred;
    } pictures[] = {
        {&gImgCursor, "data/UI/cursor.png", true},
        {&gImgLoadBG, "data/bg/loadbg1.jpg", false},
        {&gImgM3Bottom, "data/match3/m3uidown.png", true},
        {&gImgM3LongBar, "data/match3/m3uilongbar.png", true},
        {&gImgLoadBar, "data/ui/loadbar.png", true},
        {&gImgLoadFill, "data/UI/loadfill.png", true},
        {&gImgPauseRays, "data/effects/rays2.png", true},
        {&gImgRays, "data/effects/rays2.png", true},
    };
    // Each file gets its own size, 4 by 6, then 6 by 8 and so on, and is written only if absent,
    // so the shared rays file is written once.
    int size = 4;
    for (const auto& p : pictures) {
        if (!std::filesystem::exists(temp.native(p.file)))
            write_png(p.file, size, size + 2, 9, 9, 9);
        size += 2;
    }
    gScreen = kScreenSplash;
    screenLoadscreenLoad();
    EXPECT_EQ(gPrevScreen, kScreenSplash);
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.file);
        ASSERT_EQ(p.holder->isLoaded, 1);
        EXPECT_EQ(toUtf8(p.holder->url), p.file);
        const float w = static_cast<float>(imagePixelWidth(p.holder->data));
        const float h = static_cast<float>(imagePixelHeight(p.holder->data));
        // Centred pictures anchor at half their own width and height; the load background anchors
        // at its top left.
        EXPECT_EQ(imageAnchorX(p.holder->data), p.centred ? w / 2 : 0);
        EXPECT_EQ(imageAnchorY(p.holder->data), p.centred ? h / 2 : 0);
    }
    // The two ray holders hold pictures of their own.
    EXPECT_NE(gImgPauseRays.data, gImgRays.data);
    const std::string trace = log("trace.log");
    EXPECT_NE(trace.find("\t-> screenLoadscreenLoad()\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\t<- screenLoadscreenLoad()\n"), std::string::npos) << trace;
}

} // namespace
