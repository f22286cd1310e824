// Board items: the five colours in their own shapes, the frosted variants of
// the alternate levels, beetles, the stone and the bomb.
#include "tools/pictures/groups.h"
#include "tools/pictures/shapes.h"

#include <cmath>
#include <string>
#include <vector>

// Indexed by colour kind 1 to 5; slot 0, grey, is not reached through drawItem's colour cases.
const std::array<Rgb, 6> kItemColor = {Rgb{0.5, 0.5, 0.5}, hex(0xe8413c), hex(0x3b86e6),
                                       hex(0xf4c21f),      hex(0x3fb24c), hex(0xa456d6)};
// Slot 0 colours the plain beetle item (picture 6); slots 1 to 4 colour the power-up beetles and
// holders.
const std::array<Rgb, 5> kBeetleColor = {Rgb{0.55, 0.55, 0.6}, hex(0xe5483a), hex(0x48b84c),
                                         hex(0x9c5fe0), hex(0xf2b21e)};

namespace {

struct Pt {
    double x, y;
};

// A polygon with rounded corners (each corner cut at fraction t of its edges).
void roundedPolygon(cairo_t* cr, const std::vector<Pt>& p, double t) {
    size_t n = p.size();
    auto at = [&](size_t i) { return p[i % n]; };
    auto lerp = [](Pt a, Pt b, double f) {
        return Pt{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
    };
    cairo_new_sub_path(cr);
    Pt start = lerp(at(0), at(1), t);
    cairo_move_to(cr, start.x, start.y);
    for (size_t i = 1; i <= n; ++i) {
        Pt c = at(i), a = lerp(c, at(i - 1), t), b = lerp(c, at(i + 1), t);
        cairo_line_to(cr, a.x, a.y);
        cairo_curve_to(cr, (a.x + 2 * c.x) / 3, (a.y + 2 * c.y) / 3, (b.x + 2 * c.x) / 3,
                       (b.y + 2 * c.y) / 3, b.x, b.y);
    }
    cairo_close_path(cr);
}

// Returns 2n points starting straight up, π/n apart, alternating outer radius ro and inner ri; for
// n = 5 that is ten points 36° apart.
std::vector<Pt> starPoints(double cx, double cy, double ro, double ri, int n) {
    std::vector<Pt> v;
    for (int i = 0; i < n * 2; ++i) {
        double a = -kPi / 2 + i * kPi / n, r = i % 2 ? ri : ro;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return v;
}

// The outline of colour kind 1..5 around (0,0), about 42 px across.
void kindPath(cairo_t* cr, int kind) {
    switch (kind) {
    case 1:
        cairo_arc(cr, 0, 0, 19, 0, 2 * kPi);
        break;
    case 2:
        roundRect(cr, -19, -19, 38, 38, 5);
        break;
    case 3:
        roundedPolygon(cr, {{0, -21}, {22, 18}, {-22, 18}}, 0.2);
        break;
    case 4:
        roundedPolygon(cr, {{0, -22}, {21, 0}, {0, 22}, {-21, 0}}, 0.16);
        break;
    default:
        roundedPolygon(cr, starPoints(0, 1.5, 23, 11, 5), 0.14);
        break;
    }
}

// Draws the kind's shape shaded, shined and outlined, then, clipped to it, a 45% copy of the shape
// in faint white. Frosted adds a white gradient from y −24 to −8, painted through the clip, so
// only the gem's top whitens.
void colourItem(cairo_t* cr, int kind, bool frosted) {
    Rgb c = kItemColor[kind];
    cairo_new_path(cr);
    kindPath(cr, kind);
    shadedFill(cr, c, -21, -21, 42, 42);
    shine(cr, -21, -21, 42, 42, 0.6);
    outline(cr, c, 2.2, 0.5);
    cairo_new_path(cr);
    // a small facet mark, the same on the plain and the frosted set: only a
    // snow cap on the upper rim tells the frosted levels' gems apart
    cairo_save(cr);
    kindPath(cr, kind);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    // The scale applies only while the path is built; the fill after the restore works on that
    // smaller path in normal units.
    cairo_scale(cr, 0.45, 0.45);
    kindPath(cr, kind);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    if (frosted) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, -24, 0, -8);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    cairo_restore(cr);
}

// A seven-sided rounded rock with a forked crack and its own snow cap, within about ±22 px.
void stone(cairo_t* cr) {
    Rgb c = hex(0x8b93a0);
    roundedPolygon(cr, {{-6, -20}, {14, -17}, {22, 2}, {16, 19}, {-10, 21}, {-22, 6}, {-19, -12}},
                   0.3);
    shadedFill(cr, c, -22, -21, 44, 42);
    outline(cr, c, 2.2, 0.55);
    cairo_new_path(cr);
    // cracks
    setColor(cr, darker(c, 0.45), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 2, 4);
    cairo_line_to(cr, 9, 10);
    cairo_line_to(cr, 8, 16);
    cairo_move_to(cr, 9, 10);
    cairo_line_to(cr, 15, 8);
    cairo_stroke(cr);
    // snow cap
    cairo_move_to(cr, -19, -10);
    cairo_curve_to(cr, -14, -22, 8, -22, 15, -16);
    cairo_curve_to(cr, 19, -10, 12, -8, 6, -10);
    cairo_curve_to(cr, 0, -6, -6, -11, -10, -7);
    cairo_curve_to(cr, -15, -4, -20, -6, -19, -10);
    cairo_close_path(cr);
    shadedFill(cr, hex(0xf4f8fc), -20, -22, 40, 16);
    outline(cr, hex(0xb9cce0), 1, 0.1);
    cairo_new_path(cr);
}

// A round body at (−1, 3), a metal cap, a fuse curving up and to the right, and a spark glow at
// its tip (18, −19).
void bomb(cairo_t* cr) {
    Rgb c = hex(0x2e3a5c);
    cairo_arc(cr, -1, 3, 17, 0, 2 * kPi);
    shadedFill(cr, c, -18, -14, 34, 34);
    shine(cr, -18, -14, 34, 34, 0.7);
    outline(cr, c, 2, 0.5);
    cairo_new_path(cr);
    roundRect(cr, 4, -16, 10, 8, 2);
    shadedFill(cr, hex(0x9aa6b8), 4, -16, 10, 8);
    cairo_new_path(cr);
    setColor(cr, hex(0x7a5a3a));
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, 9, -16);
    cairo_curve_to(cr, 10, -21, 15, -22, 17, -19);
    cairo_stroke(cr);
    glow(cr, 18, -19, 7, hex(0xffb030), 1.0, 0.3);
    cairo_set_source_rgba(cr, 1, 1, 0.85, 1);
    starPath(cr, 18, -19, 4.5, 1.5, 4, 20);
    cairo_fill(cr);
}

void iceBlock(cairo_t* cr) {
    Rgb c = hex(0x9fd3f0);
    roundRect(cr, -19, -19, 38, 38, 6);
    shadedFill(cr, c, -19, -19, 38, 38);
    shine(cr, -19, -19, 38, 38, 0.8);
    outline(cr, c, 2, 0.4);
    cairo_new_path(cr);
}

// The body is a circle of radius 19 squeezed to 0.75 across, about 14 by 19 at (0, 2); five
// chevrons 7 px apart mark the scales.
void pinecone(cairo_t* cr) {
    Rgb c = hex(0xa0643a);
    cairo_save(cr);
    cairo_scale(cr, 0.75, 1.0);
    cairo_arc(cr, 0, 2, 19, 0, 2 * kPi);
    cairo_restore(cr);
    shadedFill(cr, c, -15, -17, 30, 38);
    outline(cr, c, 2, 0.5);
    cairo_new_path(cr);
    setColor(cr, darker(c, 0.4), 0.7);
    cairo_set_line_width(cr, 1.3);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, -12, 2 + i * 7 - 4);
        cairo_line_to(cr, 0, 2 + i * 7 + 2);
        cairo_line_to(cr, 12, 2 + i * 7 - 4);
    }
    cairo_stroke(cr);
}

