// Power-up holders: little snow owls that glow in their power-up's colour,
// with blink pictures, the empty and the unlit state, and their nests.
#include "tools/pictures/groups.h"
#include "tools/pictures/shapes.h"
#include "tools/pictures/widgets.h"

#include <cmath>
#include <string>

namespace {

// Every holder, eye and unlit picture shares this canvas so they can be laid over one another at
// one origin; the nest uses its own, larger 124 by 130 canvas.
constexpr int kW = 104, kH = 124;
// Eye centres on the holder canvas (the aiming flicker of holder 1 sits there).
constexpr double kEyeL[2] = {50, 18}, kEyeR[2] = {78, 21};

// The owl's outline, a closed loop of four curves spanning about x 5 to 100 and y 3 to 121; it
// starts a new path, so it serves both as the shadow shape and as the body.
void bodyPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 52, 4);
    cairo_curve_to(cr, 84, 3, 100, 30, 99, 66);
    cairo_curve_to(cr, 98, 100, 80, 121, 52, 121);
    cairo_curve_to(cr, 24, 121, 5, 100, 5, 66);
    cairo_curve_to(cr, 5, 30, 20, 5, 52, 4);
    cairo_close_path(cr);
}

// Draws power-up k's emblem around (52, 76), the middle of the belly window, into a group and
// paints that with one alpha, so overlapping glows fade together instead of showing through each
// other. Kind 1 uses item picture 10, which drawItem's switch sends to its default case, the bomb;
// any kind above 3 gets the fireball glows.
void symbol(cairo_t* cr, int k, Rgb c, double alpha) {
    cairo_push_group(cr);
    double cx = 52, cy = 76;
    switch (k) {
    case 1:
        drawItem(cr, 10, cx, cy, 1.1);
        break;
    case 2:
        setColor(cr, lighter(c, 0.7));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            double y = cy - 12 + i * 12;
            cairo_move_to(cr, cx - 24, y);
            cairo_curve_to(cr, cx - 12, y - 9, cx - 4, y + 9, cx + 6, y);
            cairo_curve_to(cr, cx + 12, y - 6, cx + 18, y - 6, cx + 24, y);
        }
        cairo_stroke(cr);
        break;
    case 3:
        for (int i = 0; i < 3; ++i) {
            double a = -kPi / 2 + i * 2 * kPi / 3;
            glow(cr, cx + 13 * std::cos(a), cy + 13 * std::sin(a), 13, lighter(c, 0.2), 1.0, 0.4);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        starPath(cr, cx, cy, 12, 5, 4, 45);
        cairo_fill(cr);
        break;
    default:
        glow(cr, cx, cy, 26, hex(0xff7a1c), 1.0, 0.3);
        glow(cr, cx - 2, cy - 3, 13, hex(0xfff2a0), 1.0, 0.5);
        break;
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

enum class State { Lit, Off, Empty };

// Paints the whole owl into one group and composites it at alpha a, 0.55 for Empty, so the faded
// empty holder shows no inner overlaps. Lit and Off tint the body from the power-up colour; Empty
// uses a fixed grey-blue and leaves the window without an emblem.
void holder(Pic& pic, int k, State state) {
    cairo_t* cr = pic.cr;
    Rgb c = kBeetleColor[k];
    Rgb body = state == State::Lit   ? mix(c, {1, 1, 1}, 0.15)
               : state == State::Off ? mix(c, hex(0x7d8aa3), 0.7)
                                     : hex(0xaab6c8);
    double a = state == State::Empty ? 0.55 : 1.0;
    cairo_push_group(cr);
    bodyPath(cr);
    shadedFill(cr, body, 5, 4, 94, 117);
    outline(cr, body, 2.5, 0.55);
    cairo_new_path(cr);
    // belly window of ice with the power-up inside
    cairo_save(cr);
    // Translating and scaling only while the arc is added yields a 34 by 36 ellipse at (52, 77);
    // restoring before the stroke keeps the 2 px line width unscaled.
    cairo_translate(cr, 52, 77);
    cairo_scale(cr, 34, 36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    // A two-circle radial gradient: the small inner circle sits up and left of the window's
    // centre, so the bright spot is off-centre.
    cairo_pattern_t* p = cairo_pattern_create_radial(44, 66, 2, 52, 77, 38);
    Rgb win = state == State::Lit ? lighter(c, 0.55) : hex(0xdde6f0);
    addStop(p, 0, lighter(win, 0.6));
    addStop(p, 1, darker(win, 0.15));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, darker(body, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Off holders show the emblem at 0.35 alpha; Empty ones skip it.
    if (state != State::Empty) symbol(cr, k, c, state == State::Lit ? 1.0 : 0.35);
    // face: a beak and, when unlit, closed eyes
    cairo_move_to(cr, 63, 28);
    cairo_line_to(cr, 71, 30);
    cairo_line_to(cr, 65, 37);
    cairo_close_path(cr);
    setColor(cr, hex(0xf0a030));
    cairo_fill(cr);
    // The eye discs stay blank here and get lids only when unlit; the pupils are in the separate
    // eyes pictures, drawn at these same centres on a same-size canvas.
    for (auto e : {kEyeL, kEyeR}) {
        cairo_arc(cr, e[0], e[1], 9, 0, 2 * kPi);
        setColor(cr, lighter(body, 0.5));
        cairo_fill(cr);
        if (state != State::Lit) {
            setColor(cr, darker(body, 0.6));
            cairo_set_line_width(cr, 2);
            cairo_arc(cr, e[0], e[1] - 1, 6, 0.15 * kPi, 0.85 * kPi);
            cairo_stroke(cr);
        }
    }
    // snow on the head, tufts as ears
    snowCap(cr, 22, 10, 60, 6, 11 + k);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, a);
}

// Draws only the pair of eyes on a transparent kW by kH canvas: white, outline, pupil looking
// right and a highlight; with open false a pale lid covers the upper half. Nothing here depends on
// the power-up, so writeHolders writes the same two pictures for every k.
void eyes(Pic& pic, int open) {
    cairo_t* cr = pic.cr;
    for (auto e : {kEyeL, kEyeR}) {
        cairo_arc(cr, e[0], e[1], 7.5, 0, 2 * kPi);
        setColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x2a3a5a));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_arc(cr, e[0] + 1.5, e[1], 4, 0, 2 * kPi);
        setColor(cr, hex(0x1a2440));
        cairo_fill(cr);
        cairo_arc(cr, e[0], e[1] - 1.5, 1.4, 0, 2 * kPi);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        if (!open) {
            // lids half down
            cairo_save(cr);
            cairo_arc(cr, e[0], e[1], 8.2, 0, 2 * kPi);
            cairo_clip(cr);
            cairo_rectangle(cr, e[0] - 9, e[1] - 9, 18, 9.5);
            setColor(cr, hex(0xc9d6e6));
            cairo_fill(cr);
            cairo_restore(cr);
            setColor(cr, hex(0x2a3a5a));
            cairo_move_to(cr, e[0] - 8, e[1] + 0.5);
            cairo_line_to(cr, e[0] + 8, e[1] + 0.5);
            cairo_stroke(cr);
        }
    }
}

// Draws the ice nest: a bowl from y 62 down to about 118, five grooves clipped to it, and snow
// along its rim.
void shell(Pic& pic, int k) {
    cairo_t* cr = pic.cr;
    Rgb c = mix(kBeetleColor[k], hex(0xdfe8f2), 0.7);
    // an ice nest cupping the holder's lower half
    cairo_move_to(cr, 4, 62);
    cairo_curve_to(cr, 8, 118, 116, 118, 120, 62);
    cairo_curve_to(cr, 104, 76, 20, 76, 4, 62);
    cairo_close_path(cr);
    shadedFill(cr, c, 4, 60, 116, 64);
    outline(cr, c, 2, 0.5);
    cairo_save(cr);
    cairo_clip(cr);
    setColor(cr, darker(c, 0.3), 0.6);
    cairo_set_line_width(cr, 1.2);
    // Grooves at x = 4 + i·116/6 (about 23, 43, 62, 81 and 101) start highest at the ends (y 70)
    // and lowest in the middle (74), and their lower ends lean outward by (i − 3)·5.
    for (int i = 1; i < 6; ++i) {
        double x = 4 + i * 116 / 6.0;
        cairo_move_to(cr, x, 74 - std::abs(3 - i) * 2);
        cairo_curve_to(cr, x, 90, x + (i - 3) * 3, 104, x + (i - 3) * 5, 112);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    snowCap(cr, 10, 66, 104, 6, 40 + k);
}

} // namespace

void writeHolders(Output& out) {
    for (int k = 1; k <= 4; ++k) {
        std::string n = std::to_string(k);
        for (int m = 1; m <= 2; ++m) {
            Pic pic(kW, kH);
            eyes(pic, m == 1);
            out.png("data/pu/pu" + n + "eyes" + std::to_string(m) + ".png", pic);
        }
        {
            Pic pic(kW, kH);
            holder(pic, k, State::Empty);
            out.png("data/pu/pudisabled" + n + ".png", pic);
        }
        {
            // The shadow takes the same body outline and is drawn first, so the holder lies over
            // it.
            Pic pic(kW, kH);
            softShadow(
                pic, [](cairo_t* c) { bodyPath(c); }, 2, 3, 3, 0.35);
            holder(pic, k, State::Lit);
            out.png("data/pu/puholder" + n + ".png", pic);
        }
        {
            Pic pic(124, 130);
            shell(pic, k);
            out.png("data/pu/pushell" + n + ".png", pic);
        }
        {
            Pic pic(kW, kH);
            softShadow(
                pic, [](cairo_t* c) { bodyPath(c); }, 2, 3, 3, 0.35);
            holder(pic, k, State::Off);
            out.png("data/pu/puholder" + n + "off.png", pic);
        }
    }
    // The help's power-up panels: centred at x 147 and 867 on the big frame
    // (920 wide at 512, its panel 12 inside), they stay inside it; the lower
    // ones, at y 510 beside the "next" button (top 610 - 28), end above it,
    // which still holds a holder (124 tall, centred 6 above the panel).
    constexpr int frameInner = 512 - 920 / 2 + 12;
    // frameInner = 512 − 460 + 12 = 64, so width = 2·(147 − 64 − 3) = 160 and height = 2·(610 − 28
    // − 510 − 2) = 140; the assert checks 140 ≥ 124 + 12.
    constexpr int width = 2 * (147 - frameInner - 3), height = 2 * (610 - 28 - 510 - 2);
    static_assert(height >= kH + 2 * 6, "a holder fits on its panel");
    Pic pic(width, height);
    frostPanel(pic, 8, 22, hex(0xe9f2fb), hex(0xb9cde6), true);
    out.png("data/pu/charcanvas.png", pic);
}
