/*
 * Table-driven checks of the mappings from SDL input to the game: scancodes to key numbers, mouse
 * buttons, wheel notches, and the letterbox. The letterbox places the picture in the renderer's
 * output, and pointer positions are mapped back through it into picture coordinates. The pointer
 * cases reuse box figures from the fit cases, such as 32 and 960 for a 1280x1024 output, so a
 * point on a fitted box's edge lands on the picture's edge.
 */
#include "platform/sdl/sdl_input_map.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SdlInputMap, ScancodesGiveVirtualKeys) {
    struct Case {
        SDL_Scancode scancode;
        int vk;
    };
    // Letters and the digit row give their uppercase character codes, and keypad digits count up
    // from 96. Left and right Shift, Ctrl and Alt share one value each. A scancode with no mapping
    // gives 0, and so does SDL_NUM_SCANCODES, the end of the range.
    const Case cases[] = {
        {SDL_SCANCODE_A, 65},      {SDL_SCANCODE_Z, 90},        {SDL_SCANCODE_1, 49},
        {SDL_SCANCODE_3, 51},      {SDL_SCANCODE_9, 57},        {SDL_SCANCODE_0, 48},
        {SDL_SCANCODE_KP_1, 97},   {SDL_SCANCODE_KP_9, 105},    {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, 32},  {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_F1, 112},    {SDL_SCANCODE_F10, 121},     {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_LEFT, 37},   {SDL_SCANCODE_UP, 38},       {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},   {SDL_SCANCODE_LSHIFT, 16},   {SDL_SCANCODE_RSHIFT, 16},
        {SDL_SCANCODE_LCTRL, 17},  {SDL_SCANCODE_RCTRL, 17},    {SDL_SCANCODE_LALT, 18},
        {SDL_SCANCODE_RALT, 18},   {SDL_SCANCODE_DELETE, 46},   {SDL_SCANCODE_MINUS, 189},
        {SDL_SCANCODE_UNKNOWN, 0}, {SDL_SCANCODE_MUTE, 0},      {SDL_NUM_SCANCODES, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyFromScancode(c.scancode), c.vk) << "scancode " << c.scancode;
}

TEST(SdlInputMap, RightButtonIsTwoMiddleIsThree) {
    // SDL numbers the middle button 2 and the right button 3, and the game wants them the other
    // way round. Extra buttons such as X1 give 0.
    EXPECT_EQ(gameMouseButton(SDL_BUTTON_LEFT), 1);
    EXPECT_EQ(gameMouseButton(SDL_BUTTON_RIGHT), 2);
    EXPECT_EQ(gameMouseButton(SDL_BUTTON_MIDDLE), 3);
    EXPECT_EQ(gameMouseButton(SDL_BUTTON_X1), 0);
}

TEST(SdlInputMap, WheelAwayFromUserIsPositiveEvenWhenFlipped) {
    SDL_MouseWheelEvent wheel{};
    wheel.y = 2;
    wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    EXPECT_EQ(wheelNotches(wheel), 2);
    wheel.y = -2;
    // The flipped direction negates y, so -2 when flipped counts as 2 notches away from the user.
    wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(wheelNotches(wheel), 2);
}

TEST(SdlInputMap, LetterboxPositionsAreClamped) {
    EXPECT_EQ(clampToDisplay(-97, 1024), 0);
    EXPECT_EQ(clampToDisplay(511, 1024), 511);
    EXPECT_EQ(clampToDisplay(1024, 1024), 1023);
    EXPECT_EQ(clampToDisplay(900, 768), 767);
}

// The picture in the renderer's output: as large as fits, centred, margins
// left and right on wide outputs and above and below on tall ones.
TEST(SdlInputMap, LetterboxFitsThePictureIntoTheOutput) {
    const struct {
        int outW, outH;
        Letterbox box;
    } cases[] = {
        {1024, 768, {0, 0, 1024, 768}},     {1280, 1024, {0, 32, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}}, {2048, 1536, {0, 0, 2048, 1536}},
        {800, 800, {0, 100, 800, 600}},     {0, 0, {0, 0, 1024, 768}},
    };
    for (const auto& c : cases) {
        // The scale is the smaller of the two ratios. For 1920x1080 that is min(1.875, 1.406),
        // giving 1440x1080, centred at x = (1920 - 1440) / 2 = 240. A 0x0 output gives the whole
        // picture at the origin.
        const Letterbox b = fitLetterbox(c.outW, c.outH, 1024, 768);
        EXPECT_EQ(std::vector<int>({b.x, b.y, b.w, b.h}),
                  std::vector<int>({c.box.x, c.box.y, c.box.w, c.box.h}))
            << c.outW << "x" << c.outH;
    }
}

TEST(SdlInputMap, PointerGoesThroughTheSameLetterbox) {
    const struct {
        int pos, windowSize, outputSize, boxPos, boxSize, pictureSize, expected;
    } cases[] = {
        {500, 1024, 1024, 0, 1024, 1024, 500},    // the picture fills the window
        {32, 1024, 1024, 32, 960, 768, 0},        // the box's top row (1280x1024 output)
        {991, 1024, 1024, 32, 960, 768, 767},     // its last row
        {512, 1024, 1024, 32, 960, 768, 384},     // (512 - 32) * 768 / 960
        {10, 1024, 1024, 32, 960, 768, 0},        // in the margin
        {1100, 1080, 1080, 0, 1080, 768, 767},    // beyond the window
        {640, 1280, 2560, 0, 2560, 1024, 512},    // a high-density window
        {1200, 1920, 1920, 240, 1440, 1024, 682}, // (1200 - 240) * 1024 / 1440
        {300, 0, 0, 0, 0, 1024, 300},             // nothing known yet: as it is
    };
    // The position is scaled from window to output pixels, shifted by the box, scaled to the
    // picture and clamped. 640 of 1280 becomes 1280 of 2560, which is 512 of 1024. 1100 gives 782,
    // which is clamped to 767.
    for (const auto& c : cases)
        EXPECT_EQ(
            pointerToPicture(c.pos, c.windowSize, c.outputSize, c.boxPos, c.boxSize, c.pictureSize),
            c.expected)
            << c.pos << " of " << c.windowSize;
}
