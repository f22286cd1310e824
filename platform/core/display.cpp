// The display facility: the back end shows it, the core keeps its size.
#include "platform/display.h"

#include "platform/core/backend.h"
#include "platform/core/gfx/prefetched_pictures.h"
#include "platform/core/posix_services.h"
#include "platform/input.h"
#include "platform/render2d.h"

namespace {
// The size from the last successful openDisplay, reported only while the back end says the display
// is open.
int gOpenWidth = 0;
int gOpenHeight = 0;
} // namespace

std::vector<DisplayMode> listDisplayModes() {
    return gBackend->displayModes();
}

bool displayModeAvailable(int width, int height, int depth, int hertz) {
    // A zero depth or hertz matches any mode.
    for (const DisplayMode& m : gBackend->displayModes()) {
        if (m.width == width && m.height == height && (depth == 0 || m.depth == depth) &&
            (hertz == 0 || m.hertz == hertz))
            return true;
    }
    // With no listed mode matching, the back end may still accept the size.
    return gBackend->canShow(width, height);
}

bool openDisplay(int width, int height, int depth, int hertz, int flags) {
    // The back end is told only whether a depth was asked for. The stored size changes only on
    // success, after which the draw state is reset and a clear is requested.
    if (!gBackend->openDisplay(width, height, depth != 0)) return false;
    gOpenWidth = width;
    gOpenHeight = height;
    resetDrawState();
    clearBackBuffer();
    return true;
}

void keepDisplayNotesIn(const Text& folder) {
    gBackend->keepDisplayNotesIn(folder);
}

bool displayIsOpen() {
    return gBackend->displayIsOpen();
}
bool displayIsFullScreen() {
    return gBackend->isFullScreen();
}
int displayWidth() {
    return displayIsOpen() ? gOpenWidth : 0;
}
int displayHeight() {
    return displayIsOpen() ? gOpenHeight : 0;
}
void presentFrame(int sync) {
    // Input is moved to a new frame before the back end presents; the prefetch and the instance
    // locks are told after it.
    input_feed::newFrame();
    gBackend->presentFrame(sync);
    prefetchFirstFrameShown();
    keepInstanceLocksEverySecond();
}
void hideMousePointer() {
    gBackend->hideMousePointer();
}
