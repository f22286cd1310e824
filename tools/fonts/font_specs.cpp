#include "font_specs.h"

#include <array>

namespace fonts {

namespace {

constexpr const char* kRound = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
constexpr const char* kPlain = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

constexpr Colour kSnow{255, 255, 255};
constexpr Colour kIce{214, 236, 255};
constexpr Colour kNight{22, 52, 102};
constexpr Colour kDeepNight{8, 22, 48};
constexpr Colour kInk{20, 38, 74};
constexpr Colour kInkLow{38, 70, 120};
constexpr Colour kGoldTop{255, 246, 186};
constexpr Colour kGoldBottom{255, 190, 48};
constexpr Colour kAmberTop{255, 218, 80};
constexpr Colour kAmberBottom{240, 150, 24};

// Sizes that layouts rely on: the button font (19) leaves 8 pixels each
// side of the longest caption on the small button; the dialog font (22)
// keeps the champions' column headers, centred 88 apart, apart, and the
// head bar font measures numbers as it does. The head bar font, also used
// for the points rising from the board, is gold with a deep border so it
// reads on every level background. The text font's digits are tabular, so
// the player list's points meet themselves when drawn again (see
// GlyphRenderer).
// clang-format off
constexpr std::array<FontSpec, 8> kFonts{{
    // file              outline size base line  face top   face bottom  border   radius alpha blur  shadow      alpha dx dy blur tab    shadow border hkf  vkf
    {"qv_titel.fmf",    kRound, 38, 42, 52, kSnow,     kIce,        kNight,  3.0, 255, 1, kDeepNight, 120, 3, 4, 3, false, true,  true,  3.0, 0.0},
    {"qv_button2.fmf",  kRound, 19, 33, 42, kSnow,     kIce,        kNight,  2.5, 255, 1, kDeepNight,   0, 0, 0, 0, false, false, true,  0.0, 0.0},
    {"qv_text.fmf",     kPlain, 17, 20, 26, kInk,      kInkLow,     kSnow,   2.0, 230, 1, kDeepNight,  60, 1, 2, 1, true,  true,  true,  0.0, 2.0},
    {"qv_dialog.fmf",   kRound, 22, 28, 34, kSnow,     kIce,        kNight,  2.5, 255, 1, kDeepNight,   0, 0, 0, 0, true,  false, true,  1.0, 0.0},
    {"qv_win.fmf",      kRound, 32, 36, 44, kGoldTop,  kGoldBottom, kNight,  3.0, 255, 1, kDeepNight, 110, 3, 3, 2, false, true,  true,  0.0, 0.0},
    {"qv_text_24.fmf",  kPlain, 16, 18, 24, kInk,      kInkLow,     kSnow,   2.0, 230, 1, kDeepNight,  60, 1, 2, 1, false, true,  true,  1.0, 0.0},
    {"qv_headbar.fmf",  kRound, 22, 26, 24, kAmberTop, kAmberBottom, kDeepNight, 3.0, 255, 1, kDeepNight,   0, 0, 0, 0, true,  false, true,  1.0, 0.0},
    {"qv_victory.fmf",  kRound, 26, 28, 33, kGoldTop,  kGoldBottom, kNight,  2.5, 255, 1, kDeepNight,   0, 0, 0, 0, true,  false, true,  1.0, 0.0},
}};
// clang-format on

constexpr std::array<int, 95 + 96> makeCodes() {
    std::array<int, 95 + 96> codes{};
    size_t n = 0;
    for (int c = 32; c <= 126; ++c)
        codes[n++] = c;
    for (int c = 160; c <= 255; ++c)
        codes[n++] = c;
    return codes;
}

constexpr auto kCodes = makeCodes();

} // namespace

const char* const kFallbackOutline = kPlain;

std::span<const FontSpec> allFonts() {
    return kFonts;
}

std::span<const int> coveredCodes() {
    return kCodes;
}

} // namespace fonts
