// The board's own pictures: cell strips, frame pieces, moss, highlights,
// masks and chain arrows.
#include "tools/pictures/board.h"
#include "tools/pictures/groups.h"
#include "tools/pictures/shapes.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Cell size and the width of the snow rim beyond each cell, in pixels; the 18s and 48s in kBox are
// these two.
constexpr int kCell = 48;
constexpr int kRim = 18;

// Neighbour order shared by kRules, kExample and the off table in writeBoard.
enum Flag { N, S, W, E, NW, NE, SW, SE };

struct Rule {
    std::array<int, 8> need; // 1 true, 0 false, -1 any
};

// Which neighbours each shape needs, in the flag order N S W E NW NE SW SE.
const std::array<Rule, 25> kRules = {{
    {{-1, -1, -1, -1, -1, -1, -1, -1}}, {{0, -1, 1, 1, 0, 0, -1, -1}}, // 1
    {{-1, 0, 1, 1, -1, -1, 0, 0}},                                     // 2
    {{1, 1, 0, -1, 0, -1, 0, -1}},                                     // 3
    {{1, 1, -1, 0, -1, 0, -1, 0}},                                     // 4
    {{0, -1, 0, 1, -1, 0, 0, -1}},                                     // 5
    {{0, -1, 1, 0, 0, -1, -1, 0}},                                     // 6
    {{-1, 0, 1, 0, -1, 0, 0, -1}},                                     // 7
    {{-1, 0, 0, 1, 0, -1, -1, 0}},                                     // 8
    {{1, -1, -1, 0, -1, -1, -1, 1}},                                   // 9
    {{1, -1, 0, -1, -1, -1, 1, -1}},                                   // 10
    {{0, -1, -1, 1, 1, -1, -1, -1}},                                   // 11
    {{0, -1, 1, -1, -1, 1, -1, -1}},                                   // 12
    {{-1, 1, -1, 0, -1, 1, -1, -1}},                                   // 13
    {{-1, 1, 0, -1, 1, -1, -1, -1}},                                   // 14
    {{-1, 0, -1, 1, -1, -1, 1, -1}},                                   // 15
    {{-1, 0, 1, -1, -1, -1, -1, 1}},                                   // 16
    {{-1, 0, 0, 1, 1, -1, -1, 0}},                                     // 17
    {{-1, 0, 1, 0, -1, 1, 0, -1}},                                     // 18
    {{0, -1, 1, 0, 0, -1, -1, 1}},                                     // 19
    {{0, -1, 0, 1, -1, 0, 1, -1}},                                     // 20
    {{0, 1, -1, 0, 1, -1, -1, 0}},                                     // 21
    {{0, 1, 0, -1, -1, 1, 0, -1}},                                     // 22
    {{1, 0, 0, -1, 0, -1, -1, 1}},                                     // 23
    {{1, 0, -1, 0, -1, 0, 1, -1}},                                     // 24
}};

// A neighbourhood that gives each shape, used to draw its piece.
const std::array<std::array<bool, 8>, 25> kExample = {{
    {},
    {0, 1, 1, 1, 0, 0, 1, 1},
    {1, 0, 1, 1, 1, 1, 0, 0},
    {1, 1, 0, 1, 0, 1, 0, 1},
    {1, 1, 1, 0, 1, 0, 1, 0},
    {0, 1, 0, 1, 0, 0, 0, 1},
    {0, 1, 1, 0, 0, 0, 1, 0},
    {1, 0, 1, 0, 1, 0, 0, 0},
    {1, 0, 0, 1, 0, 1, 0, 0},
    {1, 1, 1, 0, 1, 0, 1, 1},
    {1, 1, 0, 1, 0, 1, 1, 1},
    {0, 1, 1, 1, 1, 0, 1, 1},
    {0, 1, 1, 1, 0, 1, 1, 1},
    {1, 1, 1, 0, 1, 1, 1, 0},
    {1, 1, 0, 1, 1, 1, 0, 1},
    {1, 0, 1, 1, 1, 1, 1, 0},
    {1, 0, 1, 1, 1, 1, 0, 1},
    {1, 0, 0, 1, 1, 1, 0, 0},
    {1, 0, 1, 0, 1, 1, 0, 0},
    {0, 1, 1, 0, 0, 0, 1, 1},
    {0, 1, 0, 1, 0, 0, 1, 1},
    {0, 1, 1, 0, 1, 0, 1, 0},
    {0, 1, 0, 1, 0, 1, 0, 1},
    {1, 0, 0, 1, 0, 1, 0, 1},
    {1, 0, 1, 0, 1, 0, 1, 0},
}};

