/*
 * Reusable cairo drawing helpers for the picture tools. roundRect, starPath, regularPath and
 * letters only add a sub-path to the current path. shadedFill and outline paint that path but keep
 * it, so a caller can fill and then outline one shape, and must call cairo_new_path before
 * building the next one. The larger figures (snowflake, pineTree, drawBroom) set their own colours
 * or transforms, and each one either restores the cairo state or consumes its own path. softShadow
 * and shine work on the picture's surface outside the current transform or clip, and restore the
 * state afterwards.
 */
#include "tools/pictures/shapes.h"

#include <cmath>

// The radius is clamped to half the shorter side, so a 6 x 50 handle can have at most r = 3. The
// corners run clockwise from the top right.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    // A new sub-path means no line is drawn from any earlier current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rotDeg) {
    cairo_new_sub_path(cr);
    // There are 2 * points vertices, alternating outer and inner radius, each pi/points apart. The
    // first is an outer tip pointing up, turned by rotDeg degrees.
    for (int i = 0; i < points * 2; ++i) {
        double a = (rotDeg - 90) * kPi / 180 + i * kPi / points;
        double r = i % 2 ? ri : ro;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// This works like starPath but with one radius, and its first corner points up before rotDeg is
// applied.
void regularPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        double a = (rotDeg - 90) * kPi / 180 + i * 2 * kPi / sides;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void shadedFill(cairo_t* cr, Rgb base, double x, double y, double w, double h) {
    // Scaling the gradient by the larger side keeps tall or wide shapes lit from the upper left.
    double r = std::max(w, h);
    cairo_pattern_t* p = cairo_pattern_create_radial(x + w * 0.3, y + h * 0.25, r * 0.05,
                                                     x + w * 0.45, y + h * 0.45, r * 0.75);
    addStop(p, 0, lighter(base, 0.45));
    addStop(p, 0.55, base);
    addStop(p, 1, darker(base, 0.35));
    cairo_set_source(cr, p);
    // The path is kept so that outline can stroke the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// The stroke is darkened from the fill colour by dark and keeps the path, so the caller clears it
// with cairo_new_path.
void outline(cairo_t* cr, Rgb base, double width, double dark) {
    setColor(cr, darker(base, dark));
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

void shine(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    cairo_save(cr);
    // The clip keeps the highlight inside the caller's shape. cairo_new_path then consumes that
    // path, so nothing is left to stroke after shine.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_translate(cr, x + w * 0.36, y + h * 0.28);
    cairo_rotate(cr, -0.6);
    // In these coordinates the unit circle becomes a tilted ellipse of 0.26 w by 0.13 h.
    cairo_scale(cr, w * 0.26, h * 0.13);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// shape must only build a path. It is filled on a separate full-size surface, offset by (dx, dy),
// blurred, and painted under an identity matrix so it lines up pixel for pixel whatever the
// current transform.
void softShadow(Pic& pic, const std::function<void(cairo_t*)>& shape, double dx, double dy,
                int blur, double alpha, Rgb color) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.w, pic.h);
    cairo_t* c = cairo_create(s);
    cairo_translate(c, dx, dy);
    shape(c);
    setColor(c, color, alpha);
    cairo_fill(c);
    cairo_destroy(c);
    blurSurface(s, blur);
    cairo_save(pic.cr);
    cairo_identity_matrix(pic.cr);
    cairo_set_source_surface(pic.cr, s, 0, 0);
    cairo_paint(pic.cr);
    cairo_restore(pic.cr);
    cairo_surface_destroy(s);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha, double core) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, lighter(c, 0.6), alpha);
    // Alpha falls from full at the centre, to 0.85 at core, 0.3 at half radius and 0 at r.
    addStop(p, core, c, alpha * 0.85);
    addStop(p, 0.5, c, alpha * 0.3);
    addStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void snowflake(cairo_t* cr, double cx, double cy, double r, int variant, double lineWidth) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -r);
        // variant % 3 picks 1..3 branches per arm, and odd variants get longer branches. For
        // variant 2 the branches sit at 0.4, 0.55 and 0.7 r.
        int branches = 1 + variant % 3;
        for (int b = 1; b <= branches; ++b) {
            double at = -r * (0.25 + 0.6 * b / (branches + 1.0));
            double len = r * (variant % 2 ? 0.35 : 0.25) * (1.2 - 0.3 * b / branches);
            cairo_move_to(cr, 0, at);
            cairo_line_to(cr, -len * 0.8, at - len * 0.6);
            cairo_move_to(cr, 0, at);
            cairo_line_to(cr, len * 0.8, at - len * 0.6);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Variants 4 and up add a hexagon of radius 0.22 r at the centre. The flake is stroked with
    // whatever source the caller set.
    if (variant >= 4) {
        regularPath(cr, 0, 0, r * 0.22, 6, 0);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void pineTree(cairo_t* cr, double x, double y, double h, Rgb green, double snow) {
    double w = h * 0.55;
    setColor(cr, hex(0x6b4a34));
    cairo_rectangle(cr, x - h * 0.05, y - h * 0.14, h * 0.1, h * 0.14);
    cairo_fill(cr);
    // There are three overlapping tiers from top to bottom. Tier 0 spans y - h to y - 0.52 h, tier
    // 1 spans y - 0.75 h to y - 0.32 h and tier 2 spans y - 0.5 h to y - 0.12 h, each wider than
    // the last.
    for (int tier = 0; tier < 3; ++tier) {
        double top = y - h + tier * h * 0.25;
        double bottom = y - h * 0.12 - (2 - tier) * h * 0.2;
        double half = w * (0.55 + tier * 0.22) / 2 * 1.3;
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x - half * 0.4, top + (bottom - top) * 0.5, x - half * 0.8, bottom - 4,
                       x - half, bottom);
        cairo_line_to(cr, x + half, bottom);
        cairo_curve_to(cr, x + half * 0.8, bottom - 4, x + half * 0.4, top + (bottom - top) * 0.5,
                       x, top);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(x - half, 0, x + half, 0);
        addStop(p, 0, lighter(green, 0.15));
        addStop(p, 1, darker(green, 0.3));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        if (snow > 0) {
            // a snow cap on the left-lit upper half of each tier
            cairo_move_to(cr, x, top);
            cairo_curve_to(cr, x - half * 0.3, top + (bottom - top) * 0.4, x - half * 0.6,
                           bottom - (bottom - top) * 0.25, x - half * 0.9, bottom - 1);
            cairo_curve_to(cr, x - half * 0.3, bottom - (bottom - top) * 0.15 - 3, x + half * 0.2,
                           bottom - (bottom - top) * 0.35, x + half * 0.55,
                           bottom - (bottom - top) * 0.3);
            cairo_curve_to(cr, x + half * 0.3, top + (bottom - top) * 0.4, x + half * 0.1, top + 2,
                           x, top);
            cairo_close_path(cr);
            // snow is the cap's opacity; at 0 no cap is drawn.
            cairo_set_source_rgba(cr, 0.96, 0.98, 1, snow);
            cairo_fill(cr);
        }
    }
}

void letters(cairo_t* cr, const std::string& s, double x, double y, double size, bool bold,
             int align, const char* family) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // align < 0 starts at x, 0 centres on x and > 0 ends at x, measured by advance width. y is the
    // baseline, and only a path is built.
    double left = align < 0 ? x : align == 0 ? x - e.x_advance / 2 : x - e.x_advance;
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, s.c_str());
}

