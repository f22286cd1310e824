// The splash pages: reading their configuration, how long each page stays,
// skipping, the way on to the loading screen, and what a page draws.
#include "tests/app/screens_fixture.h"

#include "app/input.h"
#include "app/main_loop.h"
#include "app/screens.h"
#include "platform/core/gfx/draw_log.h"
#include "platform/core/gfx/image_obj.h"
#include "platform/image.h"
#include "platform/input.h"

namespace {

class Splash : public ScreensFixture {
  protected:
    // Runs frames from page 1 until a page asks for the next screen; gives
    // the page's tick then, or -1 when none asked within `limit` frames.
    // `before` runs ahead of every frame (input).
    template <typename F> int frames_until_page_ends(F before, int limit = 50) {
        screenVurkPrepare(1);
        for (int i = 0; i < limit; ++i) {
            before();
            frame();
            if (gFadeState == 2) return gSplashTick;
        }
        return -1;
    }
    int frames_until_page_ends() {
        return frames_until_page_ends([] {});
    }
};

struct ConfigCase {
    const char* name;
    std::string text;
    int count;
    // Expected file, time and skip of pages 1 to 6.
    std::vector<std::string> files;
    std::vector<int> times;
    std::vector<int> skips;
};

std::string pages(int n, const std::string& sep = "\n") {
    std::string s;
    for (int i = 1; i <= n; ++i) {
        s += "page " + std::to_string(i) + sep + "file=p" + std::to_string(i) + ".png" + sep +
             "time=" + std::to_string(i * 10) + sep + "skip=true" + sep;
        if (i < n) s += ";---" + sep;
    }
    return s;
}

const ConfigCase kConfigCases[] = {
    {"TwoPagesEndTheFile", pages(2), 2, {"p1.png", "p2.png"}, {10, 20}, {1, 1}},
    {"CrLfLineEnds", pages(2, "\r\n"), 2, {"p1.png", "p2.png"}, {10, 20}, {1, 1}},
    {"FinalSeparatorAddsAnEmptyPage", pages(1) + ";---\n", 2, {"p1.png", ""}, {10, 0}, {1, 0}},
    {"SkipValues",
     "file=a\nskip=TRUE\n;---\nfile=b\nskip=True\n;---\nfile=c\nskip=yes\n;---\nfile=d\n"
     "skip=true \n",
     4,
     {"a", "b", "c", "d"},
     {0, 0, 0, 0},
     {1, 1, 0, 0}},
    {"KeysAreCaseSensitiveAndSeparatorIsAnyCharacter",
     "FILE=a.png\nfile:b.png\nTime=5\ntime 7x\nskip\nfil=x\n",
     1,
     {"b.png"},
     {7},
     {0}},
    {"TimeWithoutDigitsIsZero", "file=a\ntime=soon\n", 1, {"a"}, {0}, {0}},
    // Times are kept as written, however long or short; only the show
    // bounds a page that may not be skipped.
    {"TimesAreKeptAsWritten",
     "file=a\ntime=2147483647\n;---\nfile=b\ntime=2401\n;---\nfile=c\ntime=-7\n",
     3,
     {"a", "b", "c"},
     {2147483647, 2401, -7},
     {0, 0, 0}},
    {"NonePagesAreCountedOut",
     "file=a\n;---\nfile=none\n;---\nfile=none\n",
     1,
     {"a", "none", "none"},
     {0, 0, 0},
     {0, 0, 0}},
    // Lines of pages beyond the sixth are dropped: they neither count nor
    // overwrite page 6.
    {"PagesAboveSixAreIgnored",
     pages(9),
     6,
     {"p1.png", "p2.png", "p3.png", "p4.png", "p5.png", "p6.png"},
     {10, 20, 30, 40, 50, 60},
     {1, 1, 1, 1, 1, 1}},
    {"ManySeparatorsBeforeAPage",
     std::string("file=a\n") +
         [] {
             std::string s;
             for (int i = 0; i < 27; ++i)
                 s += ";---\n";
             return s;
         }() +
         "file=b\ntime=9\n",
     6,
     {"a", "", "", "", "", ""},
     {0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0}},
    // Only 29 lines are read: the 30th would set page 1's time.
    {"OnlyTwentyNineLinesAreRead", std::string(28, '\n') + "file=a\ntime=5\n", 1, {"a"}, {0}, {0}},
};

class SplashConfig : public Splash, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(SplashConfig, FillsThePageTables) {
    const ConfigCase& c = GetParam();
    write_config(c.text);
    load_splashconfig();
    EXPECT_EQ(gSplashCount, c.count);
    for (size_t i = 0; i < c.files.size(); ++i) {
        const int page = static_cast<int>(i) + 1;
        EXPECT_EQ(toUtf8(gSplashFile[page]), c.files[i]) << "page " << page;
        EXPECT_EQ(gSplashTime[page], c.times[i]) << "page " << page;
        EXPECT_EQ(gSplashSkip[page], c.skips[i]) << "page " << page;
    }
    EXPECT_EQ(gSplashFile[0], u"");
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashConfig, ::testing::ValuesIn(kConfigCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Splash, EveryCallReadsThePagesAgainOverWhatTheyHeld) {
    write_config("file=a\ntime=5\nskip=true\n;---\nfile=b\n");
    load_splashconfig();
    write_config("file=c\n");
    load_splashconfig();
    EXPECT_EQ(gSplashCount, 1);
    EXPECT_EQ(gSplashFile[1], u"c");
    EXPECT_EQ(gSplashTime[1], 5);
    EXPECT_EQ(gSplashSkip[1], 1);
    EXPECT_EQ(gSplashFile[2], u"b");
}

TEST_F(Splash, MissingConfigurationMeansNoPages) {
    write_config(pages(2));
    load_splashconfig();
    std::filesystem::remove(temp.native("data/branding/splashconfig.txt"));
    load_splashconfig();
    EXPECT_EQ(gSplashCount, 0);
}

struct EndCase {
    const char* name;
    int time;
    int skip;
    // Held key (0 none) or -1 for a click, given from frame `inputFrom` on.
    int input;
    int inputFrom;
    // The tick the page ends at; -1: not within kNeverFrames.
    int endTick;
};

// Well past the bound of a page that may not be skipped.
constexpr int kNeverFrames = kSplashMaxTime + 600;

const EndCase kEndCases[] = {
    {"ByTime", 5, 0, 0, 1, 5},
    {"TimeOne", 1, 0, 0, 1, 1},
    {"EscapeSkips", 30, 1, 27, 1, 1},
    {"EnterSkips", 30, 1, 13, 1, 1},
    {"SpaceSkips", 30, 1, 32, 1, 1},
    {"ClickSkips", 30, 1, -1, 1, 1},
    {"OtherKeyDoesNotSkip", 6, 1, 65, 1, 6},
    {"SpaceOnUnskippablePage", 6, 0, 32, 1, 6},
    {"ClickOnUnskippablePage", 6, 0, -1, 1, 6},
    // A page the player may skip keeps its time at both ends: 0 or less
    // waits for the skip, however long; a long time is sat out in full.
    {"SkippableTimeZeroNeverEndsByTime", 0, 1, 0, 1, -1},
    {"SkippableNegativeTimeNeverEndsByTime", -4, 1, 0, 1, -1},
    {"SkippableTimeZeroEndsByTheSkip", 0, 1, 32, kNeverFrames - 100, kNeverFrames - 100},
    {"SkippableLongTimeIsKept", kSplashMaxTime + 500, 1, 0, 1, kSplashMaxTime + 500},
    {"SkippableHugeTimeNeverEndsInPractice", 2147483647, 1, 0, 1, -1},
    {"SkippableHugeTimeEndsByTheSkip", 2147483647, 1, 13, 2900, 2900},
    // A page that may not be skipped ends at the bound when its time is 0 or
    // less or longer than the bound, and at its own time up to it.
    {"UnskippableTimeZeroEndsAtTheBound", 0, 0, 32, 1, kSplashMaxTime},
    {"UnskippableNegativeTimeEndsAtTheBound", -4, 0, 0, 1, kSplashMaxTime},
    {"UnskippableTimeAtTheBoundIsKept", kSplashMaxTime, 0, 0, 1, kSplashMaxTime},
    {"UnskippableTimeJustBelowTheBoundIsKept", kSplashMaxTime - 1, 0, 0, 1, kSplashMaxTime - 1},
    {"UnskippableTimeJustAboveTheBoundIsCut", kSplashMaxTime + 1, 0, 0, 1, kSplashMaxTime},
    {"UnskippableHugeTimeIsCut", 2147483647, 0, -1, 1, kSplashMaxTime},
};

class SplashEnd : public Splash, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SplashEnd, PageEndsAtItsTick) {
    const EndCase& c = GetParam();
    write_config("file=a.png\ntime=" + std::to_string(c.time) +
                 "\nskip=" + (c.skip ? "true" : "false") + "\n");
    int frameNo = 0;
    const int ended = frames_until_page_ends(
        [&c, &frameNo] {
            if (++frameNo < c.inputFrom) return;
            if (c.input > 0) input_feed::key(c.input, true, false);
            if (c.input < 0) gMouseHit1 = 1;
        },
        kNeverFrames);
    EXPECT_EQ(ended, c.endTick);
    if (c.endTick > 0) {
        EXPECT_EQ(gFadeTarget, kScreenLoading);
    } else {
        EXPECT_EQ(gScreen, kScreenSplash);
        EXPECT_EQ(gSplashTick, kNeverFrames);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashEnd, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Splash, PagesRunInTurnThroughTheFaderThenTheLoadingScreen) {
    write_config("file=a\ntime=3\n;---\nfile=b\ntime=4\n");
    screenVurkPrepare(1);
    std::vector<int> pageOfFrame;
    int loadingFrame = 0;
    for (int f = 1; f <= 12 && loadingFrame == 0; ++f) {
        frame();
        if (gScreen == kScreenLoading) loadingFrame = f;
        pageOfFrame.push_back(gSplashPage);
    }
    // Page 1 for its three frames; page 2 is prepared by the fade-out's
    // black frame and stays four frames, counting that one.
    EXPECT_EQ(pageOfFrame, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 2}));
    // The frame that prepares the loading screen is its first.
    EXPECT_EQ(loadingFrame, 8);
    EXPECT_EQ(gRunLoadscreen, 1);
}

