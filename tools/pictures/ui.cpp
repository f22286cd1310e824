// Menu pictures: masks, help pieces, the title logo, borders, the menu ice,
// the pointer, the loading bar and the banners of data/texts.
#include "tools/pictures/board.h"
#include "tools/pictures/groups.h"
#include "tools/pictures/shapes.h"
#include "tools/pictures/widgets.h"

#include <cmath>

namespace {

// Fills the whole size-by-size picture with opaque white and writes it to path; writeUi uses it
// for the coll pictures at 2 and 3 pixels.
void dot(Output& out, const char* path, int size) {
    Pic pic(size, size);
    cairo_rectangle(pic.cr, 0, 0, size, size);
    cairo_set_source_rgb(pic.cr, 1, 1, 1);
    cairo_fill(pic.cr);
    out.png(path, pic);
}

// A slab of ice; cracked = broken into pieces that leave the middle free.
void ice(Pic& pic, bool broken) {
    cairo_t* cr = pic.cr;
    // A fixed seed per variant (91 broken, 92 whole) makes the frost streaks come out the same
    // each time the pictures are built.
    Rng rng(broken ? 91 : 92);
    // The slab lambda builds the outline on whatever context it gets, so the blurred shadow and
    // the fill below share exactly the same shape. The whole slab's rounded box starts at y 6 but
    // is pic.h tall, so its lower corners fall past the bottom of the picture and only the top
    // corners show round.
    auto slab = [&](cairo_t* c) {
        if (!broken) {
            roundRect(c, 4, 6, pic.w - 8, pic.h, 24);
            return;
        }
        // jagged remnants at both sides and along the bottom
        double w = pic.w, h = pic.h;
        // The left remnant runs down from the top, across the bottom band at h-30 and h-26, and up
        // the right remnant; the path then closes along the picture's bottom edge. The offsets are
        // fixed pixels, so the gap between the sides needs a wide picture: at the 480 width used,
        // the right piece starts at x 410 and the left one reaches only x 72.
        cairo_move_to(c, 2, 10);
        cairo_line_to(c, 60, 4);
        cairo_line_to(c, 72, 60);
        cairo_line_to(c, 50, 120);
        cairo_line_to(c, 70, 200);
        cairo_line_to(c, 140, h - 30);
        cairo_line_to(c, w - 140, h - 26);
        cairo_line_to(c, w - 64, 210);
        cairo_line_to(c, w - 48, 130);
        cairo_line_to(c, w - 70, 50);
        cairo_line_to(c, w - 58, 4);
        cairo_line_to(c, w - 2, 12);
        cairo_line_to(c, w - 2, h);
        cairo_line_to(c, 2, h);
        cairo_close_path(c);
    };
    // The shadow goes down first so the slab painted next covers all of it except the blurred rim.
    softShadow(pic, slab, 0, 0, 4, 0.25, hex(0x1a3a6a));
    slab(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, pic.w, pic.h);
    addStop(p, 0, hex(0xe8f6ff), 0.82);
    addStop(p, 0.5, hex(0xa9d4f2), 0.72);
    addStop(p, 1, hex(0x7fb4e0), 0.8);
    cairo_set_source(cr, p);
    // The path is kept for the white rim stroke and then, still kept, becomes the clip for the
    // streaks.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0xffffff), 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    // The clip keeps the streaks and the highlight inside the slab; the restore at the end removes
    // it again.
    cairo_save(cr);
    cairo_clip(cr);
    // frost streaks and cracks
    for (int i = 0; i < 9; ++i) {
        double x = rng.range(0, pic.w), y = rng.range(0, pic.h);
        cairo_move_to(cr, x, y);
        for (int j = 0; j < 4; ++j) {
            x += rng.range(-30, 30);
            y += rng.range(-30, 30);
            cairo_line_to(cr, x, y);
        }
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    // A fixed translucent triangle near the top-left corner, on the side the light comes from.
    cairo_move_to(cr, 20, 40);
    cairo_line_to(cr, 70, 20);
    cairo_line_to(cr, 50, 90);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The shadow is cast by plain bold letters offset by (5, 7). titleLetters then draws the face at
// the same centre, baseline 150 and size 130, so the shadow lines up with the lettering.
void logo(Pic& pic) {
    cairo_t* cr = pic.cr;
    double cx = pic.w / 2.0;
    softShadow(
        pic, [&](cairo_t* c) { letters(c, "Frimbel", cx, 150, 130, true); }, 5, 7, 5, 0.45);
    titleLetters(cr, "Frimbel", cx, 150, 130, hex(0x5aa8f0), hex(0x173a72), 12);
    // This clears any path left behind, so the clip built next holds only the letters.
    cairo_new_path(cr);
    // snow on the letters and a broom under them
    cairo_save(cr);
    // The path letters leaves behind becomes the clip, so the snow painted next lands only inside
    // the glyphs.
    letters(cr, "Frimbel", cx, 150, 130, true);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The white runs from 0.95 alpha at y 40 to nothing at y 80, so only the tops of the letters
    // get snow.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 40, 0, 80);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // Five items, numbered 1 to 5, sit 60 apart from cx-120 to cx+120 on y 190 at scale 0.8.
    for (int i = 0; i < 5; ++i)
        drawItem(cr, i + 1, cx - 120 + i * 60, 190, 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    // beside the letters, not above them, and clear of the widest dialog
    // (the exit prompt's, 226 to 798 on the screen): a dialog opening over
    // the menu hides the letters from their tops down and no flake in part
    snowflake(cr, cx + 298, 100, 14, 4, 3);
    snowflake(cr, cx - 300, 122, 11, 2, 2.4);
}

void helpTile(Pic& pic) {
    // a moss cell being cleared: moss under a burst of green sparkles
    cairo_t* cr = pic.cr;
    // In the 64-pixel tile c is 32, so the glow's radius reaches every edge.
    double c = pic.w / 2.0;
    glow(cr, c, c, c, hex(0x9ad25e), 0.8, 0.2);
    for (int i = 0; i < 8; ++i) {
        // There are eight four-point sparkles at 45-degree steps on a ring of radius 22. Each is
        // turned a further i*10 degrees, from 0 to 70, so they do not all look alike.
        double a = i * kPi / 4;
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.95);
        starPath(cr, c + 22 * std::cos(a), c + 22 * std::sin(a), 6, 2, 4, i * 10);
        cairo_fill(cr);
    }
}

void helpStone(Pic& pic) {
    // over the page's second diagram (cells 48 apart, the middle one at the
    // picture's centre): the stone cracking open in the middle cell and a
    // door, the other blocker, in the free cell under it
    cairo_t* cr = pic.cr;
    // The picture is 144 square, so 72 is its centre, which is the diagram's middle cell.
    glow(cr, 72, 72, 60, hex(0xc8d2de), 0.6, 0.2);
    drawItem(cr, 7, 72, 72, 1.15);
    setColor(cr, hex(0xfff2a8));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        // For i from 0 to 5 the offsets from straight up are -1.25, -0.75, -0.25, 0.25, 0.75 and
        // 1.25 rad. This gives a fan of rays above the stone, each running from radius 34 to 46,
        // all stroked together.
        double a = -kPi / 2 + (i - 2.5) * 0.5;
        cairo_move_to(cr, 72 + 34 * std::cos(a), 72 + 34 * std::sin(a));
        cairo_line_to(cr, 72 + 46 * std::cos(a), 72 + 46 * std::sin(a));
    }
    cairo_stroke(cr);
    // At y 120, which is 72 + 48, the door stands one cell below the stone.
    drawItem(cr, kDoorPicture, 72, 120, 0.95);
}

void cursor(Pic& pic) {
    // pointer with its tip on the top-left pixel
    cairo_t* cr = pic.cr;
    // The lambda captures nothing and only builds the path, so it serves both for the shadow and
    // for the fill.
    auto path = [](cairo_t* c) {
        cairo_move_to(c, 1, 1);
        cairo_line_to(c, 40, 38);
        cairo_line_to(c, 25, 41);
        cairo_line_to(c, 34, 64);
        cairo_line_to(c, 24, 69);
        cairo_line_to(c, 15, 46);
        cairo_line_to(c, 3, 56);
        cairo_close_path(c);
    };
    softShadow(pic, path, 3, 3, 2, 0.4);
    path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 40, 60);
    addStop(p, 0, hex(0xffffff));
    addStop(p, 1, hex(0xb8d4f0));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x1d3f73));
    cairo_set_line_width(cr, 2.2);
    // Round joins soften the sharp corners of the outline, including the tip at (1, 1).
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void chain(Pic& pic) {
    // two frosted chains on which the large buttons hang
    cairo_t* cr = pic.cr;
    // There is one column of links 24 px in from each side. Links start every 22 px while i*22 is
    // below the height: for the 250-pixel picture that gives 12 links per column, the last
    // starting at y 248 and running off the bottom.
    for (double x : {24.0, pic.w - 24.0})
        for (int i = 0; i * 22 < pic.h; ++i) {
            double y = 6 + i * 22;
            cairo_save(cr);
            cairo_translate(cr, x, y + 11);
            // Every odd link is squeezed to 45% of its width so it looks turned edge-on.
            if (i % 2)
                cairo_scale(cr, 0.45, 1);
            else
                cairo_scale(cr, 1, 1);
            roundRect(cr, -7, -14, 14, 28, 7);
            // The path keeps the squeeze after the restore, but the strokes use the restored
            // matrix, so squeezed links get the same line thickness as the others.
            cairo_restore(cr);
            setColor(cr, hex(0x4a5f80));
            cairo_set_line_width(cr, 6);
            // A 6-px dark stroke under a 3-px light one leaves a 1.5-px dark rim on each side of
            // the light core.
            cairo_stroke_preserve(cr);
            setColor(cr, hex(0xc8d6e8));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
}

// A full-width band with snow heaped on its inner edge.
void menuBorder(Output& out, const char* path, int h, double top, double band, Rgb from, Rgb to,
                double snow) {
    // The band runs from top to top+band with the gradient along it. For the upper border (top 0)
    // the snow sits on the band's lower edge at y band, and otherwise on its upper edge at y top.
    // For example, menuborderup puts 14-deep snow at y 44, and menuborderdown puts 12-deep snow at
    // y 26.
    Pic pic(1024, h);
    cairo_rectangle(pic.cr, 0, top, 1024, band);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + band);
    addStop(p, 0, from);
    addStop(p, 1, to);
    cairo_set_source(pic.cr, p);
    cairo_fill(pic.cr);
    cairo_pattern_destroy(p);
    // The snow runs from -10 to 1034, 10 px past each side, so the rounded ends of the cap fall
    // outside the picture. Seeding with the height keeps each border's snow fixed yet different
    // from the other's.
    snowCap(pic.cr, -10, top == 0 ? band : top, 1044, snow, unsigned(h));
    out.png(path, pic);
}

