// Full-screen pictures: level backgrounds by week, menu and loading
// backgrounds, the three story pages and the two title pages.
#include "tools/pictures/groups.h"
#include "tools/pictures/shapes.h"
#include "tools/pictures/widgets.h"

#include <cmath>
#include <string>

namespace {

// The colours are 0xRRGGBB values passed to hex. night adds stars and a moon, aurora adds three
// light bands, and snow scales the flake count (220 * snow).
struct Mood {
    uint32_t skyTop, skyBottom, hillFar, hillNear, tree;
    bool night, aurora;
    double snow;
};

// Ten weeks from a bright morning through dusk and night back to a clear dawn.
const Mood kWeeks[10] = {
    {0x8cc4f0, 0xe6f3fc, 0xc9ddf0, 0xf2f7fc, 0x2f7a4a, false, false, 0.5},
    {0x6fb0ea, 0xdaeefc, 0xbcd4ee, 0xeef5fc, 0x2c7050, false, false, 0.7},
    {0xf0b9a0, 0xfbe6d8, 0xd8c6d8, 0xf6eef2, 0x3a6a58, false, false, 0.6},
    {0x9a8ad0, 0xf0c8c8, 0xb8a8d0, 0xe8e2f2, 0x33565e, false, false, 0.8},
    {0x3a4f9a, 0x8aa0d8, 0x7a8cc4, 0xc8d4ee, 0x27445a, true, false, 0.9},
    {0x1f2e6a, 0x4f6ab0, 0x5a6ea8, 0xb4c4e6, 0x223c52, true, true, 0.8},
    {0x2a3a78, 0x6a7cc0, 0x6a7cb8, 0xc0cceb, 0x25405a, true, false, 1.0},
    {0x5a8ad0, 0xc8dcf4, 0xa8c0e4, 0xe8f0fa, 0x2a6a58, false, false, 1.0},
    {0x7aa8e0, 0xf4d8b8, 0xc8c8e0, 0xf4f2f4, 0x2f6a4e, false, false, 0.6},
    {0x58a8f0, 0xf0f8ff, 0xc4dcf4, 0xf8fbff, 0x2f7a4a, false, false, 0.4},
};

// This builds a random ridge of eight curves, from x = 0 to 1280, past the right edge, each ending
// at base ± amp. Each control point keeps the tangent horizontal at the joins, so the ridge stays
// smooth.
void hills(cairo_t* cr, Rng& rng, double base, double amp, Rgb c, double shade) {
    cairo_move_to(cr, 0, 768);
    double y = base;
    cairo_line_to(cr, 0, y);
    for (int x = 0; x <= 1024 + 160; x += 160) {
        double ny = base + rng.range(-amp, amp);
        cairo_curve_to(cr, x + 50, y, x + 110, ny, x + 160, ny);
        y = ny;
    }
    cairo_line_to(cr, 1024, 768);
    cairo_close_path(cr);
    // The gradient runs from the highest possible ridge point to the bottom edge, light at the top
    // and darkened by shade at the bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base - amp, 0, 768);
    addStop(p, 0, lighter(c, 0.3));
    addStop(p, 1, darker(c, shade));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Everything random comes from one rng in a fixed order (stars, far hills, far trees, near hills,
// near trees, snow), so a seed always gives the same picture, and any added draw changes
// everything after it.
void landscape(Pic& pic, const Mood& m, uint64_t seed, double horizon) {
    cairo_t* cr = pic.cr;
    Rng rng(seed);
    // The sky gradient ends at horizon + 80. Below that cairo's default pad extends the bottom
    // colour down to the hills.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon + 80);
    addStop(sky, 0, hex(m.skyTop));
    addStop(sky, 1, hex(m.skyBottom));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    if (m.night) {
        for (int i = 0; i < 160; ++i) {
            double x = rng.range(0, 1024), y = rng.range(0, horizon), r = rng.range(0.6, 1.8);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 0.95, rng.range(0.4, 0.95));
            cairo_fill(cr);
        }
        glow(cr, 820, 120, 120, hex(0xdfe8ff), 0.35, 0.2);
        cairo_arc(cr, 820, 120, 38, 0, 2 * kPi);
        shadedFill(cr, hex(0xf4f2e0), 782, 82, 76, 76);
        cairo_new_path(cr);
    } else {
        glow(cr, 180, 90, 220, hex(0xfff6d8), 0.55, 0.15);
    }
    if (m.aurora)
        for (int band = 0; band < 3; ++band) {
            cairo_move_to(cr, -20, 140 + band * 40);
            for (int x = 0; x <= 1060; x += 80)
                cairo_line_to(cr, x, 140 + band * 40 + 40 * std::sin(x * 0.008 + band));
            cairo_set_line_width(cr, 60 - band * 12);
            cairo_set_source_rgba(cr, 0.4, 1.0, 0.7 - band * 0.15, 0.16);
            cairo_stroke(cr);
        }
    hills(cr, rng, horizon - 40, 50, hex(m.hillFar), 0.1);
    for (int i = 0; i < 40; ++i) {
        double x = rng.range(0, 1024);
        // The far trees are mixed 45% toward the far-hill colour so they look hazy, and they stand
        // close to the horizon.
        pineTree(cr, x, horizon + rng.range(-10, 20), rng.range(40, 70),
                 mix(hex(m.tree), hex(m.hillFar), 0.45), 0.7);
    }
    hills(cr, rng, horizon + 60, 40, hex(m.hillNear), 0.18);
    for (int i = 0; i < 18; ++i) {
        // The near trees stand 90..320 below the horizon and are 80..150 tall, drawn over the near
        // hills.
        double x = rng.range(0, 1024), y = horizon + rng.range(90, 320);
        pineTree(cr, x, y, rng.range(80, 150), hex(m.tree), 0.9);
    }
    snowfall(pic, rng, int(220 * m.snow), 1.0, 3.2, 0.9);
}

// A group of beetles, an owl and the broom for the story pages.
void heroes(cairo_t* cr, double x, double y, double scale) {
    // This draws four beetles with colours 1..4 at x offsets of -90, -30, 30 and 90 times scale,
    // with odd k lowered by 20 * scale.
    for (int k = 1; k <= 4; ++k)
        drawBeetle(cr, kBeetleColor[k], x + (k - 2.5) * 60 * scale, y + (k % 2) * 20 * scale,
                   1.4 * scale);
}

// extra may be null. It paints over the finished landscape before the JPEG is written.
void page(Output& out, const char* path, int mood, uint64_t seed, double horizon,
          void (*extra)(Pic&)) {
    Pic pic(1024, 768, false);
    landscape(pic, kWeeks[mood], seed, horizon);
    if (extra) extra(pic);
    out.jpg(path, pic);
}

void menuExtra(Pic& pic) {
    // a soft light behind the logo place
    glow(pic.cr, 512, 234, 340, hex(0xffffff), 0.35, 0.2);
}

void story1(Pic& pic) {
    // night in the village: lit windows, snow falling on the beetles' moss
    cairo_t* cr = pic.cr;
    for (int i = 0; i < 3; ++i) {
        // The houses step right and upward, at (180, 560), (350, 530) and (520, 500).
        double x = 180 + i * 170, y = 560 - i * 30;
        roundRect(cr, x - 50, y - 40, 100, 70, 4);
        shadedFill(cr, hex(0xa8744a), x - 50, y - 40, 100, 70);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 62, y - 36);
        cairo_line_to(cr, x, y - 90);
        cairo_line_to(cr, x + 62, y - 36);
        cairo_close_path(cr);
        shadedFill(cr, hex(0xf4f8fc), x - 62, y - 90, 124, 54);
        cairo_new_path(cr);
        roundRect(cr, x + 14, y - 24, 22, 20, 2);
        setColor(cr, hex(0xffd86a));
        cairo_fill(cr);
        glow(cr, x + 25, y - 14, 40, hex(0xffd86a), 0.35, 0.2);
        roundRect(cr, x - 30, y - 10, 22, 40, 3);
        setColor(cr, hex(0x5a3a20));
        cairo_fill(cr);
    }
    heroes(cr, 760, 600, 1.3);
}

void story2(Pic& pic) {
    // the beetles set out with the broom into the forest
    cairo_t* cr = pic.cr;
    drawBroom(cr, 520, 520, 3.2, 0.35);
    heroes(cr, 330, 640, 1.2);
    for (int i = 0; i < 4; ++i) {
        setColor(pic.cr, {1, 1, 1}, 0.9);
        snowflake(cr, 640 + i * 70, 220 + (i % 2) * 40, 14, i + 2, 2.5);
    }
}

void story3(Pic& pic) {
    // the snow is swept away: a warm sky, a trophy star, beetles cheering
    cairo_t* cr = pic.cr;
    glow(cr, 512, 300, 260, hex(0xfff0a0), 0.6, 0.2);
    starPath(cr, 512, 300, 110, 48, 5, 0);
    // The fill box 402..622 matches the star's outer radius of 110 around (512, 300).
    shadedFill(cr, hex(0xf4c21f), 402, 190, 220, 220);
    outline(cr, hex(0xf4c21f), 4, 0.5);
    cairo_new_path(cr);
    heroes(cr, 512, 560, 1.4);
    drawBroom(cr, 250, 560, 2.8, -0.3);
}

void titlePage(Pic& pic) {
    cairo_t* cr = pic.cr;
    glow(cr, 512, 330, 380, hex(0xffffff), 0.45, 0.2);
    titleLetters(cr, "Frimbel", 512, 380, 190, hex(0x5aa8f0), hex(0x173a72), 16);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i)
        drawItem(cr, i + 1, 352 + i * 80, 470, 1.3);
    heroes(cr, 512, 610, 1.0);
}

