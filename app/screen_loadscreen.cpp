#include "app/screen_loadscreen.h"

#include "app/besen.h"
#include "app/display_setup.h"
#include "app/input.h"
#include "app/logo_anim.h"
#include "app/main_loop.h"
#include "app/menu_pictures.h"
#include "app/program_state.h"
#include "app/screen_mainmenu.h"
#include "app/screen_vurk.h"
#include "app/screens.h"
#include "app/sound.h"
#include "app/trace.h"
#include "match3/board_drawing.h"
#include "match3/effects.h"
#include "match3/game_screen.h"
#include "match3/preview.h"
#include "platform/display.h"
#include "platform/image.h"
#include "platform/picture_prefetch.h"
#include "platform/render2d.h"
#include "platform/runtime.h"
#include "platform/sound_prefetch.h"

TBild gImgCursor;
TBild gImgLoadBG;
TBild gImgM3Bottom;
TBild gImgM3LongBar;
TBild gImgLoadBar;
TBild gImgLoadFill;
TBild gImgPauseRays;
TBild gImgRays;
TBild gImgMenuBG;
int gRunLoadscreen = 0;
int gLoadSlide = 0;

namespace {
constexpr int kSlideStart = 1068;
constexpr int kSlideRest = 743;
constexpr int kSlideInFrom = 150;
constexpr int kSlideOutFrom = 320;
constexpr int kCrossFadeFrom = 410;
constexpr int kHandOver = 430;
// The slide's easing and the filling's growth use single-precision factors
// worked out in double: the bar comes to rest on frame 188 and the filling
// passes the right edge on frame 338.
constexpr double kSlideEase = 0.1f;
constexpr double kFillStep = 0.01f;

struct LoadedPicture {
    TBild* holder;
    const char16_t* file;
    int flags;
    bool centred;
};

const LoadedPicture kPictures[] = {
    {&gImgCursor, u"data/UI/cursor.png", 0, true},
    {&gImgLoadBG, u"data/bg/loadbg1.jpg", 0, false},
    {&gImgM3Bottom, u"data/match3/m3uidown.png", 0, true},
    {&gImgM3LongBar, u"data/match3/m3uilongbar.png", 0, true},
    {&gImgLoadBar, u"data/ui/loadbar.png", 0, true},
    {&gImgLoadFill, u"data/UI/loadfill.png", 0, true},
    {&gImgPauseRays, u"data/effects/rays2.png", kImageDefault, true},
    {&gImgRays, u"data/effects/rays2.png", kImageDefault, true},
};

void draw_backgrounds(int t) {
    setDrawColor(gFadeLevel, gFadeLevel, gFadeLevel);
    setBlendMode(kBlendSolid);
    if (t > kCrossFadeFrom) gImgMenuBG.PaintXY(0, 0);
    setBlendMode(kBlendAlpha);
    setDrawAlpha(1.0f);
    if (t > kCrossFadeFrom) setDrawAlpha(static_cast<float>(kHandOver - t) * 0.05f);
    gImgLoadBG.PaintXY(0, 0);
}

void draw_logo() {
    setDrawScale(1, 1);
    gLogo.Update();
    setDrawRotation(0);
    setDrawAlpha(1.0f);
    setDrawScale(1, 1);
}

// Eases in towards its rest, then leaves to the right.
void move_slide(int t) {
    if (t > kSlideInFrom && t <= kSlideOutFrom) {
        gLoadSlide = static_cast<int>(gLoadSlide - (gLoadSlide - kSlideRest) * kSlideEase);
    } else if (t > kSlideOutFrom) {
        gLoadSlide += 5;
    }
}

void draw_bar(int t) {
    gImgLoadBar.PaintXY(static_cast<float>(gLoadSlide + 3), 512);
    // Right edge of the filled part, in screen pixels.
    const int f = static_cast<int>(335 + (t - kSlideInFrom) * 368 * kFillStep);
    const float fillX = static_cast<float>(gLoadSlide + 13);
    setClipRect(0, 0, f, 768);
    gImgLoadFill.PaintXY(fillX, 512);
    // A bright edge, fading over three columns.
    setBlendMode(kBlendLight);
    const float edgeAlpha[3] = {1.0f, 0.5f, 0.25f};
    for (int i = 0; i < 3; ++i) {
        setClipRect(f - i, 0, 1, 768);
        setDrawAlpha(edgeAlpha[i]);
        gImgLoadFill.PaintXY(fillX, 512);
    }
    setDrawAlpha(1.0f);
    setBlendMode(kBlendAlpha);
    setClipRect(0, 0, 1024, 768);
}

void draw_loading_text() {
    setDrawScale(1.0f, 0.8f);
    const int oldKerning = static_cast<int>(gFontDialog.Kerning.GetHKerning());
    gFontDialog.Kerning.SetHKerning(3.0f);
    const Text text = gTexts.getValue(u"loading");
    gFontDialog.DrawText(text, static_cast<float>(512 - gFontDialog.GetTxtWidth(text) / 2),
                         static_cast<float>(gLoadSlide - 14), 1, 0);
    gFontDialog.Kerning.SetHKerning(static_cast<float>(oldKerning));
    setDrawScale(1, 1);
}

void release_splash_pictures() {
    for (int i = 1; i <= gSplashCount && i <= kSplashPages; ++i)
        gSplashImage[i] = nullptr;
}

// Once the menu takes over, nothing draws this screen's own pictures again:
// their textures go (the pictures stay loaded), and so does whatever was
// decoded ahead and is not on the screen yet.
void release_loading_memory() {
    for (TBild* own : {&gImgLoadBG, &gImgLoadBar, &gImgLoadFill})
        releaseImageTexture(own->data);
    dropPrefetchedPictures();
    dropPrefetchedSounds();
}

// The pictures of the loading steps are decoded in the background from the
// screen's start on, long before their step takes them.
void prefetch_loading_steps() {
    menustuff_prefetch();
    TBesen::Prefetch();
    gamestuff_prefetch_match3();
    gamestuff_prefetch();
    prefetchEffectImages();
}

// One group of shared pictures or tables per step, so no frame carries two.
void load_step(int t) {
    switch (t) {
    case 200:
        trace(u"gRunLoadscreen = 200");
        menustuff_load();
        menustuff_load_dynamic();
        gBesen.Prepare();
        break;
    case 225:
        trace(u"gRunLoadscreen = 225");
        gamestuff_load_match3();
        break;
    case 260:
        trace(u"gRunLoadscreen = 260");
        gamestuff_load();
        loadEffectImages();
        break;
    case 305:
        trace(u"gRunLoadscreen = 305");
        load_for_preview_match3();
        break;
    case kHandOver:
        trace(u"gRunLoadscreen = 430");
        release_splash_pictures();
        release_loading_memory();
        screenMainmenuPrepare();
        trace(u"<- screenLoadscreenShow() (gRunLoadscreen = 430");
        break;
    default:
        break;
    }
}
} // namespace