void banner(Pic& pic, const char* word, Rgb face, double size) {
    cairo_t* cr = pic.cr;
    double cx = pic.w / 2.0, cy = pic.h / 2.0;
    // ribbon behind the word
    cairo_move_to(cr, 10, cy - 40);
    // The ribbon's top edge arches up towards cy-70 and its bottom edge sags towards cy+10, with
    // the lower corners set 20 px further in. The shading box from cy-70 to cy+40 spans both.
    cairo_curve_to(cr, cx, cy - 70, cx, cy - 70, pic.w - 10, cy - 40);
    cairo_line_to(cr, pic.w - 30, cy + 40);
    cairo_curve_to(cr, cx, cy + 10, cx, cy + 10, 30, cy + 40);
    cairo_close_path(cr);
    shadedFill(cr, hex(0x3f7fd0), 10, cy - 70, pic.w - 20, 110);
    outline(cr, hex(0x3f7fd0), 3, 0.5);
    // shadedFill and outline keep the path, so it is cleared before the letters are built.
    cairo_new_path(cr);
    // The baseline at cy + 0.3 size lifts the word to about the middle, for example cy+28.8 at
    // size 96.
    titleLetters(cr, word, cx, cy + size * 0.3, size, face, hex(0x173a72), 10);
    cairo_new_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    snowflake(cr, 40, 30, 16, 4, 2.5);
    snowflake(cr, pic.w - 44, pic.h - 36, 14, 2, 2.2);
}

