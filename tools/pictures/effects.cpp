// Effect sprites: flares, glows, sparks, shards, the fireball, ice shards,
// snowflakes, pause rays and the glow under beetles.
#include "tools/pictures/groups.h"
#include "tools/pictures/shapes.h"

#include <cmath>
#include <string>

// Indexed by glow and spark set number; writeEffects reads entries 1 to 9 only, so the white in
// slot 0 is not drawn here.
const std::array<Rgb, 10> kGlowColor = {Rgb{1, 1, 1},  hex(0xdfefff), hex(0x5fd35a), hex(0xb27cff),
                                        hex(0xff5a3c), hex(0xffc83a), hex(0xe07cff), hex(0xc8d2de),
                                        hex(0x5fd8ff), hex(0xff9a2a)};

namespace {

// Builds n thin triangles from (cx, cy) out to radius r and fills them all at once with one radial
// gradient that fades from alpha at the centre to clear at r. Each ray spans ±width·π/n around its
// angle, so width is the share of each slot a ray covers: with n = 12 and width 0.35 a ray is
// about 0.18 rad wide in a 0.52 rad slot.
void rays(cairo_t* cr, double cx, double cy, double r, int n, Rgb c, double alpha, double width) {
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * kPi / n, da = width * kPi / n;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a - da), cy + r * std::sin(a - da));
        cairo_line_to(cr, cx + r * std::cos(a + da), cy + r * std::sin(a + da));
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, c, alpha);
    addStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Draws a jagged five-sided shard centred on the canvas, its points up to w/2 − 2 out (8 px on a
// 20 px picture). Angles step 72° with at most ±0.35 rad jitter, less than half a step, so the
// vertices stay in turn around the centre and the outline never crosses itself. Each call takes
// ten numbers from rng.
void polyShard(Pic& pic, Rng& rng, Rgb c) {
    double cx = pic.w / 2.0, cy = pic.h / 2.0, r = pic.w / 2.0 - 2;
    cairo_t* cr = pic.cr;
    // With the path empty the first cairo_line_to acts as a move_to, so no stray segment joins the
    // shard.
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5 + rng.range(-0.35, 0.35), d = r * rng.range(0.55, 1.0);
        cairo_line_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
    }
    cairo_close_path(cr);
    shadedFill(cr, c, 0, 0, pic.w, pic.h);
    outline(cr, c, 1.2, 0.45);
    cairo_new_path(cr);
}

} // namespace

void writeEffects(Output& out) {
    {
        Pic pic(128, 128);
        rays(pic.cr, 64, 64, 64, 12, hex(0xffe08a), 0.9, 0.35);
        glow(pic.cr, 64, 64, 44, hex(0xffb040), 1.0, 0.25);
        out.png("data/effects/bombflare.png", pic);
    }
    {
        Pic pic(64, 64);
        glow(pic.cr, 32, 32, 26, hex(0xfff0b0), 0.8, 0.2);
        cairo_set_source_rgba(pic.cr, 1, 1, 0.95, 1);
        starPath(pic.cr, 32, 32, 30, 5, 4, 0);
        cairo_fill(pic.cr);
        cairo_set_source_rgba(pic.cr, 1, 1, 1, 0.8);
        starPath(pic.cr, 32, 32, 16, 4, 4, 45);
        cairo_fill(pic.cr);
        out.png("data/effects/glowstar.png", pic);
    }
    // One generator with a fixed seed feeds every dirt shard and then both ice cubes, in this
    // order; each run repeats the same pictures, but adding or reordering draws changes every
    // shape after it.
    Rng rng(2024);
    for (int n = 1; n <= 9; ++n) {
        std::string s = std::to_string(n);
        Rgb c = kGlowColor[n];
        {
            Pic pic(24, 24);
            glow(pic.cr, 12, 12, 12, c, 1.0, 0.35);
            cairo_arc(pic.cr, 12, 12, 3.5, 0, 2 * kPi);
            cairo_set_source_rgba(pic.cr, 1, 1, 1, 0.95);
            cairo_fill(pic.cr);
            out.png("data/effects/glb" + s + ".png", pic);
        }
        {
            Pic pic(64, 64);
            glow(pic.cr, 32, 32, 32, c, 0.85, 0.12);
            out.png("data/effects/glo" + s + ".png", pic);
        }
        {
            // shards: 2 moss, 6 door wood, 7 stone; others by their colour
            Rgb dc = n == 2 ? hex(0x4c9a3a) : n == 6 ? hex(0x9a6a40) : n == 7 ? hex(0x8b93a0) : c;
            Pic pic(20, 20);
            polyShard(pic, rng, dc);
            out.png("data/effects/dirt" + s + ".png", pic);
        }
    }
    {
        Pic pic(64, 64);
        glow(pic.cr, 32, 32, 32, hex(0xff6a1a), 1.0, 0.3);
        // Seven orange glows on a 12 px ring around the centre, then a pale core offset 3 px up
        // and left.
        for (int i = 0; i < 7; ++i) {
            double a = i * 2 * kPi / 7;
            glow(pic.cr, 32 + 12 * std::cos(a), 32 + 12 * std::sin(a), 12, hex(0xffb030), 0.9, 0.3);
        }
        glow(pic.cr, 29, 29, 14, hex(0xfff6c0), 1.0, 0.5);
        out.png("data/effects/dynamite.png", pic);
    }
    for (int i = 1; i <= 2; ++i) {
        // Cube 1 is 40 px, cube 2 is 30 px; both take their shard from the same rng stream, after
        // the nine dirt shards.
        Pic pic(i == 1 ? 40 : 30, i == 1 ? 40 : 30);
        polyShard(pic, rng, hex(0xbfe4f8));
        shine(pic.cr, 0, 0, pic.w, pic.h, 0.9);
        cairo_new_path(pic.cr);
        out.png("data/effects/icecube" + std::to_string(i) + ".png", pic);
    }
    for (int i = 1; i <= 8; ++i) {
        // Sizes grow by 3 px from 13 (i = 1) to 34 (i = 8); the bluish pass, drawn first with the
        // larger last argument (2.24 at 13 px against 1.43), sits under the white pass.
        int size = 10 + i * 3;
        Pic pic(size, size);
        cairo_set_source_rgba(pic.cr, 0.55, 0.7, 0.9, 0.6);
        snowflake(pic.cr, size / 2.0, size / 2.0, size / 2.0 - 1.5, i, size / 9.0 + 0.8);
        cairo_set_source_rgba(pic.cr, 1, 1, 1, 0.95);
        snowflake(pic.cr, size / 2.0, size / 2.0, size / 2.0 - 1.5, i, size / 14.0 + 0.5);
        out.png("data/effects/snowflake" + std::to_string(i) + ".png", pic);
    }
    {
        Pic pic(420, 420);
        rays(pic.cr, 210, 210, 210, 18, hex(0xcfe6ff), 0.35, 0.45);
        glow(pic.cr, 210, 210, 150, hex(0xa8c8f0), 0.35, 0.1);
        out.png("data/effects/rays2.png", pic);
    }
    {
        Pic pic(192, 192);
        rays(pic.cr, 96, 96, 96, 10, hex(0xfff3c0), 0.8, 0.4);
        glow(pic.cr, 96, 96, 70, hex(0xffe89a), 0.7, 0.2);
        out.png("data/effects/logoglow.png", pic);
    }
}
