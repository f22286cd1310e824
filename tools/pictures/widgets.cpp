/*
 * Draws the frosty building blocks the picture tools share. snowCap builds one closed lumpy shape
 * along a line, with rounded bumps above it and drips below, then fills and rims it; the same seed
 * always gives the same snow. frostPanel and buttonFace each draw a rounded box inset by the
 * margin from the picture's edges: shadow first, then a vertical gradient fill, a dark rim and a
 * light inner highlight. frostPanel can finish with a snowCap along its top edge.
 */
#include "tools/pictures/widgets.h"
#include "tools/pictures/shapes.h"

#include <cmath>

void snowCap(cairo_t* cr, double x, double y, double w, double depth, unsigned seed) {
    Rng rng(seed);
    cairo_new_path(cr);
    // Both ends of the shape sit 0.3 depth below y, so the snow hangs slightly over the edge it
    // rests on.
    cairo_move_to(cr, x, y + depth * 0.3);
    cairo_curve_to(cr, x, y - depth * 0.5, x + depth, y - depth * 0.7, x + depth * 1.5,
                   y - depth * 0.6);
    double px = x + depth * 1.5;
    // Bumps 2 to 4 depth wide, peaking 0.5 to 0.9 depth above y, continue until px is within 2
    // depth of the right end. The last step is clamped to x+w-1.5 depth, so the fixed end curve
    // always starts there. For example, with w 100 and depth 10 the loop runs while px is below 80
    // and stops by 85.
    while (px < x + w - depth * 2) {
        double step = rng.range(depth * 2, depth * 4);
        double nx = std::min(px + step, x + w - depth * 1.5);
        cairo_curve_to(cr, px + step * 0.3, y - depth * rng.range(0.6, 0.9), nx - step * 0.3,
                       y - depth * rng.range(0.5, 0.8), nx, y - depth * 0.6);
        px = nx;
    }
    cairo_curve_to(cr, x + w - depth, y - depth * 0.7, x + w, y - depth * 0.5, x + w,
                   y + depth * 0.3);
    // drips hanging over the edge
    px = x + w;
    // The bottom edge returns right to left in steps 1.5 to 3.5 depth wide. Each step sags 0.3 to
    // 1 depth below y and comes back to y+0.3 depth. Clamping to x makes the last step end on the
    // starting point, so close_path adds no visible line.
    while (px > x) {
        double step = rng.range(depth * 1.5, depth * 3.5);
        double nx = std::max(px - step, x);
        double drop = rng.range(0.3, 1.0) * depth;
        cairo_curve_to(cr, px - step * 0.2, y + drop, nx + step * 0.2, y + drop, nx,
                       y + depth * 0.3);
        px = nx;
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - depth, 0, y + depth);
    addStop(p, 0, {1, 1, 1});
    addStop(p, 1, hex(0xd4e4f4));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x9fbbd8), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void frostPanel(Pic& pic, double m, double radius, Rgb top, Rgb bottom, bool cap) {
    cairo_t* cr = pic.cr;
    double x = m, y = m, w = pic.w - 2 * m, h = pic.h - 2 * m;
    softShadow(
        pic, [&](cairo_t* c) { roundRect(c, x, y, w, h, radius); }, 3, 5, int(m / 3), 0.45);
    roundRect(cr, x, y, w, h, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(p, 0, top);
    addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // outer dark line, inner light line
    setColor(cr, darker(bottom, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundRect(cr, x + 4, y + 4, w - 8, h - 8, radius - 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // soft light from the top-left
    cairo_save(cr);
    roundRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    // A radial highlight centred on the top edge at 20% of the width, fading out over 0.7 of the
    // width, clipped to the panel.
    cairo_pattern_t* l = cairo_pattern_create_radial(x + w * 0.2, y, 0, x + w * 0.2, y, w * 0.7);
    cairo_pattern_add_color_stop_rgba(l, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(l, 1, 1, 1, 1, 0);
    cairo_set_source(cr, l);
    cairo_paint(cr);
    cairo_pattern_destroy(l);
    cairo_restore(cr);
    if (cap)
        snowCap(cr, x + radius * 0.4, y + 2, w - radius * 0.8, std::min(14.0, m * 0.9),
                unsigned(w * 7 + h));
}

void buttonFace(Pic& pic, double m, double radius, Rgb base, bool bright) {
    cairo_t* cr = pic.cr;
    double x = m, y = m, w = pic.w - 2 * m, h = pic.h - 2 * m;
    softShadow(
        pic, [&](cairo_t* c) { roundRect(c, x, y, w, h, radius); }, 2, 3, 2, 0.45);
    // Brightening lightens the base before every shade below is derived from it, so the whole face
    // shifts together.
    Rgb c = bright ? lighter(base, 0.25) : base;
    roundRect(cr, x, y, w, h, radius);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(p, 0, lighter(c, 0.45));
    // The stops at 0.48 and 0.52 put a sharp step in the middle, which splits the face into a lit
    // upper half and a darker lower half.
    addStop(p, 0.48, c);
    addStop(p, 0.52, darker(c, 0.06));
    addStop(p, 1, darker(c, 0.3));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, darker(c, 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A gloss over roughly the upper 45% of the face, stronger when bright.
    roundRect(cr, x + 3, y + 3, w - 6, h * 0.45, radius - 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + 3, 0, y + h * 0.48);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, bright ? 0.6 : 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}
