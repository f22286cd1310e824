// Dialog frames, buttons and the controls inside dialogs.
#include "tools/pictures/groups.h"
#include "tools/pictures/shapes.h"
#include "tools/pictures/widgets.h"

#include <cmath>

namespace {

const Rgb kPanelTop = hex(0xeef5fc), kPanelBottom = hex(0xc3d6ec);
const Rgb kButton = hex(0x4f86cf);

// A dialog frame with a title band near its top (title text at top + band).
void popup(Output& out, const char* path, int w, int h, double band) {
    Pic pic(w, h);
    frostPanel(pic, 12, 30, kPanelTop, kPanelBottom, true);
    cairo_t* cr = pic.cr;
    roundRect(cr, 40, band - 8, w - 80, 52, 20);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, band - 8, 0, band + 44);
    addStop(p, 0, hex(0x6f9fdc));
    addStop(p, 1, hex(0x3f6fb3));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x2b4f85));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // a thin ornament line under the band
    setColor(cr, hex(0x9ab8dc));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 70, band + 56);
    cairo_line_to(cr, w - 70, band + 56);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    snowflake(cr, 70, band + 56, 5, 0, 1.3);
    snowflake(cr, w - 70, band + 56, 5, 0, 1.3);
    out.png(path, pic);
}

} // namespace

void writeDialogs(Output& out) {
    // title tops: small at top + 37, medium and big at top + 55
    popup(out, "data/ui/popupsmall.png", 440, 326, 33);
    popup(out, "data/ui/popupmedium.png", 640, 560, 51);
    popup(out, "data/ui/popupbig.png", 920, 600, 51);
    {
        Pic pic(320, 88);
        buttonFace(pic, 5, 30, kButton, false);
        snowCap(pic.cr, 30, 7, 260, 8, 77);
        out.png("data/ui/buttonlarge.png", pic);
    }
    {
        Pic pic(164, 56);
        buttonFace(pic, 4, 20, kButton, false);
        snowCap(pic.cr, 20, 5, 124, 5, 78);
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
        // player table: header band at the top, nine rows below
        Pic pic(480, 300);
        frostPanel(pic, 6, 20, hex(0xf6faff), hex(0xdbe7f4), false);
        roundRect(pic.cr, 14, 12, 452, 30, 12);
        setColor(pic.cr, hex(0xbcd0ea));
        cairo_fill(pic.cr);
        out.png("data/ui/playermenu.png", pic);
    }
    {
        Pic pic(470, 26);
        roundRect(pic.cr, 2, 2, 466, 22, 11);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, 24);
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
        // champions table: 7 rows 46 apart, the first at screen y 238 (picture top 212)
        Pic pic(460, 360);
        frostPanel(pic, 6, 22, hex(0xf6faff), hex(0xdbe7f4), false);
        for (int k = 0; k < 7; ++k) {
            double y = 238 - 212 - 8 + 46 * k;
            roundRect(pic.cr, 18, y, 424, 40, 12);
            setColor(pic.cr, k % 2 ? hex(0xe4edf8) : hex(0xd0e0f2));
            cairo_fill(pic.cr);
        }
        // rank medals for the first three rows (rank column at x 323 on screen)
        const uint32_t medal[3] = {0xf2c230, 0xc4ccd8, 0xd08a4a};
        for (int k = 0; k < 3; ++k) {
            cairo_arc(pic.cr, 323 - 282, 238 - 212 + 12 + 46 * k, 16, 0, 2 * kPi);
            setColor(pic.cr, hex(medal[k]), 0.55);
            cairo_fill(pic.cr);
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
