// The game screen's bars, buttons and the bonus creature.
#include "tools/pictures/groups.h"
#include "tools/pictures/shapes.h"
#include "tools/pictures/widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The bar gradient's two ends, shared with the goal panel so its lowered middle matches the band.
const Rgb kBarTop = hex(0x5b86c4), kBarBottom = hex(0x2f4f8a);

// Fills a rounded bar with the top-to-bottom gradient, strokes a dark rim, then lays an 18% white
// band over the top 40%, inset by 3 px. The gradient runs from y to y + h, so it follows the bar
// wherever it is drawn.
void barBody(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundRect(cr, x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(p, 0, kBarTop);
    addStop(p, 1, kBarBottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x1d3360));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundRect(cr, x + 3, y + 3, w - 6, h * 0.4, r - 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
}

// A sunken field for numbers.
void well(cairo_t* cr, double x, double y, double w, double h) {
    // A corner radius of h/2 makes both ends fully round.
    roundRect(cr, x, y, w, h, h / 2);
    setColor(cr, hex(0x1b2f57), 0.8);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The face is shaded within its bounding square; both hands start at the centre, one straight up
// and 0.65 r long, the other to (0.5 r, 0.15 r) right of it.
void clockIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    shadedFill(cr, hex(0xf2f6fb), cx - r, cy - r, 2 * r, 2 * r);
    outline(cr, hex(0x6d8fb8), 1.5, 0.3);
    cairo_new_path(cr);
    setColor(cr, hex(0x28406e));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.65);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.15);
    cairo_stroke(cr);
}

// Fourteen overlapping green blobs within 0.6 r of the centre; the fixed seed gives the same clump
// on every call.
void mossIcon(cairo_t* cr, double cx, double cy, double r) {
    Rng rng(99);
    for (int i = 0; i < 14; ++i) {
        double a = rng.range(0, 2 * kPi), d = rng.range(0, r * 0.6);
        setColor(cr, mix(hex(0x3c7a30), hex(0x9ad25e), rng.uni()));
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), rng.range(r * 0.3, r * 0.5), 0,
                  2 * kPi);
        cairo_fill(cr);
    }
}

// The head bar's lowered middle, which holds the five goal slots (centred
// at x 412 + 50 i) and, on the win screen, the caption "Points in this
// game" (about 280 pixels wide, centred at 512) with 8 pixels or more each
// side; it keeps clear of the time's well on its left.
constexpr int kTimeWellRight = 352, kGoalPanelLeft = 358, kGoalPanelWidth = 308;
// 358 ≥ 352 + 6 holds exactly and 358 + 308 / 2 = 512, so changing any of these constants means
// checking both asserts.
static_assert(kGoalPanelLeft >= kTimeWellRight + 6, "the goal panel clears the time");
static_assert(kGoalPanelLeft + kGoalPanelWidth / 2 == 512, "the goal panel is centred");
// The panel runs from y 4 to 84, below the band's bottom at 64, which is why the head bar's canvas
// is 88 tall.
constexpr int kGoalPanelTop = 4, kGoalPanelHeight = 80;
constexpr unsigned kHeadBarSnow = 31; // the seed of the head bar's snow cap

