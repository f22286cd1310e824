/*
 * Turns SDL input values into the game's own numbers and maps pointer positions onto the picture.
 * Keys go through a table indexed by scancode, built once on first use from numeric ranges and a
 * list of named keys; mouse buttons and wheel steps are mapped directly. fitLetterbox places the
 * picture, at its own aspect ratio, centred in the output. pointerToPicture undoes that placement
 * for the pointer, using the window size, the output size and the box.
 */
#include "platform/sdl/sdl_input_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <array>

namespace {

// One scancode and the key number it yields.
struct KeyPair {
    SDL_Scancode scancode;
    int vk;
};

// Keys other than letters, digits and function keys, which follow from
// their ranges below.
constexpr KeyPair kNamedKeys[] = {
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_LSHIFT, 16},
    {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},
    {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_LALT, 18},
    {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// Entries that are never set stay 0, which means no key. Named keys are written last, so they
// replace any range entry for the same scancode.
std::array<unsigned char, SDL_NUM_SCANCODES> buildKeyTable() {
    std::array<unsigned char, SDL_NUM_SCANCODES> table{};
    for (int i = 0; i < 26; ++i)
        table[SDL_SCANCODE_A + i] = static_cast<unsigned char>('A' + i);
    // The top row by position: 1..9 then 0.
    for (int i = 0; i < 9; ++i)
        table[SDL_SCANCODE_1 + i] = static_cast<unsigned char>('1' + i);
    table[SDL_SCANCODE_0] = '0';
    // Keypad 1..9 then 0, as VK_NUMPAD1..9.
    for (int i = 0; i < 9; ++i)
        table[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(97 + i);
    for (int i = 0; i < 12; ++i)
        table[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(112 + i);
    for (int i = 0; i < 12; ++i)
        table[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(124 + i);
    for (const KeyPair& k : kNamedKeys)
        table[k.scancode] = static_cast<unsigned char>(k.vk);
    return table;
}

} // namespace

int virtualKeyFromScancode(SDL_Scancode sc) {
    // The table is built once, on the first call; C++11 makes this function-local static
    // initialisation thread-safe.
    static const auto table = buildKeyTable();
    // A scancode out of range gives 0 instead of reading past the table.
    if (sc < 0 || sc >= SDL_NUM_SCANCODES) return 0;
    return table[sc];
}

int gameMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}

int wheelNotches(const SDL_MouseWheelEvent& wheel) {
    // Only the integer y step is used. A flipped direction is negated, so the wheel always reports
    // one sign convention.
    return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
}

int clampToDisplay(int value, int size) {
    // The upper bound is kept at 0 or more, so a size of 0 gives 0 instead of an invalid clamp
    // range.
    return std::clamp(value, 0, std::max(size - 1, 0));
}

Letterbox fitLetterbox(int outputW, int outputH, int pictureW, int pictureH) {
    // If any size is zero or negative, the box is the picture's own size at the origin, with
    // negative sizes raised to 0.
    if (outputW <= 0 || outputH <= 0 || pictureW <= 0 || pictureH <= 0)
        return {0, 0, std::max(pictureW, 0), std::max(pictureH, 0)};
    // The output is wider than the picture when outputW / outputH > pictureW / pictureH.
    const int64_t wide = int64_t{outputW} * pictureH;
    const int64_t tall = int64_t{outputH} * pictureW;
    int w = outputW, h = outputH;
    // Example: output 1920x1200 and picture 640x480 give wide = 921600 and tall = 768000. Since
    // wide is larger, w = 768000/480 = 1600 and h = 1200, so the box sits at (160, 0). Integer
    // division rounds the box size down.
    if (wide > tall)
        w = static_cast<int>(tall / pictureH);
    else
        h = static_cast<int>(wide / pictureW);
    return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

int pointerToPicture(int windowPos, int windowSize, int outputSize, int boxPos, int boxSize,
                     int pictureSize) {
    // With no usable window or box size, the position is taken as a picture pixel as it is and
    // only clamped.
    if (windowSize <= 0 || boxSize <= 0) return clampToDisplay(windowPos, pictureSize);
    // Example: window 960 wide, output 1920, box at 160 with width 1600, picture 640. Window x 480
    // becomes output 960, then (960-160)*640/1600 = 320.
    const double output = static_cast<double>(windowPos) * outputSize / windowSize;
    const double picture = (output - boxPos) * pictureSize / boxSize;
    // floor keeps each pixel's whole span on that pixel. Anything outside the box is clamped to
    // the nearest edge of the picture.
    return clampToDisplay(static_cast<int>(std::floor(picture)), pictureSize);
}