// dx, dy place the piece relative to its cell's top-left and w, h give its size; shape 1, {0, -18,
// 48, 18}, is the 48-by-18 strip of rim straight above the cell.
struct PieceBox {
    int dx, dy, w, h;
};
// Offset from the cell's top-left and size of every piece.
const std::array<PieceBox, 25> kBox = {{
    {0, 0, 0, 0},       {0, -18, 48, 18},   {0, 46, 48, 20},    {-18, 0, 18, 48},
    {46, 0, 20, 48},    {-18, -18, 66, 66}, {0, -18, 66, 66},   {0, 0, 66, 66},
    {-18, 0, 66, 66},   {46, 0, 20, 48},    {-18, 0, 18, 48},   {-18, -18, 84, 84},
    {-18, -18, 84, 84}, {46, -1, 20, 49},   {-18, -1, 18, 49},  {-18, -18, 84, 84},
    {-18, -18, 84, 84}, {-18, -2, 66, 68},  {0, -2, 66, 68},    {0, -18, 66, 66},
    {-18, -18, 66, 66}, {-18, -18, 84, 84}, {-18, -18, 84, 84}, {-18, -18, 84, 84},
    {-18, -18, 84, 84},
}};

// True for shapes 11, 12, 15, 16 and 21 to 24; borderPasteOffset returns false for exactly these.
bool isLive(int shape) {
    return shape == 11 || shape == 12 || shape == 15 || shape == 16 || shape >= 21;
}

const Rgb kCellTop = hex(0xdbe9f6), kCellBottom = hex(0xbfd3ea), kCellLine = hex(0x8fb0d2);
const Rgb kSnow = hex(0xf2f7fc), kLip = hex(0x3f6fa3);

// Fills a diagonal gradient: odd rows run from kCellTop to kCellBottom, even rows from a lighter
// kCellTop to kCellTop, so a strip alternates row by row.
void cellTile(cairo_t* cr, double x, double y, int row, bool mossy) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + kCell, y + kCell);
    Rgb a = row % 2 ? kCellTop : lighter(kCellTop, 0.25), b = row % 2 ? kCellBottom : kCellTop;
    addStop(p, 0, a);
    addStop(p, 1, b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, kCell, kCell);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    (void)mossy;
    // soft bevel: lit top-left, shaded bottom-right, thin joint line
    cairo_set_line_width(cr, 1);
    // Light stroke along the left and top edges, then the joint line along the right and bottom,
    // each set on a half pixel so the 1-pixel line covers whole pixels.
    setColor(cr, {1, 1, 1}, 0.7);
    cairo_move_to(cr, x + 1.5, y + kCell - 2);
    cairo_line_to(cr, x + 1.5, y + 1.5);
    cairo_line_to(cr, x + kCell - 2, y + 1.5);
    cairo_stroke(cr);
    setColor(cr, kCellLine, 0.9);
    cairo_move_to(cr, x + kCell - 0.5, y);
    cairo_line_to(cr, x + kCell - 0.5, y + kCell - 0.5);
    cairo_line_to(cr, x, y + kCell - 0.5);
    cairo_stroke(cr);
}

} // namespace