// Draws the panel at fixed screen coordinates. With slots it adds five sunken slots 44 by 70 at y
// 6, centred at 412 + 50 i, so they cover x 390 to 634 and leave 32 px spare inside the panel's
// 358 to 666; drawGoalPanelCover calls it without them.
void goalPanel(cairo_t* cr, bool slots) {
    roundRect(cr, kGoalPanelLeft, kGoalPanelTop, kGoalPanelWidth, kGoalPanelHeight, 18);
    cairo_pattern_t* p =
        cairo_pattern_create_linear(0, kGoalPanelTop, 0, kGoalPanelTop + kGoalPanelHeight);
    addStop(p, 0, lighter(kBarTop, 0.1));
    addStop(p, 1, kBarBottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x1d3360));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; slots && i < 5; ++i) {
        double x = 412 + 50 * i;
        roundRect(cr, x - 22, 6, 44, 70, 12);
        setColor(cr, hex(0x1b2f57), 0.55);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// Draws the full head bar at the given scale, with every step in 1024-wide screen coordinates.
// Order matters: shadow, band, panel, then snow over both, then the icons and number wells on top.
void headBar(Pic& pic, double scale) {
    cairo_t* cr = pic.cr;
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    double w = 1024;
    // main band with a lowered middle holding the goal slots
    softShadow(
        pic,
        [&](cairo_t* c) {
            // The callback scales its own context by the same factor so the shadow's shape matches
            // the scaled bar.
            cairo_scale(c, scale, scale);
            roundRect(c, 4, 2, w - 8, 62, 16);
        },
        0, 4, 3, 0.5);
    barBody(cr, 4, 2, w - 8, 62, 16);
    goalPanel(cr, true);
    // The seed is shared with drawGoalPanelCover, which redraws this snow with the same arguments,
    // so the cover matches the bar exactly at scale 1.
    snowCap(cr, 20, 4, w - 40, 7, kHeadBarSnow);
    // moss count, time and score
    mossIcon(cr, 82, 28, 13);
    well(cr, 100, 12, 100, 32);
    clockIcon(cr, 222, 28, 12);
    // The time well runs from x 234 to 352; its right edge is the constant the goal panel's assert
    // checks.
    well(cr, kTimeWellRight - 118, 12, 118, 32);
    well(cr, 740, 12, 200, 32);
    cairo_restore(cr);
}

// White icon strokes for game type 1 (swap), 2 (chain) and any other value (group), centred at
// (cx, cy); the items come from drawItem, which restores the context after each call.
void gameTypeIcon(cairo_t* cr, int type, double cx, double cy) {
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (type == 1) {
        // swap: two curved arrows trading places
        drawItem(cr, 1, cx - 16, cy, 0.42);
        drawItem(cr, 2, cx + 16, cy, 0.42);
        setColor(cr, {1, 1, 1});
        // In cairo's y-down space the angles −0.85π to −0.15π give the upper arc and the second
        // pair the lower one; each arc gets a short two-segment arrowhead at its end.
        cairo_arc(cr, cx, cy + 2, 15, -kPi * 0.85, -kPi * 0.15);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + 13, cy - 12);
        cairo_line_to(cr, cx + 14, cy - 4);
        cairo_line_to(cr, cx + 6, cy - 6);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy - 2, 15, kPi * 0.15, kPi * 0.85);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - 13, cy + 12);
        cairo_line_to(cr, cx - 14, cy + 4);
        cairo_line_to(cr, cx - 6, cy + 6);
        cairo_stroke(cr);
    } else if (type == 2) {
        // chain: a path of linked items
        const double pts[4][2] = {{-22, 6}, {-8, -6}, {8, 6}, {22, -6}};
        // The items are drawn after the stroke, so they cover the line's corners.
        cairo_move_to(cr, cx + pts[0][0], cy + pts[0][1]);
        for (auto& p : pts)
            cairo_line_to(cr, cx + p[0], cy + p[1]);
        cairo_stroke(cr);
        for (auto& p : pts)
            drawItem(cr, 3, cx + p[0], cy + p[1], 0.3);
    } else {
        // group: a cluster of touching items
        const double pts[4][2] = {{-9, -7}, {9, -7}, {-9, 9}, {9, 9}};
        for (auto& p : pts)
            drawItem(cr, 4, cx + p[0], cy + p[1], 0.38);
    }
}

// Draws the bonus creature centred at w / 2; hit swaps the eyes for crosses and the smile for an
// open mouth, and adds three stars above the head.
void creature(cairo_t* cr, double w, double h, bool hit) {
    double cx = w / 2;
    Rgb fur = hex(0x8fc8f0), belly = hex(0xe8f4ff);
    // body (fluffy snow imp), head at the top
    cairo_new_path(cr);
    Rng rng(hit ? 7 : 7);
    // 22 points alternating radius 43 and 39, stretched 1.25 times vertically around y 74, give a
    // furry rim from about y 20 to 128; after cairo_new_path the first cairo_line_to acts as a
    // move_to.
    for (int i = 0; i < 22; ++i) {
        double a = i * 2 * kPi / 22;
        double r = 40 + (i % 2 ? 3 : -1);
        cairo_line_to(cr, cx + r * std::cos(a), 74 + r * 1.25 * std::sin(a));
    }
    cairo_close_path(cr);
    shadedFill(cr, fur, cx - 42, 24, 84, 104);
    outline(cr, fur, 2.5, 0.55);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, 88);
    cairo_scale(cr, 24, 28);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setColor(cr, belly, 0.9);
    cairo_fill(cr);
    // ears
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * 18, 34);
        cairo_line_to(cr, cx + s * 34, 6);
        cairo_line_to(cr, cx + s * 36, 38);
        cairo_close_path(cr);
        shadedFill(cr, fur, cx - 36, 6, 72, 34);
        outline(cr, fur, 2, 0.55);
        cairo_new_path(cr);
    }
    // eyes
    for (int s = -1; s <= 1; s += 2) {
        double ex = cx + s * 15, ey = 52;
        if (hit) {
            setColor(cr, hex(0x1c2a4a));
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, ex - 6, ey - 6);
            cairo_line_to(cr, ex + 6, ey + 6);
            cairo_move_to(cr, ex + 6, ey - 6);
            cairo_line_to(cr, ex - 6, ey + 6);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, ex, ey, 9, 0, 2 * kPi);
            setColor(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x2a4a78));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            cairo_arc(cr, ex + 2, ey + 1, 4.5, 0, 2 * kPi);
            setColor(cr, hex(0x1c2a4a));
            cairo_fill(cr);
            cairo_arc(cr, ex + 0.5, ey - 1.5, 1.6, 0, 2 * kPi);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
        }
    }
    // mouth
    setColor(cr, hex(0x1c2a4a));
    cairo_set_line_width(cr, 2.5);
    if (hit) {
        cairo_arc(cr, cx, 76, 6, 0, 2 * kPi);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
            setColor(cr, hex(0xffd84a));
            // Stars at x cx − 24, cx and cx + 24, the middle one 8 px higher, each turned 15° more
            // than the last.
            starPath(cr, cx - 24 + i * 24, 20 - (i == 1 ? 8 : 0), 7, 3, 5, i * 15);
            cairo_fill(cr);
        }
    } else {
        cairo_arc(cr, cx, 66, 10, 0.2 * kPi, 0.8 * kPi);
        cairo_stroke(cr);
    }
    // little paws reaching forward (towards the top)
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, cx + s * 34, 62, 7, 0, 2 * kPi);
        shadedFill(cr, belly, cx + s * 34 - 7, 55, 14, 14);
        outline(cr, fur, 1.5, 0.5);
        cairo_new_path(cr);
    }
}

} // namespace

