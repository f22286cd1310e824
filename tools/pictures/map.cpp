// The level map: a snowy land with a trail through the hundred waypoints,
// waypoint markers, compass, sign, broom and the ten snow patches.
#include "tools/pictures/groups.h"
#include "tools/pictures/map_waypoints.h"
#include "tools/pictures/shapes.h"
#include "tools/pictures/widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// A point in map pixels, used for trail samples, waypoint centres and snow-patch corners.
struct P {
    double x, y;
};

// Precondition: i is 0..99, because it indexes the game's waypoint table directly and
// mapWaypointX/Y reads entries 2i and 2i+1.
P way(int i) {
    return {double(mapWaypointX(i)), double(mapWaypointY(i))};
}

// The top-left corner, in map pixels, of each week's snow-patch picture (entry week - 1);
// snowPatch translates its mask by minus this point.
const P kSnowAt[10] = {{24, 170},  {130, 310}, {270, 280}, {440, 350}, {440, 480},
                       {570, 460}, {660, 310}, {650, 110}, {410, 180}, {300, 50}};

// Points along the smooth trail through all waypoints.
std::vector<P> trail() {
    // This is a uniform Catmull-Rom spline: each of the 99 gaps between consecutive waypoints is
    // sampled 12 times, giving 99 * 12 + 1 = 1189 points including the final waypoint.
    std::vector<P> v;
    for (int i = 0; i + 1 < 100; ++i) {
        // The neighbours are clamped at both ends, so the first gap uses waypoint 0 twice and the
        // last uses waypoint 99 twice, and the curve still passes through the end points.
        P p0 = way(std::max(0, i - 1)), p1 = way(i), p2 = way(i + 1), p3 = way(std::min(99, i + 2));
        for (int s = 0; s < 12; ++s) {
            double t = s / 12.0, t2 = t * t, t3 = t2 * t;
            // At t = 0 this returns b exactly, so every segment starts on its own waypoint and
            // neighbouring segments join without a gap.
            auto cr = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
            };
            v.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    v.push_back(way(99));
    return v;
}

// A brute-force minimum over all samples, measured to the sample points rather than the segments
// between them. With 12 samples per gap this is close enough for spacing trees. It returns 1e9 for
// an empty list.
double distanceToTrail(const std::vector<P>& t, double x, double y) {
    double best = 1e9;
    for (const P& p : t)
        best = std::min(best, std::hypot(p.x - x, p.y - y));
    return best;
}

// This only builds the path, and t must not be empty. The caller sets colour, width and dash and
// then strokes, which lets land stroke the same route several times.
void strokeTrail(cairo_t* cr, const std::vector<P>& t) {
    cairo_move_to(cr, t[0].x, t[0].y);
    for (const P& p : t)
        cairo_line_to(cr, p.x, p.y);
}

// These are three tree-free zones: a circle of radius 80 around (140, 60), the box left of 215 and
// below 615, and the corner right of 930 and below 700.
bool keepClear(double x, double y) {
    return std::hypot(x - 140, y - 60) < 80 || (x < 215 && y > 615) ||
           (x > 930 && y > 700); // compass, map buttons, a calm corner
}

// The layers are painted back to front: sky gradient, hills, lakes, trail, trees, cottage and
// castle. The one rng feeds the hills first and then the trees, so any extra draw in the hill loop
// moves every tree.
void land(Pic& pic) {
    cairo_t* cr = pic.cr;
    std::vector<P> t = trail();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 1024, 768);
    addStop(g, 0, hex(0xf3f8fd));
    addStop(g, 1, hex(0xd6e4f2));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Rng rng(1303);
    // gentle hills: soft shaded mounds
    for (int i = 0; i < 26; ++i) {
        // The light centre is offset up and left by 0.3 r, so each mound looks lit from the top
        // left, and it fades to transparent at radius r.
        double x = rng.range(0, 1024), y = rng.range(0, 768), r = rng.range(60, 140);
        cairo_pattern_t* p =
            cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
        addStop(p, 0, {1, 1, 1}, 0.6);
        addStop(p, 0.7, hex(0xc4d6ea), 0.25);
        addStop(p, 1, hex(0xc4d6ea), 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // frozen lakes clear of the trail
    const P lakes[3] = {{330, 190}, {150, 560}, {930, 660}};
    // The scale is applied only while the path is built. The path survives cairo_restore, so the
    // result is a 128 x 80 ellipse whose outline is stroked at an unscaled, even width.
    for (const P& l : lakes) {
        cairo_save(cr);
        cairo_translate(cr, l.x, l.y);
        cairo_scale(cr, 1.6, 1);
        cairo_arc(cr, 0, 0, 40, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(l.x - 60, l.y - 40, l.x + 60, l.y + 40);
        addStop(p, 0, hex(0xbfe2f8));
        addStop(p, 1, hex(0x7fb6e2));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setColor(cr, {1, 1, 1}, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, 2);
        // These are two short white strokes drawn as glints on the ice.
        cairo_move_to(cr, l.x - 30, l.y - 10);
        cairo_line_to(cr, l.x + 10, l.y - 20);
        cairo_move_to(cr, l.x - 10, l.y + 8);
        cairo_line_to(cr, l.x + 40, l.y - 4);
        cairo_stroke(cr);
    }
    // the trail: a trodden band with a darker edge and footsteps
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeTrail(cr, t);
    setColor(cr, hex(0x9fb4cc));
    cairo_set_line_width(cr, 20);
    // The same path is stroked three times from wide to narrow (20, 15, 8), leaving a dark edge, a
    // trodden band and a light centre line.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xd9c7a8));
    cairo_set_line_width(cr, 15);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xe9dcc4));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    double dash[2] = {3, 9};
    cairo_set_dash(cr, dash, 2, 0);
    strokeTrail(cr, t);
    setColor(cr, hex(0xb59a74), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // trees, drawn from the back (top) to the front
    std::vector<P> trees;
    // Trees are placed by rejection, with at most 900 tries, stopping at 150 trees, so the map may
    // end up with fewer trees.
    for (int i = 0; i < 900 && trees.size() < 150; ++i) {
        double x = rng.range(10, 1014), y = rng.range(30, 765);
        if (distanceToTrail(t, x, y) < 34 || keepClear(x, y)) continue;
        // Scaling dy by 1.6 turns the 90 limit into an ellipse of 90 x 56, about 26 and 16 pixels
        // wider than each 64 x 40 lake.
        if (std::hypot(x - lakes[0].x, (y - lakes[0].y) * 1.6) < 90 ||
            std::hypot(x - lakes[1].x, (y - lakes[1].y) * 1.6) < 90 ||
            std::hypot(x - lakes[2].x, (y - lakes[2].y) * 1.6) < 90)
            continue;
        bool near = false;
        for (const P& o : trees)
            near = near || std::hypot(o.x - x, o.y - y) < 22;
        if (!near) trees.push_back({x, y});
    }
    // Sorting by y makes trees lower on the map paint over the ones behind them.
    std::sort(trees.begin(), trees.end(), [](P a, P b) { return a.y < b.y; });
    for (const P& p : trees) {
        // The height is 30..46 and comes from the position, with no rng draw. For (100, 200): 730
        // + 620 = 1350, and fmod 16 gives 6, so h = 36.
        double h = 30 + std::fmod(p.x * 7.3 + p.y * 3.1, 16);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        // The shadow is an ellipse squashed to 0.35 of its height and shifted 4 pixels right. For
        // h = 36 it measures 10.8 by 3.8 in radius.
        cairo_scale(cr, 1, 0.35);
        cairo_arc(cr, 4, 0, h * 0.3, 0, 2 * kPi);
        cairo_restore(cr);
        setColor(cr, hex(0x8aa2c0), 0.35);
        cairo_fill(cr);
        // fmod(p.x, 1.0) is the fractional part of x, so each tree gets its own blend between the
        // two greens.
        pineTree(cr, p.x, p.y, h, mix(hex(0x2f7a4a), hex(0x3d8f6a), std::fmod(p.x, 1.0)), 0.85);
    }
    // a cottage at the start and an ice castle at the end of the trail
    {
        double x = 40, y = 128;
        roundRect(cr, x - 22, y - 14, 44, 30, 3);
        shadedFill(cr, hex(0xb07a4a), x - 22, y - 14, 44, 30);
        // shadedFill and outline keep the path, so the cairo_new_path that follows is needed, or
        // the roof would be added to the wall's path.
        outline(cr, hex(0xb07a4a), 2, 0.5);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 28, y - 12);
        cairo_line_to(cr, x, y - 34);
        cairo_line_to(cr, x + 28, y - 12);
        cairo_close_path(cr);
        shadedFill(cr, hex(0xf6fafe), x - 28, y - 34, 56, 22);
        outline(cr, hex(0x9fb4cc), 1.5, 0.1);
        cairo_new_path(cr);
        roundRect(cr, x - 6, y - 2, 12, 18, 2);
        setColor(cr, hex(0x6a4428));
        cairo_fill(cr);
        roundRect(cr, x + 8, y - 8, 9, 8, 1);
        setColor(cr, hex(0xffd86a));
        cairo_fill(cr);
    }
    {
        double x = 572, y = 92;
        // There are three towers 26 pixels apart. The centre one is 62 tall and the side ones 44,
        // and each has a 22-pixel conical roof.
        for (int i = -1; i <= 1; ++i) {
            double tx = x + i * 26, th = i == 0 ? 62 : 44;
            roundRect(cr, tx - 11, y - th, 22, th + 16, 3);
            shadedFill(cr, hex(0xbfe0f6), tx - 11, y - th, 22, th + 16);
            outline(cr, hex(0x7fa8d0), 1.5, 0.3);
            cairo_new_path(cr);
            cairo_move_to(cr, tx - 14, y - th);
            cairo_line_to(cr, tx, y - th - 22);
            cairo_line_to(cr, tx + 14, y - th);
            cairo_close_path(cr);
            shadedFill(cr, hex(0x5a8fd8), tx - 14, y - th - 22, 28, 22);
            cairo_new_path(cr);
        }
        roundRect(cr, x - 7, y - 6, 14, 22, 6);
        setColor(cr, hex(0x3f6fb3));
        cairo_fill(cr);
    }
}

void waypoint(Pic& pic, bool active, bool stage) {
    cairo_t* cr = pic.cr;
    // The picture is square, and r = c - 3 leaves room for the outline and shadow. For 34 pixels,
    // c = 17 and r = 14.
    double c = pic.w / 2.0, r = c - 3;
    softShadow(
        pic, [&](cairo_t* x) { cairo_arc(x, c, c, r, 0, 2 * kPi); }, 1, 2, 2, 0.4);
    Rgb base = active ? hex(0xf2b21e) : hex(0x5a8fd8);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    shadedFill(cr, base, c - r, c - r, 2 * r, 2 * r);
    outline(cr, base, 2.2, 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r - 4, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    if (stage)
        starPath(cr, c, c + 1, r * 0.62, r * 0.27, 5, 0), cairo_fill(cr);
    else
        snowflake(cr, c, c, r * 0.5, 0, 2);
}

void compass(Pic& pic) {
    cairo_t* cr = pic.cr;
    double c = pic.w / 2.0;
    cairo_arc(cr, c, c, c - 6, 0, 2 * kPi);
    shadedFill(cr, hex(0xf6f0e0), 6, 6, pic.w - 12, pic.h - 12);
    outline(cr, hex(0xb08a50), 4, 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, c - 14, 0, 2 * kPi);
    setColor(cr, hex(0xb08a50), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // i = 0 points straight up (a = -pi/2). Even i gives the long spikes at 0.8 c and odd i
        // the short ones at 0.45 c; for 120 pixels these are 48 and 27.
        double a = i * kPi / 4 - kPi / 2, len = i % 2 ? c * 0.45 : c * 0.8;
        cairo_move_to(cr, c + len * std::cos(a), c + len * std::sin(a));
        // Each spike is a triangle from its tip to two base points 8 pixels either side of the
        // centre, at right angles to the spike.
        cairo_line_to(cr, c + 8 * std::cos(a + kPi / 2), c + 8 * std::sin(a + kPi / 2));
        cairo_line_to(cr, c + 8 * std::cos(a - kPi / 2), c + 8 * std::sin(a - kPi / 2));
        cairo_close_path(cr);
        // The north spike is red, the short spikes are light and the other long spikes are blue.
        setColor(cr, i == 0 ? hex(0xd8403a) : i % 2 ? hex(0x9fb4cc) : hex(0x3f6fb3));
        cairo_fill(cr);
    }
    cairo_arc(cr, c, c, 5, 0, 2 * kPi);
    setColor(cr, hex(0xf2b21e));
    cairo_fill(cr);
    // The N is centred on x = c with its baseline at y = 22. letters only builds the glyph path,
    // so the fill below is needed.
    letters(cr, "N", c, 22, 14, true);
    setColor(cr, hex(0x5a3a20));
    cairo_fill(cr);
}

// How far the snow patches thin out toward their pictures' sides.
constexpr int kSnowFade = 20;

// Week w (1..10) covers waypoints 10(w-1) to 10(w-1)+9. The picture reaches from kSnowAt to the
// furthest of those waypoints plus 44, so w and h are positive only while that corner lies above
// and to the left of them.
void snowPatch(Output& out, int week) {
    P at = kSnowAt[week - 1];
    double maxX = 0, maxY = 0;
    for (int i = 0; i < 10; ++i) {
        maxX = std::max(maxX, way((week - 1) * 10 + i).x);
        maxY = std::max(maxY, way((week - 1) * 10 + i).y);
    }
    int w = int(maxX + 44 - at.x), h = int(maxY + 44 - at.y);
    Pic pic(w, h);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* m = cairo_create(mask);
    // The mask is drawn in map coordinates, so the waypoint positions are used as they are.
    cairo_translate(m, -at.x, -at.y);
    cairo_set_source_rgba(m, 1, 1, 1, 1);
    Rng rng(300 + week);
    for (int i = 0; i < 10; ++i) {
        P p = way((week - 1) * 10 + i);
        // Each waypoint gets a 30-radius blob and three random smaller ones, and consecutive
        // waypoints are joined by a 50-wide stroke (none after the tenth, since i < 9).
        cairo_arc(m, p.x, p.y, 30, 0, 2 * kPi);
        cairo_fill(m);
        for (int j = 0; j < 3; ++j) {
            cairo_arc(m, p.x + rng.range(-20, 20), p.y + rng.range(-20, 20), rng.range(12, 22), 0,
                      2 * kPi);
            cairo_fill(m);
        }
        if (i < 9) {
            P q = way((week - 1) * 10 + i + 1);
            cairo_move_to(m, p.x, p.y);
            cairo_line_to(m, q.x, q.y);
            cairo_set_line_width(m, 50);
            cairo_stroke(m);
        }
    }
    cairo_destroy(m);
    // The blur comes before fadeEdges, so the thinning toward the sides applies to the already
    // softened shape.
    blurSurface(mask, 3);
    // the patch thins out toward its picture's sides instead of ending in a
    // straight cut where its blobs reach them
    fadeEdges(mask, kSnowFade);
    // The mask is used twice: first as a blue-grey shadow at 45% offset by (2, 3), then as the
    // white-to-pale gradient at (0, 0) on top.
    cairo_set_source_rgba(pic.cr, 0.5, 0.62, 0.8, 0.45);
    cairo_mask_surface(pic.cr, mask, 2, 3);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    addStop(p, 0, {1, 1, 1});
    addStop(p, 1, hex(0xdbe8f6));
    cairo_set_source(pic.cr, p);
    cairo_mask_surface(pic.cr, mask, 0, 0);
    cairo_pattern_destroy(p);
    cairo_surface_destroy(mask);
    // This rng is separate from the mask's, so the number of sparkle draws never shifts the blob
    // shapes. There are w * h / 900 sparkles.
    Rng sparkle(77 + week);
    for (int i = 0; i < w * h / 900; ++i) {
        double x = sparkle.range(0, w), y = sparkle.range(0, h);
        cairo_save(pic.cr);
        // ATOP keeps each sparkle inside the snow already painted, scaled by its coverage. The
        // save and restore put the operator back for the next paint.
        cairo_set_operator(pic.cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(pic.cr, 0.7, 0.8, 0.95, 0.5);
        cairo_arc(pic.cr, x, y, 1.2, 0, 2 * kPi);
        cairo_fill(pic.cr);
        cairo_restore(pic.cr);
    }
    char name[40];
    // The name is zero-padded to two digits, giving snow01 to snow10.
    std::snprintf(name, sizeof name, "data/roadmap/snow/snow%02d.png", week);
    out.png(name, pic);
}

} // namespace

void writeMap(Output& out) {
    {
        Pic pic(1024, 768, false);
        land(pic);
        out.png("data/roadmap/roadmap.png", pic);
    }
    for (int stage = 0; stage <= 1; ++stage)
        for (int active = 0; active <= 1; ++active) {
            // Stage waypoints are 40 pixels and ordinary ones 34. The loops write all four
            // combinations of stage and active.
            Pic pic(stage ? 40 : 34, stage ? 40 : 34);
            waypoint(pic, active, stage);
            out.png(std::string("data/roadmap/") + (stage ? "stage-" : "") +
                        (active ? "waypoint-aktiv.png" : "waypoint-inaktiv.png"),
                    pic);
        }
    {
        Pic pic(120, 120);
        compass(pic);
        out.png("data/roadmap/kompass.png", pic);
    }
    {
        // as wide as the small dialog frame: the sign's texts are centred on it
        Pic pic(440, 130);
        frostPanel(pic, 8, 24, hex(0xc89a64), hex(0x9a6a3a), true);
        out.png("data/roadmap/sign.png", pic);
    }
    {
        Pic pic(80, 80);
        drawBroom(pic.cr, 40, 40, 1.0, -0.5);
        out.png("data/roadmap/besen.png", pic);
    }
    // The ten snow patches are written last, one picture per week.
    for (int week = 1; week <= 10; ++week)
        snowPatch(out, week);
}