// Tests shapes 1 to 24 against the flags, where -1 skips a flag; the last matching shape wins and
// 0 means none matched. For kExample[1], {0, 1, 1, 1, 0, 0, 1, 1}, rule 1 holds (N, NW, NE false;
// W, E true), and writeBoard checks that no later rule also holds.
int borderShape(const std::array<bool, 8>& flags) {
    int shape = 0;
    for (int s = 1; s <= 24; ++s) {
        bool ok = true;
        for (int f = 0; f < 8; ++f)
            if (kRules[s].need[f] >= 0 && flags[f] != (kRules[s].need[f] == 1)) ok = false;
        if (ok) shape = s;
    }
    return shape;
}

// Gives the piece's offset from its cell in dx, dy for every shape.
bool borderPasteOffset(int shape, int& dx, int& dy) {
    dx = kBox[shape].dx;
    dy = kBox[shape].dy;
    return !isLive(shape);
}

// The snow rim around a set of cells, drawn into a picture of the given size;
// cells are top-left corners in picture pixels.
cairo_surface_t* drawRim(int w, int h, const std::vector<std::pair<int, int>>& cells) {
    // Coverage mask: one rounded square per cell, grown by kRim on each side, all filled as one
    // path so overlapping squares merge.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    for (auto [x, y] : cells)
        roundRect(m, x - kRim, y - kRim, kCell + 2 * kRim, kCell + 2 * kRim, kRim);
    cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    // height field for the top-left light
    int ms = cairo_image_surface_get_stride(mask);
    const unsigned char* md = cairo_image_surface_get_data(mask);
    // Copies the mask into alpha and blurs it, so coverage ramps up over a few pixels inward from
    // the edge and serves as a height.
    cairo_surface_t* hs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    {
        cairo_t* c = cairo_create(hs);
        cairo_set_source_rgba(c, 1, 1, 1, 1);
        cairo_mask_surface(c, mask, 0, 0);
        cairo_destroy(c);
    }
    blurSurface(hs, 3);
    int hsd = cairo_image_surface_get_stride(hs);
    const unsigned char* hd = cairo_image_surface_get_data(hs);
    // Clamps coordinates so reads past the picture repeat the border pixel.
    auto height = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return (reinterpret_cast<const uint32_t*>(hd + y * hsd)[x] >> 24) / 255.0;
    };
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    int os = cairo_image_surface_get_stride(out);
    unsigned char* od = cairo_image_surface_get_data(out);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double a = md[y * ms + x] / 255.0;
            if (a <= 0) continue;
            // Height two pixels up-left minus two down-right, so slopes facing the top-left come
            // out positive and are brightened; heights 0.8 and 0.5 give 0.48. The edge term is 0
            // from height 1/2.2 (about 0.45) up, and tints toward grey-blue by at most 0.6 near
            // the outer edge.
            double light = (height(x - 2, y - 2) - height(x + 2, y + 2)) * 1.6;
            double edge = 1 - std::min(1.0, height(x, y) * 2.2); // darker near the outer edge
            Rgb c = light > 0 ? lighter(kSnow, std::min(1.0, light))
                              : darker(kSnow, std::min(0.5, -light * 0.45));
            c = mix(c, hex(0x9db7d4), std::clamp(edge * 0.9, 0.0, 0.6));
            // faint blue-grey sparkle of the snow
            uint32_t hsh = uint32_t(x * 73856093u ^ y * 19349663u);
            if (hsh % 37 == 0)
                c = lighter(c, 0.6);
            else if (hsh % 23 == 0)
                c = darker(c, 0.05);
            // Colour channels are multiplied by coverage a, as cairo's ARGB32 stores premultiplied
            // colour, and alpha is a scaled to 255.
            auto ch = [&](double v) { return uint32_t(std::clamp(v * a * 255 + 0.5, 0.0, 255.0)); };
            reinterpret_cast<uint32_t*>(od + y * os)[x] =
                (uint32_t(a * 255 + 0.5) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    // Tells cairo the pixels were written directly before it draws on them.
    cairo_surface_mark_dirty(out);
    cairo_t* c = cairo_create(out);
    // the deep ice lip next to the cells, then the cells themselves cut out
    setColor(c, kLip);
    for (auto [x, y] : cells)
        cairo_rectangle(c, x - 3, y - 3, kCell + 6, kCell + 6);
    cairo_fill(c);
    setColor(c, lighter(kLip, 0.35));
    for (auto [x, y] : cells)
        cairo_rectangle(c, x - 1.5, y - 1.5, kCell + 3, kCell + 3);
    cairo_fill(c);
    cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
    for (auto [x, y] : cells)
        cairo_rectangle(c, x, y, kCell, kCell);
    cairo_fill(c);
    cairo_destroy(c);
    cairo_surface_destroy(hs);
    cairo_surface_destroy(mask);
    // The caller owns the returned surface.
    return out;
}

