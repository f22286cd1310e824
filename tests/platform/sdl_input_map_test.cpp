#include "platform/sdl/sdl_input_map.h"

#include <gtest/gtest.h>

TEST(SdlInputMap, ScancodesGiveVirtualKeys) {
    struct Case {
        SDL_Scancode scancode;
        int vk;
    };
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
    wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(wheelNotches(wheel), 2);
}

TEST(SdlInputMap, LetterboxPositionsAreClamped) {
    EXPECT_EQ(clampToDisplay(-97, 1024), 0);
    EXPECT_EQ(clampToDisplay(511, 1024), 511);
    EXPECT_EQ(clampToDisplay(1024, 1024), 1023);
    EXPECT_EQ(clampToDisplay(900, 768), 767);
}
