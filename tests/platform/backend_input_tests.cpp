// The input state and the application-event queue, fed as the back ends feed them.
#include "platform/input.h"

#include <gtest/gtest.h>

namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { input_feed::resetAll(); }
    void TearDown() override { input_feed::resetAll(); }
};

TEST_F(InputTest, MouseHitsAreCountedUntilReadAndResetOnRead) {
    // Three clicks while nobody reads the mouse (splash and loading screens).
    for (int i = 0; i < 3; ++i) {
        input_feed::mouseButton(1, true);
        input_feed::mouseButton(1, false);
    }
    input_feed::mouseButton(2, true);
    input_feed::newFrame();
    EXPECT_EQ(mouseHitCount(1), 3);
    EXPECT_EQ(mouseHitCount(1), 0);
    EXPECT_EQ(mouseHitCount(2), 1);
    EXPECT_TRUE(isMouseDown(2));
    EXPECT_FALSE(isMouseDown(1));
    // Reading one button leaves the other's count alone.
    input_feed::mouseButton(1, true);
    input_feed::mouseButton(2, true);
    EXPECT_EQ(mouseHitCount(2), 1);
    EXPECT_EQ(mouseHitCount(1), 1);
    EXPECT_TRUE(isMouseDown(1));
}

// A press and its release between two frames read as held until the frame's
// end and released after it; a release in a later frame acts at once.
TEST_F(InputTest, PressAndReleaseWithinOneFrameAreHeldForThatFrame) {
    using Feed = void (*)(int, bool);
    const struct {
        const char* name;
        Feed feed;
        bool (*held)(int);
        int code;
    } inputs[] = {
        {"Enter", [](int vk, bool down) { input_feed::key(vk, down, false); }, isKeyDown, 13},
        {"left button", input_feed::mouseButton, isMouseDown, 1},
    };
    for (const auto& in : inputs) {
        input_feed::resetAll();
        // A tap between two frames.
        in.feed(in.code, true);
        in.feed(in.code, false);
        EXPECT_TRUE(in.held(in.code)) << in.name;
        input_feed::newFrame();
        EXPECT_FALSE(in.held(in.code)) << in.name << " released in the frame after";
        // Pressed in one frame, released in the next: the release is not held back.
        in.feed(in.code, true);
        input_feed::newFrame();
        EXPECT_TRUE(in.held(in.code)) << in.name;
        in.feed(in.code, false);
        EXPECT_FALSE(in.held(in.code)) << in.name;
        // Tap, tap and press again: held on, and still held after the frame.
        in.feed(in.code, true);
        in.feed(in.code, false);
        in.feed(in.code, true);
        input_feed::newFrame();
        EXPECT_TRUE(in.held(in.code)) << in.name << " pressed again";
        in.feed(in.code, false);
        EXPECT_FALSE(in.held(in.code)) << in.name;
    }
    EXPECT_EQ(mouseHitCount(1), 4);
    // A keyboard reset drops a tap waiting for its release.
    input_feed::key(27, true, false);
    input_feed::key(27, false, false);
    resetKeyboardState();
    EXPECT_FALSE(isKeyDown(27));
    input_feed::newFrame();
    EXPECT_FALSE(isKeyDown(27));
}

TEST_F(InputTest, WheelKeyHitsAndCloseAreResetOnRead) {
    input_feed::wheel(1);
    input_feed::wheel(1);
    input_feed::wheel(-3);
    EXPECT_EQ(mouseWheelDelta(), -1);
    EXPECT_EQ(mouseWheelDelta(), 0);

    input_feed::key(27, true, false);
    input_feed::key(27, false, false);
    input_feed::key(27, true, false);
    EXPECT_EQ(keyHitCount(27), 2);
    EXPECT_EQ(keyHitCount(27), 0);
    EXPECT_TRUE(isKeyDown(27));

    EXPECT_FALSE(windowCloseAsked());
    input_feed::closeRequested();
    EXPECT_TRUE(windowCloseAsked());
    EXPECT_FALSE(windowCloseAsked());
}

TEST_F(InputTest, MousePositionIsTheLastReported) {
    input_feed::mouseMoved(10, 20);
    input_feed::mouseMoved(-5, 800);
    EXPECT_EQ(mousePosX(), -5);
    EXPECT_EQ(mousePosY(), 800);
    EXPECT_EQ(mousePosX(), -5);
}