// A door blocker: an arched wooden door in a frosted stone frame, banded
// with iron, a gold ring in its middle. Warm wood and a square foot read
// apart from the round grey stone at a glance.
void door(cairo_t* cr) {
    // Builds an arch: straight sides up to top + half, then a half circle of radius half centred
    // at (0, top + half), which the angles π to 2π place above its centre in y-down space.
    const auto arch = [&](double half, double top, double bottom) {
        cairo_move_to(cr, -half, bottom);
        cairo_line_to(cr, -half, top + half);
        cairo_arc(cr, 0, top + half, half, kPi, 2 * kPi);
        cairo_line_to(cr, half, bottom);
        cairo_close_path(cr);
    };
    // frame
    Rgb frame = hex(0x6f7f96);
    arch(21, -22, 22);
    shadedFill(cr, frame, -21, -22, 42, 44);
    outline(cr, frame, 2, 0.6);
    cairo_new_path(cr);
    // planks
    Rgb wood = hex(0xa8642c);
    // Planks, bands and rivets are clipped to the inner arch, which trims the plank lines drawn
    // from y −20 to 21; the restore drops the clip before the arch is outlined again.
    arch(16, -17, 20);
    shadedFill(cr, wood, -16, -17, 32, 37);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setColor(cr, darker(wood, 0.45), 0.9);
    cairo_set_line_width(cr, 1.4);
    for (int x : {-8, 0, 8}) {
        cairo_move_to(cr, x, -20);
        cairo_line_to(cr, x, 21);
    }
    cairo_stroke(cr);
    // iron bands
    for (int y : {-6, 10}) {
        cairo_rectangle(cr, -17, y - 2, 34, 4);
        setColor(cr, hex(0x2b2f3a));
        cairo_fill(cr);
        setColor(cr, hex(0x9aa3b5));
        for (int x : {-12, 12}) {
            cairo_arc(cr, x, y, 1.2, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    arch(16, -17, 20);
    outline(cr, wood, 1.6, 0.6);
    cairo_new_path(cr);
    // ring
    cairo_arc(cr, 0, 3, 4, 0, 2 * kPi);
    setColor(cr, hex(0xe8b53a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // frost on the frame's top
    cairo_arc(cr, 0, -1, 21, kPi * 1.08, kPi * 1.92);
    setColor(cr, hex(0xf4f8fc), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

} // namespace

// Draws a beetle centred at (cx, cy) at the given scale, inside its own save and restore; legs and
// feelers come first so the head and shell cover their roots.
void drawBeetle(cairo_t* cr, Rgb shell, double cx, double cy, double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    Rgb dark = hex(0x2a2f45);
    // legs and feelers
    setColor(cr, dark);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            // Legs leave the body at y −2, 6 and 14 on each side, and the lower legs bend further
            // down.
            double y = -2 + i * 8;
            cairo_move_to(cr, side * 10, y);
            cairo_line_to(cr, side * 18, y - 3 + i * 3);
            cairo_line_to(cr, side * 20, y + 1 + i * 4);
        }
    cairo_move_to(cr, -3, -16);
    cairo_curve_to(cr, -6, -21, -9, -22, -11, -21);
    cairo_move_to(cr, 3, -16);
    cairo_curve_to(cr, 6, -21, 9, -22, 11, -21);
    cairo_stroke(cr);
    // head
    cairo_arc(cr, 0, -13, 6.5, 0, 2 * kPi);
    shadedFill(cr, dark, -7, -20, 14, 13);
    cairo_new_path(cr);
    setColor(cr, {1, 1, 1});
    cairo_arc(cr, -2.8, -14.5, 1.8, 0, 2 * kPi);
    cairo_arc(cr, 2.8, -14.5, 1.8, 0, 2 * kPi);
    cairo_fill(cr);
    // shell
    cairo_save(cr);
    // A 14 by 15.5 ellipse at (0, 4), spanning y −11.5 to 19.5, close to the box passed to
    // shadedFill.
    cairo_translate(cr, 0, 4);
    cairo_scale(cr, 14, 15.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    shadedFill(cr, shell, -14, -11, 28, 31);
    shine(cr, -14, -11, 28, 31, 0.65);
    outline(cr, shell, 2, 0.55);
    cairo_new_path(cr);
    setColor(cr, darker(shell, 0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 0, -10);
    cairo_line_to(cr, 0, 19);
    cairo_stroke(cr);
    // spots
    setColor(cr, darker(shell, 0.6), 0.85);
    for (auto [x, y, r] :
         {std::array<double, 3>{-6, 2, 2.6}, {6, 2, 2.6}, {-7, 11, 2.2}, {7, 11, 2.2}})
        cairo_arc(cr, x, y, r, 0, 2 * kPi), cairo_fill(cr);
    cairo_restore(cr);
}

// Maps a picture number to its drawing at (cx, cy): 1 to 5 are the plain colours, 11 to 15 the
// frosted ones, 6 the grey beetle, 7 the stone, 8 ice, 9 the pinecone and kDoorPicture the door;
// every other number, 10 included, gets the bomb.
void drawItem(cairo_t* cr, int picture, double cx, double cy, double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    switch (picture) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        colourItem(cr, picture, false);
        break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        colourItem(cr, picture - 10, true);
        break;
    case 6:
        // drawBeetle does its own translate and scale from cx and cy, so this restore undoes ours
        // first to avoid applying them twice, and the return skips the final restore to keep save
        // and restore paired.
        cairo_restore(cr);
        drawBeetle(cr, kBeetleColor[0], cx, cy, scale);
        return;
    case 7:
        stone(cr);
        break;
    case 8:
        iceBlock(cr);
        break;
    case 9:
        pinecone(cr);
        break;
    case kDoorPicture:
        door(cr);
        break;
    default:
        bomb(cr);
        break;
    }
    cairo_restore(cr);
}

// Writes pictures 1 to 15 and the door as item1-N, each 48 by 48 over a soft disc shadow, then the
// four power-up beetles as puitem1 to puitem4.
void writeItems(Output& out) {
    std::vector<int> pictures;
    for (int n = 1; n <= 15; ++n)
        pictures.push_back(n);
    pictures.push_back(kDoorPicture);
    for (int n : pictures) {
        Pic pic(48, 48);
        softShadow(
            pic, [&](cairo_t* c) { cairo_arc(c, 24, 25, 19, 0, 2 * kPi); }, 2, 3, 2, 0.3);
        drawItem(pic.cr, n, 24, 24, 1.0);
        out.png("data/match3/item1-" + std::to_string(n) + ".png", pic);
    }
    for (int k = 1; k <= 4; ++k) {
        Pic pic(48, 48);
        softShadow(
            pic, [&](cairo_t* c) { cairo_arc(c, 25, 27, 17, 0, 2 * kPi); }, 2, 2, 2, 0.3);
        drawBeetle(pic.cr, kBeetleColor[k], 24, 24, 1.0);
        out.png("data/pu/puitem" + std::to_string(k) + ".png", pic);
    }
}