// Redraws the goal panel without slots, then the head bar's snow clipped to the panel's columns (x
// 356 to 668, y 0 to 84), so a picture can hide the slots and still match the bar. The save and
// restore drop the clip before returning.
void drawGoalPanelCover(cairo_t* cr) {
    cairo_save(cr);
    goalPanel(cr, false);
    // the head bar's own snow where it lies on the panel
    cairo_rectangle(cr, kGoalPanelLeft - 2, 0, kGoalPanelWidth + 4,
                    kGoalPanelTop + kGoalPanelHeight);
    cairo_clip(cr);
    snowCap(cr, 20, 4, 1024 - 40, 7, kHeadBarSnow);
    cairo_restore(cr);
}

void writeHud(Output& out) {
    {
        Pic pic(1024, 88);
        headBar(pic, 1.0);
        out.png("data/match3/m3uiup.png", pic);
    }
    {
        // The help's piece of the head bar, centred at (512, 234) between the
        // two diagrams of its page, whose panels (niner.png, 180 wide) end at
        // x 257 + 90 and begin at x 767 - 90: the goal panel alone, with its
        // snow, the goal icons in its slots and a margin for its outline.
        constexpr int margin = 2, width = kGoalPanelWidth + 2 * margin;
        // width is 312: 512 − 156 = 356 ≥ 355 and 512 + 156 = 668 ≤ 669, so there is at most 1 px
        // to spare on either side.
        static_assert(512 - width / 2 >= 257 + 90 + 8 && 512 + width / 2 <= 767 - 90 - 8,
                      "the piece clears the diagrams");
        Pic pic(width, 96);
        // Shifting by −356 lets goalPanel and the items keep the head bar's screen coordinates.
        cairo_translate(pic.cr, -(kGoalPanelLeft - margin), 0);
        goalPanel(pic.cr, true);
        // Same seed as the head bar, but a narrower span inside the panel (x 374, width 276).
        snowCap(pic.cr, kGoalPanelLeft + 16, kGoalPanelTop, kGoalPanelWidth - 32, 7, 31);
        for (int i = 0; i < 5; ++i)
            drawItem(pic.cr, i + 1, 412 + 50 * i, 24, 0.8);
        out.png("data/ui/uitopfull.png", pic);
    }
    for (int hover = 0; hover <= 1; ++hover) {
        Pic pic(84, 48);
        buttonFace(pic, 3, 14, hover ? hex(0x6aa6e8) : hex(0x4f82c8), hover);
        setColor(pic.cr, {1, 1, 1});
        for (int i = 0; i < 3; ++i) {
            // Three bars 4.5 px tall at y 13, 21 and 29 make the menu glyph.
            roundRect(pic.cr, 26, 13 + i * 8, 32, 4.5, 2.2);
            cairo_fill(pic.cr);
        }
        out.png(hover ? "data/match3/menuhover.png" : "data/match3/menu.png", pic);
    }
    for (int t = 1; t <= 3; ++t) {
        Pic pic(104, 56);
        buttonFace(pic, 3, 16, hex(0x4f82c8), false);
        gameTypeIcon(pic.cr, t, 52, 28);
        out.png("data/match3/gtbutt" + std::to_string(t) + ".png", pic);
    }
    {
        Pic pic(380, 84);
        // The bar runs from y 10 to 90 on an 84-tall canvas, so its lower 6 px and bottom corners
        // fall outside the picture; the shadow is offset upward.
        softShadow(
            pic, [&](cairo_t* c) { roundRect(c, 6, 10, 368, 80, 22); }, 0, -2, 3, 0.45);
        barBody(pic.cr, 6, 10, 368, 80, 22);
        snowCap(pic.cr, 22, 12, 336, 7, 57);
        out.png("data/match3/m3uidown.png", pic);
    }
    {
        Pic pic(1024, 20);
        // The 22 px body starting at y 4 reaches y 26 on a 20 px canvas, so only its top edge and
        // rounded ends fall inside the picture.
        barBody(pic.cr, 0, 4, 1024, 22, 6);
        out.png("data/match3/m3uilongbar.png", pic);
    }
    for (int hit = 0; hit <= 1; ++hit) {
        Pic pic(96, 128);
        creature(pic.cr, 96, 128, hit);
        out.png(hit ? "data/match3/grumbo_hit.png" : "data/match3/grumbo_appears.png", pic);
    }
}