void titleLetters(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb face,
                  Rgb rim, double rimWidth) {
    cairo_new_path(cr);
    letters(cr, s, x, y, size, true);
    setColor(cr, rim);
    cairo_set_line_width(cr, rimWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The rim is stroked first and the face filled over it, so only the outer half of rimWidth
    // shows.
    cairo_stroke_preserve(cr);
    // The gradient runs from about cap height (0.8 size above the baseline) down to the baseline.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - size * 0.8, 0, y);
    addStop(p, 0, lighter(face, 0.6));
    addStop(p, 0.5, face);
    addStop(p, 1, darker(face, 0.2));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void snowfall(Pic& pic, Rng& rng, int count, double minR, double maxR, double alpha) {
    for (int i = 0; i < count; ++i) {
        // Each flake uses four rng draws: x, y, radius and alpha.
        double x = rng.range(0, pic.w), y = rng.range(0, pic.h), r = rng.range(minR, maxR);
        glow(pic.cr, x, y, r, {1, 1, 1}, alpha * rng.range(0.5, 1.0), 0.5);
    }
}

void drawBroom(cairo_t* cr, double x, double y, double scale, double angle) {
    // The broom is drawn in local units: handle at -38..12, bristles at 8..38 and a red band at
    // 6..12, turned by angle about (x, y) and then scaled.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    roundRect(cr, -3, -38, 6, 50, 3);
    shadedFill(cr, hex(0xb07a4a), -3, -38, 6, 50);
    outline(cr, hex(0xb07a4a), 1.2, 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -8, 8);
    cairo_line_to(cr, 8, 8);
    cairo_curve_to(cr, 14, 24, 18, 32, 20, 38);
    cairo_line_to(cr, -20, 38);
    cairo_curve_to(cr, -18, 32, -14, 24, -8, 8);
    cairo_close_path(cr);
    shadedFill(cr, hex(0xe8c060), -20, 8, 40, 30);
    outline(cr, hex(0xe8c060), 1.5, 0.5);
    cairo_new_path(cr);
    setColor(cr, hex(0xa07a30), 0.8);
    cairo_set_line_width(cr, 1);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, i * 2, 12);
        cairo_line_to(cr, i * 5.5, 37);
    }
    cairo_stroke(cr);
    roundRect(cr, -9, 6, 18, 6, 2);
    setColor(cr, hex(0xd8403a));
    cairo_fill(cr);
    cairo_restore(cr);
}