TEST_F(InputTest, RepeatSetsHeldWithoutAHit) {
    input_feed::key(13, true, false);
    input_feed::key(13, true, true);
    input_feed::key(13, true, true);
    EXPECT_EQ(keyHitCount(13), 1);
    // After a keyboard reset a key still held reads as up until the next
    // key-down, and a repeat brings it back without counting a press.
    resetKeyboardState();
    EXPECT_FALSE(isKeyDown(13));
    input_feed::key(13, true, true);
    EXPECT_TRUE(isKeyDown(13));
    EXPECT_EQ(keyHitCount(13), 0);
    input_feed::key(13, false, false);
    EXPECT_FALSE(isKeyDown(13));
}

TEST_F(InputTest, ResetKeyboardStateLeavesTheMouseAlone) {
    input_feed::key(32, true, false);
    input_feed::key(49, true, false);
    input_feed::typed('a');
    input_feed::mouseMoved(100, 200);
    input_feed::mouseButton(1, true);
    input_feed::wheel(2);
    resetKeyboardState();
    EXPECT_FALSE(isKeyDown(32));
    EXPECT_EQ(keyHitCount(32), 0);
    EXPECT_EQ(keyHitCount(49), 0);
    EXPECT_EQ(nextTypedChar(), 0);
    EXPECT_EQ(mousePosX(), 100);
    EXPECT_EQ(mousePosY(), 200);
    EXPECT_TRUE(isMouseDown(1));
    EXPECT_EQ(mouseHitCount(1), 1);
    EXPECT_EQ(mouseWheelDelta(), 2);
}

TEST_F(InputTest, OutOfRangeCodesAreIgnored) {
    input_feed::key(-1, true, false);
    input_feed::key(256, true, false);
    input_feed::mouseButton(99, true);
    EXPECT_FALSE(isKeyDown(-1));
    EXPECT_FALSE(isKeyDown(256));
    EXPECT_EQ(keyHitCount(256), 0);
    EXPECT_EQ(mouseHitCount(99), 0);
    EXPECT_FALSE(isMouseDown(-3));
}

TEST_F(InputTest, TypedCharactersKeepTheirOrderAndSkipControlCodes) {
    for (int code : {int{'H'}, 8, 27, 9, 13, 0x00E4, 10, int{' '}})
        input_feed::typed(code);
    for (int expected : {int{'H'}, 8, 13, 0x00E4, int{' '}})
        EXPECT_EQ(nextTypedChar(), expected);
    EXPECT_EQ(nextTypedChar(), 0);
}

TEST_F(InputTest, TypedCharactersDropTheNewestWhenFull) {
    for (int i = 0; i < 300; ++i)
        input_feed::typed(1000 + i);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(nextTypedChar(), 1000 + i);
    EXPECT_EQ(nextTypedChar(), 0);
    // Room again once read.
    input_feed::typed('x');
    EXPECT_EQ(nextTypedChar(), 'x');
}

TEST_F(InputTest, AppEventsPeekTakeAndCurrent) {
    EXPECT_EQ(peekAppEvent(), 0);
    EXPECT_EQ(takeAppEvent(), 0);
    EXPECT_EQ(currentAppEventId(), 0);
    input_feed::appEvent(kAppEventSuspended);
    input_feed::appEvent(kAppEventResumed);
    EXPECT_EQ(peekAppEvent(), kAppEventSuspended);
    EXPECT_EQ(peekAppEvent(), kAppEventSuspended);
    EXPECT_EQ(takeAppEvent(), kAppEventSuspended);
    EXPECT_EQ(currentAppEventId(), kAppEventSuspended);
    EXPECT_EQ(takeAppEvent(), kAppEventResumed);
    EXPECT_EQ(peekAppEvent(), 0);
    // Taking from an empty queue keeps the last event current.
    EXPECT_EQ(takeAppEvent(), 0);
    EXPECT_EQ(currentAppEventId(), kAppEventResumed);
}

TEST_F(InputTest, AppEventQueueHoldsAtMost256) {
    for (int i = 0; i < 256; ++i)
        input_feed::appEvent(kAppEventSuspended);
    input_feed::appEvent(kAppEventResumed);
    int taken = 0;
    int last = 0;
    while (peekAppEvent() != 0) {
        last = takeAppEvent();
        ++taken;
    }
    EXPECT_EQ(taken, 256);
    EXPECT_EQ(last, kAppEventSuspended);
}

} // namespace