void speaker(Pic& pic, bool loud) {
    cairo_t* cr = pic.cr;
    cairo_move_to(cr, 6, 18);
    cairo_line_to(cr, 16, 18);
    cairo_line_to(cr, 28, 8);
    cairo_line_to(cr, 28, 40);
    cairo_line_to(cr, 16, 30);
    cairo_line_to(cr, 6, 30);
    cairo_close_path(cr);
    // The shading box (6, 8, 22, 32) is the bounding box of the speaker's body polygon.
    shadedFill(cr, hex(0x4f86cf), 6, 8, 22, 32);
    outline(cr, hex(0x4f86cf), 2, 0.5);
    cairo_new_path(cr);
    setColor(cr, hex(0x2b4f85));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The loud speaker gets arcs of radius 6, 12 and 18 about (28, 24), and the quiet one only the
    // first. Each arc spans ±0.9 rad to the right. Stroking after each arc clears the current
    // point, so cairo_arc draws no joining line from the previous arc's end.
    for (int i = 0; i < (loud ? 3 : 1); ++i) {
        cairo_arc(cr, 28, 24, 6 + i * 6, -0.9, 0.9);
        cairo_stroke(cr);
    }
}

} // namespace

// Builds and writes each menu picture in turn. Each block has its own Pic, so no drawing state
// carries over from one picture to the next.
void writeUi(Output& out) {
    dot(out, "data/ui/coll.png", 2);
    dot(out, "data/ui/coll2.png", 3);
    dot(out, "data/ui/coll3.png", 3);
    {
        Pic pic(64, 4);
        // In a 64 by 4 picture this fills rows 1 and 2 with 0.9 white and leaves rows 0 and 3
        // clear.
        cairo_rectangle(pic.cr, 0, 1, 64, 2);
        cairo_set_source_rgba(pic.cr, 1, 1, 1, 0.9);
        cairo_fill(pic.cr);
        out.png("data/ui/line.png", pic);
    }
    {
        // 3x3 cells 48 apart with a snow rim; flags 0 so alpha is kept
        Pic pic(180, 180);
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                cells.push_back({18 + c * 48, 18 + r * 48});
        cairo_surface_t* rim = drawRim(180, 180, cells);
        cairo_set_source_surface(pic.cr, rim, 0, 0);
        cairo_paint(pic.cr);
        // The source pattern holds its own reference to rim, so the surface can be released right
        // after painting.
        cairo_surface_destroy(rim);
        for (int c = 0; c < 3; ++c)
            drawCellStrip(pic.cr, 18 + c * 48, 18, 3);
        out.png("data/ui/niner.png", pic);
    }
    {
        Pic pic(64, 64);
        helpTile(pic);
        out.png("data/ui/helptileexpl.png", pic);
    }
    {
        Pic pic(144, 144);
        helpStone(pic);
        out.png("data/ui/helpstoneexpl.png", pic);
    }
    {
        Pic pic(48, 48);
        // The arrow is laid out in a 20-unit box around the origin, then doubled and centred, so
        // it fills 40 of the picture's 48 px.
        cairo_translate(pic.cr, 24, 24);
        cairo_scale(pic.cr, 2, 2);
        cairo_move_to(pic.cr, -9, -4);
        cairo_line_to(pic.cr, 1, -4);
        cairo_line_to(pic.cr, 1, -9);
        cairo_line_to(pic.cr, 10, 0);
        cairo_line_to(pic.cr, 1, 9);
        cairo_line_to(pic.cr, 1, 4);
        cairo_line_to(pic.cr, -9, 4);
        cairo_close_path(pic.cr);
        shadedFill(pic.cr, hex(0xf2b21e), -10, -10, 20, 20);
        outline(pic.cr, hex(0xf2b21e), 1.2, 0.5);
        out.png("data/ui/helparrow.png", pic);
    }
    {
        Pic pic(380, 250);
        chain(pic);
        out.png("data/ui/kette.png", pic);
    }
    menuBorder(out, "data/ui/menuborderup.png", 64, 0, 44, hex(0x2f4f8a), hex(0x5b86c4), 14);
    menuBorder(out, "data/ui/menuborderdown.png", 80, 26, 54, hex(0x5b86c4), hex(0x2f4f8a), 12);
    {
        Pic pic(480, 258);
        ice(pic, true);
        out.png("data/ui/ice1.png", pic);
    }
    {
        Pic pic(340, 258);
        ice(pic, false);
        out.png("data/ui/ice2.png", pic);
    }
    {
        Pic pic(54, 74);
        cursor(pic);
        out.png("data/ui/cursor.png", pic);
    }
    {
        Pic pic(408, 22);
        // A radius of 10 is half the bar's 20-pixel height, so both ends are full half-circles.
        roundRect(pic.cr, 0, 1, 408, 20, 10);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 1, 0, 21);
        addStop(p, 0, hex(0xbfe8ff));
        addStop(p, 0.5, hex(0x5fb4f0));
        addStop(p, 1, hex(0x2f78c8));
        cairo_set_source(pic.cr, p);
        cairo_fill(pic.cr);
        cairo_pattern_destroy(p);
        out.png("data/ui/loadfill.png", pic);
    }
    {
        // frame around the fill: fill centre is 10 px right of the frame centre
        Pic pic(444, 40);
        cairo_t* cr = pic.cr;
        // The outer box and the inner box form one path. Under the even-odd rule the inner box (x
        // 30 to 434, y 8 to 32) becomes a hole, and its centre, 232, is the 10 px right of the
        // frame centre, 222, that the comment above gives.
        roundRect(cr, 2, 2, 440, 36, 18);
        roundRect(cr, 30, 8, 412 - 4, 24, 12);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        shadedFill(cr, hex(0x4f78b8), 2, 2, 440, 36);
        outline(cr, hex(0x4f78b8), 2, 0.5);
        cairo_new_path(cr);
        // The fill rule is context state and would otherwise carry over into snowCap's fill.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        snowCap(cr, 14, 4, 416, 5, 9);
        out.png("data/ui/loadbar.png", pic);
    }
    {
        Pic pic(640, 240);
        logo(pic);
        out.png("data/ui/logo.png", pic);
    }
    // This writes two sizes, 520 and 640 px square.
    for (int big = 0; big <= 1; ++big) {
        int s = big ? 640 : 520;
        Pic pic(s, s);
        for (int i = 0; i < 16; ++i) {
            // There are sixteen rays at 22.5-degree steps. Each is a wedge 2·π/40 (9 degrees) wide
            // from the centre to the edge, and the radial gradient fades them out towards their
            // tips.
            double a = i * kPi / 8, da = kPi / 40;
            cairo_move_to(pic.cr, s / 2.0, s / 2.0);
            cairo_line_to(pic.cr, s / 2.0 + s / 2.0 * std::cos(a - da),
                          s / 2.0 + s / 2.0 * std::sin(a - da));
            cairo_line_to(pic.cr, s / 2.0 + s / 2.0 * std::cos(a + da),
                          s / 2.0 + s / 2.0 * std::sin(a + da));
            cairo_close_path(pic.cr);
        }
        cairo_pattern_t* p =
            cairo_pattern_create_radial(s / 2.0, s / 2.0, 0, s / 2.0, s / 2.0, s / 2.0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.7, 0.85, 1, 0);
        cairo_set_source(pic.cr, p);
        cairo_fill(pic.cr);
        cairo_pattern_destroy(p);
        glow(pic.cr, s / 2.0, s / 2.0, s * 0.32, hex(0xcfe6ff), 0.45, 0.2);
        out.png(big ? "data/ui/logo_glow.png" : "data/ui/logo_glow_small.png", pic);
    }
    {
        Pic pic(440, 200);
        banner(pic, "Go!", hex(0xffd23c), 96);
        out.png("data/texts/gameon.png", pic);
    }
    {
        // Centred on the screen and as tall: at its top the head bar's goal
        // panel without the goal slots, so that the points and the caption
        // "Points in this game" drawn there stand on a plain panel as the
        // picture fades in; in the middle the star.
        constexpr int w = 520, h = 768, left = 512 - w / 2, mid = 384 - h / 2 + 194;
        Pic pic(w, h);
        cairo_t* cr = pic.cr;
        cairo_save(cr);
        cairo_translate(cr, -left, 0);
        drawGoalPanelCover(cr);
        cairo_restore(cr);
        cairo_translate(cr, 0, mid);
        glow(cr, 260, 170, 190, hex(0xfff0a0), 0.6, 0.2);
        // There are twelve small glows on an ellipse with radii 150 by 130 around (260, 170).
        // Their colours cycle through kGlowColor[1] to [9] by way of 1 + i % 9.
        for (int i = 0; i < 12; ++i) {
            double a = i * kPi / 6;
            glow(cr, 260 + 150 * std::cos(a), 170 + 130 * std::sin(a), 18, kGlowColor[1 + i % 9],
                 0.9, 0.3);
        }
        starPath(cr, 260, 160, 120, 52, 5, 0);
        // The shading box from 140 to 380 and from 40 to 280 is centred on the star's centre at
        // (260, 160) and spans its 120-pixel outer radius.
        shadedFill(cr, hex(0xf4c21f), 140, 40, 240, 240);
        outline(cr, hex(0xf4c21f), 4, 0.5);
        cairo_new_path(cr);
        shine(cr, 140, 40, 240, 240, 0.6);
        cairo_new_path(cr);
        drawBeetle(cr, kBeetleColor[1], 260, 170, 1.5);
        out.png("data/texts/victory.png", pic);
    }
    for (int loud = 0; loud <= 1; ++loud) {
        Pic pic(48, 48);
        speaker(pic, loud);
        out.png(loud ? "data/texts/loud.png" : "data/texts/quiet.png", pic);
    }
}