TEST_F(Splash, NoPagesGoStraightToTheLoadingScreen) {
    for (const char* config : std::vector<const char*>{"file=none\ntime=50\n", nullptr}) {
        SCOPED_TRACE(config ? config : "(no file)");
        if (config) {
            write_config(config);
        } else {
            std::filesystem::remove(temp.native("data/branding/splashconfig.txt"));
        }
        gFadeState = gFadeTarget = 0;
        screenVurkPrepare(1);
        EXPECT_EQ(gSplashCount, 0);
        frame();
        EXPECT_EQ(gFadeState, 2);
        EXPECT_EQ(gFadeTarget, kScreenLoading);
        frame();
        EXPECT_EQ(gScreen, kScreenLoading);
    }
}

TEST_F(Splash, SixPagesAtMostAreShown) {
    write_config(pages(9));
    for (int i = 1; i <= 9; ++i)
        write_png("data/branding/p" + std::to_string(i) + ".png", 2, 2, 255, 0, 0);
    screenVurkPrepare(1);
    for (int page = 1; page <= kSplashPages; ++page)
        EXPECT_TRUE(gSplashImage[page]) << page;
    int highest = 0;
    for (int f = 0; f < 400 && gScreen == kScreenSplash; ++f) {
        input_feed::key(32, true, false);
        frame();
        highest = std::max(highest, gSplashPage);
    }
    EXPECT_EQ(highest, kSplashPages);
    EXPECT_EQ(gScreen, kScreenLoading);
}

