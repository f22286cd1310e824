// Dialog frames, buttons and the controls inside dialogs.
#include "tools/pictures/groups.h"
#include "tools/pictures/shapes.h"
#include "tools/pictures/widgets.h"

#include <algorithm>
#include <cmath>

namespace {

const Rgb kPanelTop = hex(0xeef5fc), kPanelBottom = hex(0xc3d6ec);
const Rgb kButton = hex(0x4f86cf);

// The dialog title font (qv_dialog in tools/fonts/font_specs.cpp): a line box
// of 34 pixels whose letters reach from 11 to 33 pixels below the title's y;
// its glyph pictures, outline and shadow included, reach from the title's y
// down to 36 below it.
constexpr int kTitleInkTop = 11, kTitleInkBottom = 33, kTitleBox = 36;
// The text font (qv_text): letters start 8 pixels below the text's y.
constexpr int kTextInkTop = 8;
// Room between a title band's edge and the titles it holds.
constexpr int kPad = 4;
// The panel's inset from the picture's sides, room for its shadow.
constexpr int kFrameMargin = 12;

// A frame picture: its size, the rows of its title band (every title the
// game draws on the frame lies inside it), the ornament line under the band
// (0: none), the panel's last row, the rows of a frosted footer that the
// dialogs' lowest buttons stand on (0: none) and a faint snowflake emblem in
// the body (radius 0: none), all in picture rows.
struct FrameLayout {
    int width, height;
    int bandTop, bandBottom, line;
    int panelBottom;
    int footerTop;
    double emblemY, emblemRadius;
};

// The band that holds titles whose y lie firstTitle to lastTitle below the
// picture's top.
constexpr int bandTop(int firstTitle) {
    return firstTitle - kPad;
}
constexpr int bandBottom(int lastTitle) {
    return lastTitle + kTitleBox + kPad;
}
// A frame whose panel fills the picture, with its band holding titles
// firstTitle to lastTitle below its top and the ornament line under it.
constexpr FrameLayout fullFrame(int width, int height, int firstTitle, int lastTitle, int footerTop,
                                double emblemY, double emblemRadius) {
    return {width,
            height,
            bandTop(firstTitle),
            bandBottom(lastTitle),
            bandBottom(lastTitle) + 3,
            height - kFrameMargin,
            footerTop,
            emblemY,
            emblemRadius};
}

// Small frame. Its dialogs put the title 37 below its top (drawn centred on
// the screen), 55 (the exit prompt) and 70 (the in-game menu, which draws
// the frame 15 higher but measures the title from the centred frame's top).
// The exit prompt's first line follows at 37 + 2 x 38 = 113: the band ends
// above it, with no ornament line. The panel reaches up over the main
// menu's logo (the letters' tops at screen y 154) from every dialog drawn at
// the centre and ends 8 below the in-game menu's lowest button (its solid
// pixels end at 369 + 24 + 130); the picture's rows under the panel stay
// clear. The in-game menu's buttons begin about 110 rows under its band and
// the exit prompt's 140 under its second line: the emblem fills the body.
constexpr int kSmallHeight = 2 * (384 - 148 + kFrameMargin);
constexpr FrameLayout kSmall = {440,         kSmallHeight,
                                bandTop(37), bandBottom(70),
                                0,           (369 + 24 + 130 + 8) - (369 - kSmallHeight / 2) + 1,
                                0,           226,
                                104};
static_assert(kSmall.bandBottom < 37 + 2 * 38, "the exit prompt's first line is off the band");
static_assert(kSmall.bandTop >= kFrameMargin + 16, "the band stands on the panel");
// Under the centred dialogs' buttons (their solid pixels end at 484 + 24)
// the panel ends within 40 rows.
static_assert(384 - kSmallHeight / 2 + kSmall.panelBottom - (484 + 24) <= 40,
              "no bare band under the prompts' buttons");
static_assert(289 - (384 - kSmallHeight / 2) >= kSmall.bandBottom + 8,
              "the new-game prompt's first line clears the band");

// Medium frame: titles 55 below its top, the level details' 48 (its frame
// drawn at 391). First line: the champions' column headers at screen y 193,
// 96 below the top. The footer holds the "ok" buttons at 586 and 610 and the
// level details' buttons at 604 (frame at 391), and begins within 40 rows of
// the options' and the player list's "ok" at 564. Between the options' sound
// slider (T = 384) and their checkbox at 480 the emblem fills the body.
constexpr int kMediumHeight = 574;
constexpr FrameLayout kMedium =
    fullFrame(640, kMediumHeight, 48, 55, (564 + 24 + 36) - (384 - kMediumHeight / 2),
              427 - (384 - kMediumHeight / 2), 70);
static_assert(kMedium.line + 4 <= 193 + kTitleInkTop - (384 - kMediumHeight / 2),
              "the champions' headers clear the line");

// Big frame (help pages): titles 55 below its top; first line: the bombs
// page's text at screen y 170. The footer holds the page buttons at 610 and
// begins under the lowest texts of the pages (the first page's sixth line,
// the second page's mode captions).
constexpr int kBigHeight = 626;
constexpr FrameLayout kBig =
    fullFrame(920, kBigHeight, 55, 55, (610 - 24 - 9) - (384 - kBigHeight / 2), 0, 0);
static_assert(kBig.line + 4 <= 170 + kTextInkTop - (384 - kBigHeight / 2),
              "the bombs page's text clears the line");

// A band of the frame's own: a rounded strip from x 40 to the width - 40.
void band(cairo_t* cr, int width, double top, double bottom, double radius, Rgb upper, Rgb lower,
          Rgb edge) {
    roundRect(cr, 40, top, width - 80, bottom - top, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(p, 0, upper);
    addStop(p, 1, lower);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A dialog frame with its title band and, as its layout says, the ornament
// line, the body's emblem and the footer.
void popup(Output& out, const char* path, const FrameLayout& f) {
    const int w = f.width;
    Pic pic(w, f.height);
    Pic panel(w, f.panelBottom + kFrameMargin);
    frostPanel(panel, kFrameMargin, 30, kPanelTop, kPanelBottom, true);
    cairo_set_source_surface(pic.cr, panel.surface, 0, 0);
    cairo_paint(pic.cr);
    cairo_t* cr = pic.cr;
    if (f.emblemRadius > 0) {
        cairo_set_source_rgba(cr, 0.45, 0.62, 0.85, 0.2);
        snowflake(cr, w / 2.0, f.emblemY, f.emblemRadius, 5, 7);
        cairo_arc(cr, w / 2.0, f.emblemY, f.emblemRadius * 0.18, 0, 2 * kPi);
        cairo_fill(cr);
    }
    if (f.footerTop > 0) {
        band(cr, w, f.footerTop, f.panelBottom - 8, 18, hex(0xdbe7f5), hex(0xb4cbe6),
             hex(0x8fb0d8));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        for (int i = 0; i < 2; ++i)
            snowflake(cr, i ? w - 70 : 70, (f.footerTop + f.panelBottom - 8) / 2.0, 9, 2, 1.6);
    }
    band(cr, w, f.bandTop, f.bandBottom, 20, hex(0x6f9fdc), hex(0x3f6fb3), hex(0x2b4f85));
    if (f.line > 0) {
        // a thin ornament line under the band
        setColor(cr, hex(0x9ab8dc));
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, 70, f.line);
        cairo_line_to(cr, w - 70, f.line);
        cairo_stroke(cr);
        snowflake(cr, 70, f.line, 9, 0, 1.6);
        snowflake(cr, w - 70, f.line, 9, 0, 1.6);
    }
    out.png(path, pic);
}

} // namespace

void writeDialogs(Output& out) {
    popup(out, "data/ui/popupsmall.png", kSmall);
    popup(out, "data/ui/popupmedium.png", kMedium);
    popup(out, "data/ui/popupbig.png", kBig);
    {
        Pic pic(320, 88);
        buttonFace(pic, 5, 30, kButton, false);
        snowCap(pic.cr, 30, 7, 260, 8, 77);
        out.png("data/ui/buttonlarge.png", pic);
    }
    {
        // the player list's buttons stand 159 apart (353, 512, 671): the
        // small button leaves a gap of 3 between them
        constexpr int width = 159 - 3;
        Pic pic(width, 56);
        buttonFace(pic, 4, 20, kButton, false);
        snowCap(pic.cr, 20, 5, width - 40, 5, 78);
        out.png("data/ui/buttonsmall.png", pic);
    }
    {
        Pic pic(40, 40);
        roundRect(pic.cr, 4, 4, 32, 32, 8);
        shadedFill(pic.cr, hex(0xf4f8fc), 4, 4, 32, 32);
        outline(pic.cr, hex(0x6f95c4), 2.5, 0.3);
        cairo_new_path(pic.cr);
        roundRect(pic.cr, 9, 9, 22, 22, 5);
        setColor(pic.cr, hex(0xc8d8ea));
        cairo_fill(pic.cr);
        out.png("data/ui/cb.png", pic);
    }
    {
        Pic pic(40, 40);
        cairo_t* cr = pic.cr;
        cairo_move_to(cr, 6, 20);
        cairo_line_to(cr, 15, 31);
        cairo_line_to(cr, 35, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, hex(0x1f5e2a));
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0x5fd35a));
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
        out.png("data/ui/h.png", pic);
    }
    // The options' slider: the track is drawn centred at the slider's y T,
    // the knob at T + 3 and the words "quiet" and "loud" at T - 20, whose
    // letters have their middle 4 or 5 above T: the track's bar and the
    // knob's ball lie 4 above their pictures' centres, level with the words.
    constexpr int kSliderLift = 4;
    {
        Pic pic(300, 24 + 2 * kSliderLift);
        roundRect(pic.cr, 4, 6, 292, 12, 6);
        setColor(pic.cr, hex(0x2c4a7a), 0.85);
        cairo_fill_preserve(pic.cr);
        cairo_set_source_rgba(pic.cr, 1, 1, 1, 0.7);
        cairo_set_line_width(pic.cr, 1.5);
        cairo_stroke(pic.cr);
        for (int i = 0; i <= 10; ++i) {
            setColor(pic.cr, hex(0xa8c4e6));
            cairo_arc(pic.cr, 10 + i * 28, 12, 1.5, 0, 2 * kPi);
            cairo_fill(pic.cr);
        }
        out.png("data/ui/optionstrack.png", pic);
    }
    {
        constexpr int y = 17, h = 2 * (y + 3 + kSliderLift);
        Pic pic(36, h);
        softShadow(
            pic, [](cairo_t* c) { cairo_arc(c, 18, y, 14, 0, 2 * kPi); }, 1, 2, 2, 0.4);
        cairo_arc(pic.cr, 18, y, 14, 0, 2 * kPi);
        shadedFill(pic.cr, hex(0x5e9ae0), 4, y - 14, 28, 28);
        shine(pic.cr, 4, y - 14, 28, 28, 0.7);
        outline(pic.cr, hex(0x5e9ae0), 2, 0.55);
        cairo_new_path(pic.cr);
        cairo_set_source_rgba(pic.cr, 1, 1, 1, 0.9);
        snowflake(pic.cr, 18, y, 7, 0, 1.5);
        out.png("data/ui/bnmove2.png", pic);
    }
    {
        // player table, drawn centred at screen y 364; its header, in the
        // title font, stands at screen y 226 (8 above the list's top, which
        // is computed from the screen centre: 384 - 300 / 2)
        Pic pic(480, 300);
        frostPanel(pic, 6, 20, hex(0xf6faff), hex(0xdbe7f4), false);
        const int headerY = 226 - (364 - 150);
        roundRect(pic.cr, 14, headerY + kTitleInkTop - 2, 452, kTitleInkBottom - kTitleInkTop + 3,
                  12);
        setColor(pic.cr, hex(0xbcd0ea));
        cairo_fill(pic.cr);
        out.png("data/ui/playermenu.png", pic);
    }
    {
        // the current player's highlight, centred at y + R - 11 for a row
        // whose text stands at y, R = 0.8 x 26 (the text font's line box)
        // truncated = 20: a band as tall as the name's letters (y + 6 to
        // y + 24), ending above the next row's (y + 20 + 6). Its upper part
        // lies over the outline and shadow of the row above (down to
        // y - 20 + 31) and of the column headers (y - 28 + 36), drawn before
        // it: the band is translucent enough to leave them showing.
        constexpr int kRow = 20, centre = kRow - 11, bandTop = 5, bandBottom = 25;
        constexpr int half = std::max(centre - (bandTop - 2), bandBottom + 2 - centre);
        Pic pic(470, 2 * half);
        const double top = half - centre + bandTop;
        roundRect(pic.cr, 2, top, 466, bandBottom - bandTop, (bandBottom - bandTop) / 2.0);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + bandBottom - bandTop);
        addStop(p, 0, hex(0xffe58a), 0.7);
        addStop(p, 1, hex(0xf0b83a), 0.75);
        cairo_set_source(pic.cr, p);
        cairo_fill(pic.cr);
        cairo_pattern_destroy(p);
        out.png("data/ui/bar.png", pic);
    }
    {
        Pic pic(320, 64);
        roundRect(pic.cr, 4, 4, 312, 56, 18);
        setColor(pic.cr, hex(0xffffff));
        cairo_fill_preserve(pic.cr);
        setColor(pic.cr, hex(0x5f86b8));
        cairo_set_line_width(pic.cr, 3);
        cairo_stroke(pic.cr);
        roundRect(pic.cr, 9, 9, 302, 12, 6);
        setColor(pic.cr, hex(0xdce8f5));
        cairo_fill(pic.cr);
        out.png("data/ui/createplayer.png", pic);
    }
    {
        // champions table, centred at screen y 392: it starts under the
        // column headers (title font at screen y 193) and is as tall again
        // below the centre, which still clears the "ok" button (its top at
        // 586 - 28); rows k = 0..6 have their text at 238 + 46 k
        constexpr int top = 193 + kTitleInkBottom + 4, height = 2 * (392 - top);
        static_assert(392 + height / 2 <= 586 - 28, "the table clears the ok button");
        static_assert(238 + 46 * 6 + 23 <= 392 + height / 2, "the table holds the seventh row");
        Pic pic(460, height);
        frostPanel(pic, 6, 22, hex(0xf6faff), hex(0xdbe7f4), false);
        for (int k = 0; k < 7; ++k) {
            const double y = 238 + 46 * k + 2 - top;
            roundRect(pic.cr, 18, y, 424, 28, 12);
            setColor(pic.cr, k % 2 ? hex(0xe4edf8) : hex(0xd0e0f2));
            cairo_fill(pic.cr);
        }
        // rank medals for the first three rows (rank column at x 323 on
        // screen): gold, silver and bronze, each shaded with a dark rim so
        // that it shows on the pale rows (silver most of all)
        const uint32_t medal[3] = {0xcf9010, 0x8e9bb0, 0xb8692e};
        for (int k = 0; k < 3; ++k) {
            const double mx = 323 - (512 - 460 / 2), my = 238 + 46 * k + 16 - top;
            cairo_arc(pic.cr, mx, my, 14, 0, 2 * kPi);
            shadedFill(pic.cr, hex(medal[k]), mx - 14, my - 14, 28, 28);
            outline(pic.cr, hex(medal[k]), 2, 0.6);
            cairo_new_path(pic.cr);
        }
        out.png("data/ui/scores.png", pic);
    }
    {
        Pic pic(420, 40);
        roundRect(pic.cr, 2, 4, 416, 32, 14);
        setColor(pic.cr, hex(0xd0e0f2));
        cairo_fill(pic.cr);
        out.png("data/ui/scoresbar.png", pic);
    }
}