void studioPage(Pic& pic) {
    cairo_t* cr = pic.cr;
    glow(cr, 512, 384, 320, hex(0xffffff), 0.5, 0.2);
    setColor(cr, {1, 1, 1}, 0.95);
    // Variant 5 gives three long branches per arm and the centre hexagon.
    snowflake(cr, 512, 300, 90, 5, 10);
    titleLetters(cr, "the Frimbel project", 512, 500, 64, hex(0x5aa8f0), hex(0x173a72), 8);
    cairo_new_path(cr);
}

} // namespace

void writeScenes(Output& out) {
    for (int w = 1; w <= 10; ++w) {
        Pic pic(1024, 768, false);
        // The horizon cycles by w % 3: w = 1 gives 330, w = 2 gives 360 and w = 3 gives 300.
        landscape(pic, kWeeks[w - 1], 1000 + w, 300 + (w % 3) * 30);
        out.jpg("data/bg/bg" + std::to_string(w) + ".jpg", pic);
    }
    // The third argument indexes kWeeks (0..9), so each page borrows one week's colours.
    page(out, "data/bg/menubgalt.jpg", 0, 77, 420, menuExtra);
    page(out, "data/bg/loadbg1.jpg", 7, 78, 460, menuExtra);
    page(out, "data/story/story1.jpg", 5, 81, 400, story1);
    page(out, "data/story/story2.jpg", 1, 82, 360, story2);
    page(out, "data/story/story3.jpg", 9, 83, 380, story3);
    page(out, "data/branding/frimbel_title.jpg", 0, 91, 440, titlePage);
    page(out, "data/branding/frimbel_studio.jpg", 7, 92, 480, studioPage);
}