void drawCellStrip(cairo_t* cr, double x, double y, int n) {
    for (int i = 0; i < n; ++i)
        cellTile(cr, x, y + i * kCell, i, false);
}

void writeBoard(Output& out) {
    // frame pieces, each cut from a neighbourhood that gives its shape
    const int origin = 84, size = 216;
    // Cell steps for each flag in the order N S W E NW NE SW SE, with y growing downward.
    const int off[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int s = 1; s <= 24; ++s) {
        // Guards the two tables against edits that make an example give another shape; writeBoard
        // throws before writing any piece.
        if (borderShape(kExample[s]) != s)
            throw std::logic_error("frame example does not give its shape");
        // The centre cell sits at 84 = 48 + 2 × 18, so a neighbour at 84 − 48 = 36 still has its
        // 18-pixel rim inside the picture; 216 = 84 + 48 + 84 leaves the same room on the far
        // side.
        std::vector<std::pair<int, int>> cells = {{origin, origin}};
        for (int f = 0; f < 8; ++f)
            if (kExample[s][f])
                cells.push_back({origin + off[f][0] * kCell, origin + off[f][1] * kCell});
        cairo_surface_t* rim = drawRim(size, size, cells);
        const PieceBox& b = kBox[s];
        Pic pic(b.w, b.h);
        // Shifts the rim so the piece's box, starting at (84 + dx, 84 + dy), lands at the
        // picture's origin; for shape 1 that cuts the 48-by-18 rim above the centre cell at (84,
        // 66). SOURCE copies the rim's alpha instead of blending it over the picture.
        cairo_set_source_surface(pic.cr, rim, -(origin + b.dx), -(origin + b.dy));
        cairo_set_operator(pic.cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(pic.cr);
        cairo_surface_destroy(rim);
        out.png("data/match3/border" + std::to_string(s) + ".png", pic);
    }
    for (int n = 1; n <= 11; ++n) {
        // Opaque strips of 1 to 11 cells; Pic paints a grey base first, which the tiles cover.
        Pic pic(kCell, kCell * n, false);
        drawCellStrip(pic.cr, 0, 0, n);
        out.png("data/match3/cellrow" + std::to_string(n) + ".png", pic);
    }
    {
        // moss: an opaque tile, overgrown cell with frost tips
        Pic pic(kCell, kCell, false);
        cellTile(pic.cr, 0, 0, 0, true);
        // Fixed seed, so the moss comes out the same each run.
        Rng rng(4711);
        roundRect(pic.cr, 2, 2, 44, 44, 10);
        setColor(pic.cr, hex(0x4c8a3a));
        cairo_fill(pic.cr);
        for (int i = 0; i < 70; ++i) {
            double x = rng.range(4, 44), y = rng.range(4, 44), r = rng.range(2, 5);
            // The random blend is scaled by 1 − y / 60, so blobs lower down lean to the darker
            // green; at y = 44 a blob is at most 0.27 of the way to the light one.
            Rgb c = mix(hex(0x3c7a30), hex(0x8cc456), rng.uni() * (1 - y / 60));
            setColor(pic.cr, c, 0.9);
            cairo_arc(pic.cr, x, y, r, 0, 2 * kPi);
            cairo_fill(pic.cr);
        }
        for (int i = 0; i < 16; ++i) {
            double x = rng.range(5, 43), y = rng.range(5, 43);
            setColor(pic.cr, hex(0xeaf6ff), 0.75);
            cairo_arc(pic.cr, x, y, 1.1, 0, 2 * kPi);
            cairo_fill(pic.cr);
        }
        roundRect(pic.cr, 2, 2, 44, 44, 10);
        setColor(pic.cr, hex(0x2f5e26), 0.9);
        cairo_set_line_width(pic.cr, 1.5);
        cairo_stroke(pic.cr);
        out.png("data/match3/moss.png", pic);
    }
    {
        // Translucent highlight: a radial fade from near-opaque white off-centre to faint blue
        // toward the rim.
        Pic pic(kCell, kCell);
        roundRect(pic.cr, 2, 2, 44, 44, 10);
        cairo_pattern_t* p = cairo_pattern_create_radial(20, 18, 2, 24, 24, 32);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.8, 1, 0.35);
        cairo_set_source(pic.cr, p);
        cairo_fill(pic.cr);
        cairo_pattern_destroy(p);
        out.png("data/match3/cell.png", pic);
    }
    {
        // A white rounded square inset by 1 pixel in a 46-pixel picture, unlike the 48-pixel
        // pieces.
        Pic pic(46, 46);
        roundRect(pic.cr, 1, 1, 44, 44, 8);
        cairo_set_source_rgb(pic.cr, 1, 1, 1);
        cairo_fill(pic.cr);
        out.png("data/match3/cellmask.png", pic);
    }
    {
        Pic pic(kCell, kCell);
        roundRect(pic.cr, 3, 3, 42, 42, 10);
        setColor(pic.cr, hex(0xffd23c), 0.35);
        cairo_set_line_width(pic.cr, 6);
        // Wide faint yellow stroke first, then a narrow bright one along the same path, which
        // stroke_preserve keeps.
        cairo_stroke_preserve(pic.cr);
        setColor(pic.cr, hex(0xfff2a8));
        cairo_set_line_width(pic.cr, 2.5);
        cairo_stroke(pic.cr);
        out.png("data/match3/cellmark.png", pic);
    }
    for (int n = 1; n <= 4; ++n) {
        // 1 right, 2 left, 3 down, 4 up
        Pic pic(24, 24);
        cairo_translate(pic.cr, 12, 12);
        // Indexed by n, with entry 0 unused: the arrow is drawn pointing right (tip at x = 10) and
        // turned by π for left, by π/2 for down since y grows downward, and by −π/2 for up.
        const double turn[5] = {0, 0, kPi, kPi / 2, -kPi / 2};
        cairo_rotate(pic.cr, turn[n]);
        cairo_move_to(pic.cr, -9, -4);
        cairo_line_to(pic.cr, 1, -4);
        cairo_line_to(pic.cr, 1, -9);
        cairo_line_to(pic.cr, 10, 0);
        cairo_line_to(pic.cr, 1, 9);
        cairo_line_to(pic.cr, 1, 4);
        cairo_line_to(pic.cr, -9, 4);
        cairo_close_path(pic.cr);
        setColor(pic.cr, hex(0x2a5a9a));
        cairo_set_line_width(pic.cr, 3);
        cairo_set_line_join(pic.cr, CAIRO_LINE_JOIN_ROUND);
        // The fill over the 3-pixel outline hides its inner half, leaving a 1.5-pixel blue edge
        // round a white arrow.
        cairo_stroke_preserve(pic.cr);
        cairo_set_source_rgb(pic.cr, 1, 1, 1);
        cairo_fill(pic.cr);
        out.png("data/match3/arrow" + std::to_string(n) + ".png", pic);
    }
}