// The textures the renderer holds of a picture: its own and its mask twin's.
int textures_of(const Image& img) {
    return (img->texture ? 1 : 0) + (img->maskTexture ? 1 : 0);
}

// Once the loading screen has started no page is shown again: each page's
// texture, made when it was first drawn and kept while the pages showed, is
// gone, while the pictures stay until the loading's hand-over lets them go.
// A page draws in the blend mode in force: the start's, the mask, whose
// draws make the picture's mask twin, or alpha blending, which makes the
// picture's own texture; either goes.
TEST_F(Splash, ThePagesTexturesGoWhenTheLoadingScreenStarts) {
    write_config("file=p1.png\ntime=3\n;---\nfile=p2.png\ntime=3\n");
    write_png("data/branding/p1.png", 64, 48, 255, 0, 0);
    write_png("data/branding/p2.png", 64, 48, 0, 255, 0);
    for (int blend : {kBlendMask, kBlendAlpha}) {
        SCOPED_TRACE(testing::Message() << "blend mode " << blend);
        setBlendMode(blend);
        gFadeState = gFadeTarget = gFadeLevel = 0;
        screenVurkPrepare(1);
        int lastSplashFrame[3] = {0, 0, 0}; // the textures held then
        int f = 0;
        while (++f < 400) {
            frame();
            if (gScreen != kScreenSplash) break;
            ASSERT_EQ(textures_of(gSplashImage[gSplashPage]), 1) << "frame " << f;
            for (int page = 1; page <= 2; ++page)
                lastSplashFrame[page] = textures_of(gSplashImage[page]);
        }
        ASSERT_EQ(gScreen, kScreenLoading);
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            EXPECT_EQ(lastSplashFrame[page], 1) << "held up to the loading screen";
            ASSERT_TRUE(gSplashImage[page]);
            EXPECT_EQ(textures_of(gSplashImage[page]), 0);
            EXPECT_EQ(gSplashImage[page]->texturesMade, 1u);
            EXPECT_EQ(imagePixelWidth(gSplashImage[page]), 64);
        }
    }
}

