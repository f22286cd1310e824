#include "app/screen_vurk.h"

#include "app/input.h"
#include "app/main_loop.h"
#include "app/screens.h"
#include "app/trace.h"
#include "platform/display.h"
#include "platform/filesystem.h"
#include "platform/input.h"
#include "platform/render2d.h"

Text gSplashFile[kSplashPages + 1];
int gSplashTime[kSplashPages + 1] = {};
int gSplashSkip[kSplashPages + 1] = {};
Image gSplashImage[kSplashPages + 1];
int gSplashCount = 0;
int gSplashPage = 0;
int gSplashTick = 0;

namespace {
const Text kConfigPath = u"data/branding/splashconfig.txt";
constexpr int kConfigMaxLines = 29;
constexpr int kVkEnter = 13;
constexpr int kVkEscape = 27;
constexpr int kVkSpace = 32;

// One configuration line: a four-character key, one separator, the value.
// Lines of pages beyond the tables are dropped.
void apply_config_line(const Text& line, int& page) {
    const Text key = substringAt(line, 1, 4);
    const Text value = substringFrom(line, 6);
    if (compareText(key, u";---") == 0) {
        ++page;
        return;
    }
    if (page > kSplashPages) return;
    if (compareText(key, u"file") == 0) {
        gSplashFile[page] = value;
    } else if (compareText(key, u"time") == 0) {
        gSplashTime[page] = textToInt(value);
    } else if (compareText(key, u"skip") == 0) {
        gSplashSkip[page] = compareText(upperCased(value), u"TRUE") == 0 ? 1 : 0;
    }
}

bool skip_asked() {
    return gMouseHit1 == 1 || isKeyDown(kVkEscape) || isKeyDown(kVkEnter) || isKeyDown(kVkSpace);
}

bool page_shown() {
    return gSplashPage >= 1 && gSplashPage <= gSplashCount;
}

// The tick at which the page on screen ends by time (0 or less: never). A
// page that may not be skipped ends at kSplashMaxTime at the latest.
int end_tick() {
    const int time = gSplashTime[gSplashPage];
    if (gSplashSkip[gSplashPage] == 1) return time;
    return time <= 0 || time > kSplashMaxTime ? kSplashMaxTime : time;
}
} // namespace

int load_splashconfig() {
    trace(kConfigPath);
    ByteStream file = openFileForRead(kConfigPath);
    if (!file) {
        // Without a configuration there are no pages: the loading screen follows.
        gSplashCount = 0;
        return 0;
    }
    int page = 1;
    for (int n = 0; n < kConfigMaxLines && !streamAtEnd(file); ++n)
        apply_config_line(readTextLine(file), page);
    closeByteStream(file);

    const int last = page < kSplashPages ? page : kSplashPages;
    gSplashCount = 0;
    for (int i = 1; i <= last; ++i)
        if (compareText(gSplashFile[i], u"none") != 0) ++gSplashCount;
    return 0;
}

int screenVurkPrepare(int page) {
    trace(u"-> screenVurkPrepare(" + intToText(page) + u")");
    load_splashconfig();
    hideMousePointer();
    if (page == 1) {
        for (int i = 1; i <= gSplashCount; ++i) {
            gSplashImage[i] = loadImageFrom(u"data/branding/" + gSplashFile[i], kImageDefault);
            if (gSplashImage[i]) centerImageAnchor(gSplashImage[i]);
        }
    }
    gScreen = kScreenSplash;
    gSplashPage = page;
    gSplashTick = 0;
    startFadeIn();
    trace(u"<- screenVurkPrepare(" + intToText(page) + u")");
    return 0;
}

int screenVurkShow() {
    ++gSplashTick;
    if (gFadeState != 2) {
        // A page that is not in the tables ends at once; any other when it
        // is skipped or in the frame its time is up (ticks count from 1, so a
        // time of 0 or less never comes).
        const bool ends = !page_shown() || (gSplashSkip[gSplashPage] == 1 && skip_asked()) ||
                          gSplashTick == end_tick();
        if (ends) {
            if (page_shown() && gSplashPage < gSplashCount) {
                changeScreen(kScreenSplash, gSplashPage + 1, 0);
            } else {
                changeScreen(kScreenLoading, 0, 0);
            }
        }
    }
    if (gKeyF3 == 1) gDebugMode = 1;
    if (page_shown() && gSplashImage[gSplashPage]) {
        drawImageFrame(gSplashImage[gSplashPage], 512, 384, 0);
    }
    return 0;
}
