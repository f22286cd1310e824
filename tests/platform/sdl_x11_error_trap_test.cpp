// The X error trap against a real X server (the test program runs inside a
// private one, as the window tests do): a refused request's error comes in
// only at a later round trip, so these requests are ones without a reply
// (mapping a window that is gone), whose error the trap must fetch itself.
#include "platform/sdl/x11_connection.h"

// GoogleTest before Xlib, whose macros (None, Bool) would meet its names.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

namespace {

int gErrorsBefore = 0;
int countError(Display*, XErrorEvent*) {
    ++gErrorsBefore;
    return 0;
}

class X11ErrorTrapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info)) << SDL_GetError();
        display_ = info.info.x11.display;
        // The handler the trap stands in front of.
        gErrorsBefore = 0;
        before_ = XSetErrorHandler(countError);
    }
    void TearDown() override {
        if (display_ != nullptr) XSync(display_, False);
        XSetErrorHandler(before_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A request the server refuses, left in Xlib's buffer.
    void refusedRequest() {
        const Window gone =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 8, 8, 0, 0, 0);
        XDestroyWindow(display_, gone);
        XMapWindow(display_, gone);
    }

    SDL_Window* window_ = nullptr;
    Display* display_ = nullptr;
    XErrorHandler before_ = nullptr;
};

TEST_F(X11ErrorTrapTest, ARefusedRequestInsideIsCaughtAndNamed) {
    X11ErrorTrap trap(x11DisplayOf(window_));
    refusedRequest();
    EXPECT_TRUE(trap.caught());
    // Still caught: the first error is the one kept.
    XMapWindow(display_, 1);
    const std::string first = "X error BadWindow (invalid Window parameter) on X_MapWindow (8.0)";
    EXPECT_EQ(trap.finish(), first);
    EXPECT_EQ(trap.finish(), first);
    XSync(display_, False);
    EXPECT_EQ(gErrorsBefore, 0);
}

TEST_F(X11ErrorTrapTest, TheHandlerBeforeHasTheErrorsBeforeAndAfter) {
    refusedRequest();
    {
        X11ErrorTrap trap(x11DisplayOf(window_));
        EXPECT_FALSE(trap.caught());
        EXPECT_EQ(trap.finish(), "");
        EXPECT_EQ(gErrorsBefore, 1);
    }
    refusedRequest();
    XSync(display_, False);
    EXPECT_EQ(gErrorsBefore, 2);
}

TEST_F(X11ErrorTrapTest, TheEndOfTheTrapPutsTheHandlerBack) {
    {
        X11ErrorTrap trap(x11DisplayOf(window_));
        refusedRequest();
    }
    EXPECT_EQ(gErrorsBefore, 0);
    refusedRequest();
    XSync(display_, False);
    EXPECT_EQ(gErrorsBefore, 1);
}

TEST_F(X11ErrorTrapTest, WithoutAnX11WindowNothingIsCaught) {
    X11ErrorTrap trap(x11DisplayOf(nullptr));
    refusedRequest();
    EXPECT_FALSE(trap.caught());
    EXPECT_EQ(trap.finish(), "");
    XSync(display_, False);
    EXPECT_EQ(gErrorsBefore, 1);
}

// A trap made inside another (a renderer made while the window's making is
// trapped) is part of it: it sees what the outer one caught before it, both
// catch into one record, and only the end of the outer one puts the handler
// before back, as if the inner one had never been.
TEST_F(X11ErrorTrapTest, ATrapInsideAnotherSharesItsRecordAndLeavesTheHandlerToIt) {
    const std::string first = "X error BadWindow (invalid Window parameter) on X_MapWindow (8.0)";
    {
        X11ErrorTrap outer(display_);
        refusedRequest();
        {
            X11ErrorTrap inner(x11DisplayOf(window_));
            EXPECT_TRUE(inner.caught()) << "the outer trap's error before it";
            EXPECT_EQ(inner.finish(), first);
        }
        refusedRequest();
        XSync(display_, False);
        EXPECT_EQ(gErrorsBefore, 0) << "the inner trap's end put the handler before back";
        EXPECT_EQ(outer.finish(), first);
    }
    {
        X11ErrorTrap outer(display_);
        X11ErrorTrap inner(display_);
        refusedRequest();
        EXPECT_EQ(inner.finish(), first);
        EXPECT_TRUE(outer.caught()) << "the inner trap's error";
    }
    refusedRequest();
    XSync(display_, False);
    EXPECT_EQ(gErrorsBefore, 1) << "the handler before is not back";
}

} // namespace