TEST_F(Splash, PageDrawsItsPictureCentredOrNothing) {
    write_png("data/branding/red.png", 20, 10, 255, 0, 0);
    write_png("data/branding/empty.png", 20, 10, 255, 0, 0);
    std::filesystem::resize_file(temp.native("data/branding/empty.png"), 0);
    struct {
        const char* file;
        bool drawn;
    } cases[] = {{"red.png", true}, {"missing.png", false}, {"empty.png", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        write_config(std::string("file=") + c.file + "\ntime=10\n");
        screenVurkPrepare(1);
        clearBackBuffer();
        setDrawColor(255, 255, 255);
        screenVurkShow();
        EXPECT_EQ(red_at(512, 384), c.drawn ? 255 : 0);
        EXPECT_EQ(red_at(503, 380), c.drawn ? 255 : 0);
        EXPECT_EQ(red_at(501, 384), 0);
        EXPECT_EQ(red_at(512, 390), 0);
    }
}

TEST_F(Splash, LaterPagesReuseThePicturesOfPageOne) {
    write_config("file=red.png\ntime=10\n;---\nfile=red.png\ntime=10\n");
    write_png("data/branding/red.png", 4, 4, 255, 0, 0);
    screenVurkPrepare(1);
    const Image first = gSplashImage[2];
    std::filesystem::remove(temp.native("data/branding/red.png"));
    screenVurkPrepare(2);
    EXPECT_EQ(gSplashImage[2], first);
    EXPECT_EQ(gSplashPage, 2);
    EXPECT_EQ(gScreen, kScreenSplash);
}

TEST_F(Splash, HeldF3SwitchesOnTheDeveloperModeAndF5DoesNothing) {
    write_config("file=a\ntime=100\n");
    screenVurkPrepare(1);
    frame();
    gKeyF5 = 1;
    frame();
    EXPECT_EQ(gDebugMode, 0);
    EXPECT_EQ(gTranslatorMode, 0);
    gKeyF3 = 1;
    frame();
    gKeyF3 = 0;
    frame();
    EXPECT_EQ(gDebugMode, 1);
    EXPECT_EQ(gTranslatorMode, 0);
}

TEST_F(Splash, PrepareTracesItsPageAndTheConfiguration) {
    write_config("file=a\n");
    screenVurkPrepare(3);
    EXPECT_EQ(traces(),
              (std::vector<std::string>{"-> screenVurkPrepare(3)", "data/branding/splashconfig.txt",
                                        "<- screenVurkPrepare(3)"}));
}

} // namespace