void screenLoadscreenPrefetch() {
    gLogo.Prefetch();
    for (const LoadedPicture& p : kPictures)
        prefetchPicture(p.file);
    prefetch_menu_BG();
}

int screenLoadscreenLoad() {
    debugLogLine(u"-> screenLoadscreenLoad()");
    gPrevScreen = gScreen;
    gLogo.Prepare();
    for (const LoadedPicture& p : kPictures) {
        p.holder->LoadFromDisk(p.file, p.flags);
        if (p.centred) p.holder->Center();
    }
    reload_menu_BG();
    debugLogLine(u"<- screenLoadscreenLoad()");
    return 0;
}

int screenLoadscreenPrepare() {
    trace(u"-> screenLoadscreenPrepare()");
    // No splash page is shown again: their textures go before the loading's
    // work (the pictures themselves stay until the hand-over).
    for (int i = 1; i <= kSplashPages; ++i)
        releaseImageTexture(gSplashImage[i]);
    prefetch_loading_steps();
    hideMousePointer();
    gLoadSlide = kSlideStart;
    gRunLoadscreen = 0;
    load_sounds();
    play_music(u"titel.ogg");
    gScreen = kScreenLoading;
    startFadeIn();
    trace(u"<- screenLoadscreenPrepare()");
    return 0;
}

int screenLoadscreenShow() {
    const int t = ++gRunLoadscreen;
    draw_backgrounds(t);
    draw_logo();
    move_slide(t);
    draw_bar(t);
    draw_loading_text();
    load_step(t);
    if (gKeyF3 == 1) gDebugMode = 1;
    if (gKeyF5 == 1) gTranslatorMode = 1;
    return 0;
}
