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
// its glyph pictures, outline and shadow included, have their middle about
// 18 below it, the letters 22: ribbons are centred 20 below a title's y.
constexpr int kTitleInkTop = 11, kTitleInkBottom = 33, kTitleLine = 34, kTitleMiddle = 20;
// The text font (qv_text): letters start 8 pixels below the text's y.
constexpr int kTextInkTop = 8;
// Room between the ribbon and the titles, and around the line under it.
constexpr int kPad = 7, kGap = 4;
// The panel's inset from the picture's sides, room for its shadow.
constexpr int kFrameMargin = 12;

// Where a frame's title ribbon and the line under it go, in picture rows:
// the ribbon holds every title the game draws on the frame (each title's y,
// measured from the picture's top), and the picture is tall enough that the
// first line the dialogs put under the title, at a fixed screen y, starts
// below the line.
struct FrameLayout {
    int ribbonTop, ribbonBottom, line, height;
};
constexpr FrameLayout layout(int firstTitle, int lastTitle, int firstInkScreenY) {
    constexpr int reach = kTitleInkBottom - kTitleMiddle + kPad;
    static_assert(kTitleMiddle - reach <= kTitleInkTop - kPad, "the ribbon holds the letters");
    const int top = firstTitle + kTitleMiddle - reach, bottom = lastTitle + kTitleMiddle + reach;
    const int line = bottom + kGap;
    // firstInkScreenY - (384 - height / 2) >= line + 2 * kGap
    const int half = line + 2 * kGap - firstInkScreenY + 384;
    return {top, bottom, line, 2 * half};
}

// Small frame: every dialog on it has its title 37 below the frame's top,
// the framed dialogs with the frame at the screen's centre, the in-game menu
// with it 15 higher. Its panel reaches up over the main menu's logo (the
// letters' tops at screen y 154) from every dialog drawn at the centre, and
// ends below the in-game menu's lowest button (its bottom at 369 + 158);
// the picture's rows under the panel stay clear.
constexpr int kSmallTitle = 37, kSmallPanelTop = 148;
constexpr FrameLayout kSmall = [] {
    FrameLayout f = layout(kSmallTitle, kSmallTitle, 0);
    f.height = 2 * (384 - kSmallPanelTop + kFrameMargin);
    return f;
}();
constexpr int kSmallPanelHeight = (527 + 10) - (369 - kSmall.height / 2);
static_assert(kSmallPanelHeight <= kSmall.height, "the panel fits in the picture");
// The new-game prompt's first line (screen y 289) stands under the line.
static_assert(289 + kTextInkTop - (384 - kSmall.height / 2) >= kSmall.line + 2 * kGap,
              "the new-game prompt's first line clears the line under the ribbon");
// The exit prompt's first line is two title lines (each 4 more) under 37.
static_assert(37 + 2 * (kTitleLine + 4) + kTextInkTop >= kSmall.line + kGap,
              "the exit prompt's first line clears the line under the ribbon");
// Medium frame: titles 55 below its top. First line: the champions' column
// headers (title font) at screen y 193.
constexpr FrameLayout kMedium = layout(55, 55, 193 + kTitleInkTop);
// Big frame (help pages): titles 55 below its top; first line: the bombs
// page's text at screen y 170.
constexpr FrameLayout kBig = layout(55, 55, 170 + kTextInkTop);

// A dialog frame with its title ribbon and the ornament line under it; its
// panel fills the picture or, when given, its top panelHeight rows.
void popup(Output& out, const char* path, int w, const FrameLayout& f, int panelHeight = 0) {
    Pic pic(w, f.height);
    Pic panel(w, panelHeight > 0 ? panelHeight : f.height);
    frostPanel(panel, kFrameMargin, 30, kPanelTop, kPanelBottom, true);
    cairo_set_source_surface(pic.cr, panel.surface, 0, 0);
    cairo_paint(pic.cr);
    cairo_t* cr = pic.cr;
    roundRect(cr, 40, f.ribbonTop, w - 80, f.ribbonBottom - f.ribbonTop, 20);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, f.ribbonTop, 0, f.ribbonBottom);
    addStop(p, 0, hex(0x6f9fdc));
    addStop(p, 1, hex(0x3f6fb3));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x2b4f85));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // a thin ornament line under the ribbon
    setColor(cr, hex(0x9ab8dc));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 70, f.line);
    cairo_line_to(cr, w - 70, f.line);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    snowflake(cr, 70, f.line, 5, 0, 1.3);
    snowflake(cr, w - 70, f.line, 5, 0, 1.3);
    out.png(path, pic);
}

} // namespace

void writeDialogs(Output& out) {
    popup(out, "data/ui/popupsmall.png", 440, kSmall, kSmallPanelHeight);
    popup(out, "data/ui/popupmedium.png", 640, kMedium);
    popup(out, "data/ui/popupbig.png", 920, kBig);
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
    {
        Pic pic(300, 24);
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
        Pic pic(36, 36);
        softShadow(
            pic, [](cairo_t* c) { cairo_arc(c, 18, 18, 14, 0, 2 * kPi); }, 1, 2, 2, 0.4);
        cairo_arc(pic.cr, 18, 18, 14, 0, 2 * kPi);
        shadedFill(pic.cr, hex(0x5e9ae0), 4, 4, 28, 28);
        shine(pic.cr, 4, 4, 28, 28, 0.7);
        outline(pic.cr, hex(0x5e9ae0), 2, 0.55);
        cairo_new_path(pic.cr);
        cairo_set_source_rgba(pic.cr, 1, 1, 1, 0.9);
        snowflake(pic.cr, 18, 18, 7, 0, 1.5);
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
        // truncated = 20; the band lies behind that row's letters down to
        // their baseline (y + 23) and starts at y + 11, below every layer of
        // the row above (its outline reaches y - 20 + 31) and of the column
        // headers (y - 28 + 36), so it need not reach the letters' tops
        constexpr int kRow = 20, centre = kRow - 11, bandTop = 11, bandBottom = 23;
        constexpr int half = std::max(centre - (bandTop - 4), bandBottom - centre);
        Pic pic(470, 2 * half);
        const double top = half - centre + bandTop;
        roundRect(pic.cr, 2, top, 466, bandBottom - bandTop, (bandBottom - bandTop) / 2.0);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + bandBottom - bandTop);
        addStop(p, 0, hex(0xffe58a), 0.9);
        addStop(p, 1, hex(0xf0b83a), 0.9);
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
