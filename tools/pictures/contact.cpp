// Contact sheets: one PNG per group for reviewing the pictures, plus a board
// and a map put together the way the game composes them.
#include "tools/pictures/groups.h"
#include "tools/pictures/map_waypoints.h"
#include "tools/pictures/shapes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A picture to show on a sheet: its path as written through Output and a caption; an empty label
// makes gridSheet print the file name instead.
struct Entry {
    std::string path;
    std::string label;
};

// Fills the rectangle with 8-pixel squares in two alternating bluish greys so that transparent
// parts of a picture show. The last column and row are clipped by std::min: for w = 20, squares
// start at 0, 8 and 16, and the last is 4 wide.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            double v = (i + j) % 2 ? 0.36 : 0.42;
            cairo_set_source_rgb(cr, v, v, v + 0.04);
            cairo_rectangle(cr, x + i * 8, y + j * 8, std::min(8.0, w - i * 8),
                            std::min(8.0, h - j * 8));
            cairo_fill(cr);
        }
}

// Draws near-white text with its baseline starting at x, y, using cairo's simple font selection.
void label(cairo_t* cr, const std::string& s, double x, double y, double size = 11) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.98);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

// Creates the folder and any missing parents before writing, so a fresh output folder works.
void save(cairo_surface_t* s, const std::string& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    cairo_surface_write_to_png(s, (folder + "/" + name).c_str());
}

// Lays the pictures out in rows on a checker ground, each with its name and size.
void gridSheet(const Output& out, const std::vector<Entry>& entries, const std::string& folder,
               const std::string& name, double maxSide = 420, int width = 1400) {
    // The first pass records where each picture goes, so the sheet's height is known before its
    // surface is created.
    struct Placed {
        cairo_surface_t* s;
        double x, y, scale;
        const Entry* e;
    };
    std::vector<Placed> placed;
    // Rows start at y 30, under the sheet's title drawn at 20.
    double x = 10, y = 30, rowH = 0;
    for (const Entry& e : entries) {
        cairo_surface_t* s = out.find(e.path);
        // Paths that were never written are skipped and leave no gap.
        if (!s) continue;
        double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // The scale only ever shrinks: an 840x200 picture with maxSide 420 gets 0.5, and a 100x80
        // one stays at 1.
        double scale = std::min(1.0, maxSide / std::max(w, h));
        // Each cell is at least 110 wide so its captions fit, plus 14 between cells; 30 more rows
        // hold the two caption lines. The 840x200 example gives cw 434 and ch 130.
        double cw = std::max(w * scale, 110.0) + 14, ch = h * scale + 30;
        // A cell that would pass the sheet's right edge starts a new row, which goes below the
        // tallest cell of the row before.
        if (x + cw > width) {
            x = 10;
            y += rowH;
            rowH = 0;
        }
        // Keeps a pointer into entries, which stays valid because the vector is not changed during
        // this call.
        placed.push_back({s, x, y, scale, &e});
        x += cw;
        rowH = std::max(rowH, ch);
    }
    int height = int(y + rowH + 10);
    // The sheet is opaque, so the dark ground and the checker stand in for transparency.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.14, 0.17, 0.24);
    cairo_paint(cr);
    label(cr, name, 10, 20, 14);
    for (const Placed& p : placed) {
        double w = cairo_image_surface_get_width(p.s), h = cairo_image_surface_get_height(p.s);
        checker(cr, p.x, p.y, w * p.scale, h * p.scale);
        // save and restore keep the translation and scale from reaching the captions and the next
        // picture.
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, p.s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        std::string text =
            p.e->label.empty() ? std::filesystem::path(p.e->path).filename().string() : p.e->label;
        label(cr, text, p.x, p.y + h * p.scale + 12, 10);
        // The size caption gives the picture's unscaled pixel size.
        label(cr, std::to_string(int(w)) + "x" + std::to_string(int(h)), p.x,
              p.y + h * p.scale + 24, 9);
    }
    cairo_destroy(cr);
    save(sheet, folder, name + ".png");
    cairo_surface_destroy(sheet);
}

// Builds pre + i + post for each i from `from` to `to` inclusive; from > to gives an empty list.
// ("data/effects/glb", 1, 9, ".png") gives glb1.png to glb9.png.
std::vector<Entry> numbered(const std::string& pre, int from, int to, const std::string& post) {
    std::vector<Entry> v;
    for (int i = from; i <= to; ++i)
        v.push_back({pre + std::to_string(i) + post, ""});
    return v;
}

void append(std::vector<Entry>& a, const std::vector<Entry>& b) {
    a.insert(a.end(), b.begin(), b.end());
}

// Draws a written picture with its top-left at x, y, or centred on that point; a path that was not
// written draws nothing. A 40x40 picture centred at (100, 50) lands at (80, 30).
void paint(cairo_t* cr, const Output& out, const std::string& path, double x, double y,
           bool centred, double alpha = 1) {
    cairo_surface_t* s = out.find(path);
    if (!s) return;
    if (centred) {
        x -= cairo_image_surface_get_width(s) / 2.0;
        y -= cairo_image_surface_get_height(s) / 2.0;
    }
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint_with_alpha(cr, alpha);
}

// A level-like board on bg1, composed as the game does it.
void boardSheet(const Output& out, const std::string& folder) {
    // cells by column: first row, count
    const int cols[21][2] = {{0, 0},  {0, 0},  {0, 0}, {5, 6}, {4, 8}, {3, 10}, {3, 11},
                             {3, 11}, {4, 9},  {6, 6}, {6, 8}, {6, 8}, {5, 9},  {3, 11},
                             {3, 11}, {3, 10}, {5, 7}, {7, 5}, {0, 0}, {0, 0},  {0, 0}};
    // Tells whether cell (c, r) is on the board: its column must be 1 to 20 with a nonzero count
    // and r within first row to first row + count - 1. The column test comes first, so neighbour
    // lookups at c - 1 or c + 1 never index outside cols.
    auto used = [&](int c, int r) {
        return c >= 1 && c <= 20 && cols[c][1] > 0 && r >= cols[c][0] &&
               r < cols[c][0] + cols[c][1];
    };
    // The board layer is later painted at (32, 74) on the sheet, which is why positions drawn on
    // it subtract 32 and 74.
    cairo_surface_t* board = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 620);
    cairo_t* b = cairo_create(board);
    // With SOURCE each fill replaces the layer's pixels, alpha included, so later pieces overwrite
    // earlier ones instead of blending with them.
    cairo_set_operator(b, CAIRO_OPERATOR_SOURCE);
    struct Live {
        int shape;
        double x, y;
    };
    std::vector<Live> live;
    // Neighbour order passed to borderShape: up, down, left, right, then the four diagonals.
    const int off[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int r = 1; r <= 13; ++r)
        for (int c = 1; c <= 20; ++c) {
            if (!used(c, r)) continue;
            std::array<bool, 8> f{};
            for (int i = 0; i < 8; ++i)
                f[i] = used(c + off[i][0], r + off[i][1]);
            int shape = borderShape(f), dx, dy;
            // A shape of 0 means the cell gets no border piece.
            if (!shape) continue;
            // The cell's centre is (48c - 16, 48r - 20) in sheet pixels, and subtracting 24 gives
            // its top-left corner: c = 3, r = 5 gives (104, 196).
            double x = 48 * c - 16 - 24, y = 48 * r - 20 - 24;
            // Pieces without a paste offset are queued and drawn straight onto the sheet 18 up and
            // left of the cell, beneath the board layer.
            if (!borderPasteOffset(shape, dx, dy)) {
                live.push_back({shape, x - 18, y - 18});
                continue;
            }
            cairo_surface_t* s = out.find("data/match3/border" + std::to_string(shape) + ".png");
            int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            cairo_set_source_surface(b, s, x + dx - 32, y + dy - 74);
            // The rectangle limits the SOURCE fill to the piece's own area, so the rest of the
            // layer is left alone.
            cairo_rectangle(b, x + dx - 32, y + dy - 74, w, h);
            cairo_fill(b);
        }
    // Each column gets one cell-row picture chosen by its cell count, covering 48 x 48·count from
    // the top of its first cell. Column 4 ({4, 8}) lands at (120, 74) on the layer and is 384
    // tall.
    for (int c = 1; c <= 20; ++c)
        if (cols[c][1] > 0 && cols[c][1] <= 11) {
            cairo_surface_t* s =
                out.find("data/match3/cellrow" + std::to_string(cols[c][1]) + ".png");
            double x = 48 * c - 16 - 24 - 32, y = 48 * cols[c][0] - 20 - 24 - 74;
            cairo_set_source_surface(b, s, x, y);
            cairo_rectangle(b, x, y, 48, 48 * cols[c][1]);
            cairo_fill(b);
        }
    cairo_destroy(b);

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(sheet);
    // Drawing order: background, shell, queued borders, board layer, then the items and the
    // interface on top.
    paint(cr, out, "data/bg/bg3.jpg", 0, 0, false);
    paint(cr, out, "data/pu/pushell1.png", 106, 713, true);
    for (auto& l : live)
        paint(cr, out, "data/match3/border" + std::to_string(l.shape) + ".png", l.x, l.y, false);
    cairo_set_source_surface(cr, board, 32, 74);
    cairo_paint(cr);
    // A fixed seed makes the board's items the same on every run.
    Rng rng(5);
    for (int c = 1; c <= 20; ++c)
        for (int r = cols[c][0]; cols[c][1] && r < cols[c][0] + cols[c][1]; ++r) {
            double x = 48 * c - 16, y = 48 * r - 20;
            if ((c == 6 || c == 7) && r >= 11) paint(cr, out, "data/match3/moss.png", x, y, true);
            // uni() is below 1, so pic is 1 to 5.
            int pic = 1 + int(rng.uni() * 5);
            // Cell (9, 7) shows picture 7 and the cells under it in column 9 stay empty; cell (13,
            // 6) shows picture 10.
            if (c == 9 && r == 7)
                pic = 7;
            else if (c == 9 && r > 7)
                continue;
            else if (c == 13 && r == 6)
                pic = 10;
            // Two cells show power-up items instead of a normal item, one pixel lower.
            if (c == 4 && r == 6)
                paint(cr, out, "data/pu/puitem1.png", x, y + 1, true);
            else if (c == 15 && r == 4)
                paint(cr, out, "data/pu/puitem2.png", x, y + 1, true);
            else
                paint(cr, out, "data/match3/item1-" + std::to_string(pic) + ".png", x, y, true);
        }
    // The cell mark sits on the centre of cell (10, 8).
    paint(cr, out, "data/match3/cellmark.png", 48 * 10 - 16, 48 * 8 - 20, true);
    paint(cr, out, "data/match3/m3uiup.png", 512, 44, true);
    paint(cr, out, "data/match3/menu.png", 967, 29, true);
    for (int i = 0; i < 5; ++i)
        paint(cr, out, "data/match3/item1-" + std::to_string(i + 1) + ".png", 412 + 50 * i, 24,
              true, 1);
    // Holder centres; odd k gets the lit holder and even k the "off" one, each with its eyes on
    // top.
    const int hx[4] = {106, 268, 756, 918};
    for (int k = 1; k <= 4; ++k) {
        paint(cr, out, "data/pu/puholder" + std::to_string(k) + (k % 2 ? ".png" : "off.png"),
              hx[k - 1], 701, true);
        paint(cr, out, "data/pu/pu" + std::to_string(k) + "eyes1.png", hx[k - 1], 701, true);
    }
    paint(cr, out, "data/match3/m3uidown.png", 512, 726, true);
    paint(cr, out, "data/match3/gtbutt1.png", 402, 726, true);
    paint(cr, out, "data/match3/gtbutt2.png", 514, 726, true);
    paint(cr, out, "data/match3/gtbutt3.png", 626, 726, true);
    paint(cr, out, "data/match3/m3uilongbar.png", 512, 758, true);
    cairo_destroy(cr);
    save(sheet, folder, "board_composed.png");
    cairo_surface_destroy(sheet);
    cairo_surface_destroy(board);
}

// With snow, draws the map as the game shows it, with waypoints up to the current one and its
// markers. Without snow, draws all 100 waypoints, each numbered, for checking their positions.
void mapSheet(const Output& out, const std::string& folder, bool withSnow) {
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(sheet);
    paint(cr, out, "data/roadmap/roadmap.png", 0, 0, false);
    // Top-left corners indexed by snow number minus one.
    const int snowAt[10][2] = {{24, 170},  {130, 310}, {270, 280}, {440, 350}, {440, 480},
                               {570, 460}, {660, 310}, {650, 110}, {410, 180}, {300, 50}};
    if (withSnow)
        for (int i = 4; i <= 10; ++i) {
            char name[40];
            // %02d zero-pads, giving snow04.png to snow10.png.
            std::snprintf(name, sizeof name, "data/roadmap/snow/snow%02d.png", i);
            paint(cr, out, name, snowAt[i - 1][0], snowAt[i - 1][1], false);
        }
    paint(cr, out, "data/roadmap/kompass.png", 140, 60, true);
    const int current = 34;
    for (int i = 0; i < (withSnow ? current : 100); ++i) {
        // Every tenth waypoint (10, 20, …) uses the stage pictures and waypoint 34 the active one:
        // i = 33 gives waypoint-aktiv.png, i = 29 gives stage-waypoint-inaktiv.png.
        bool stage = (i + 1) % 10 == 0;
        std::string pic = std::string("data/roadmap/") + (stage ? "stage-" : "") +
                          (i + 1 == current ? "waypoint-aktiv.png" : "waypoint-inaktiv.png");
        paint(cr, out, pic, mapWaypointX(i), mapWaypointY(i), true);
        if (!withSnow)
            label(cr, std::to_string(i + 1), mapWaypointX(i) + 10, mapWaypointY(i) - 10, 10);
    }
    if (withSnow) {
        // A glow at 80% opacity marks the current waypoint; the broom sits 20 right of and 30
        // above the waypoint before it.
        paint(cr, out, "data/effects/glo5.png", mapWaypointX(current - 1),
              mapWaypointY(current - 1), true, 0.8);
        paint(cr, out, "data/roadmap/besen.png", mapWaypointX(current - 2) + 20,
              mapWaypointY(current - 2) - 30, true);
        paint(cr, out, "data/roadmap/sign.png", 560, 470, false);
        paint(cr, out, "data/ui/buttonsmall.png", 120, 660, true);
        paint(cr, out, "data/ui/buttonsmall.png", 120, 720, true);
    }
    cairo_destroy(cr);
    save(sheet, folder, withSnow ? "map_composed.png" : "map_waypoints.png");
    cairo_surface_destroy(sheet);
}

} // namespace

// Builds each group's entry list and writes its grid sheet; the composed board and maps come after
// the sheets of the pictures they use.
void writeContactSheets(const Output& out, const std::string& folder) {
    std::vector<Entry> items = numbered("data/match3/item1-", 1, 15, ".png");
    append(items, {{"data/match3/item1-" + std::to_string(kDoorPicture) + ".png", ""}});
    append(items, numbered("data/pu/puitem", 1, 4, ".png"));
    append(items, numbered("data/match3/arrow", 1, 4, ".png"));
    append(items, {{"data/match3/grumbo_appears.png", ""}, {"data/match3/grumbo_hit.png", ""}});
    gridSheet(out, items, folder, "items");

    std::vector<Entry> cells = numbered("data/match3/border", 1, 24, ".png");
    append(cells, numbered("data/match3/cellrow", 1, 11, ".png"));
    append(cells, {{"data/match3/cell.png", ""},
                   {"data/match3/moss.png", ""},
                   {"data/match3/cellmask.png", ""},
                   {"data/match3/cellmark.png", ""}});
    // A maxSide of 540 lets the wider border and row pictures keep more of their size.
    gridSheet(out, cells, folder, "cells_and_borders", 540);
    boardSheet(out, folder);

    std::vector<Entry> ui;
    // Paths are given relative to data/ without the extension; the loop adds both.
    for (const char* p : {"ui/popupsmall",
                          "ui/popupmedium",
                          "ui/popupbig",
                          "ui/buttonlarge",
                          "ui/buttonsmall",
                          "match3/gtbutt1",
                          "match3/gtbutt2",
                          "match3/gtbutt3",
                          "match3/menu",
                          "match3/menuhover",
                          "ui/cb",
                          "ui/h",
                          "ui/optionstrack",
                          "ui/bnmove2",
                          "ui/playermenu",
                          "ui/bar",
                          "ui/createplayer",
                          "ui/scores",
                          "ui/scoresbar",
                          "ui/kette",
                          "ui/ice1",
                          "ui/ice2",
                          "ui/cursor",
                          "ui/loadbar",
                          "ui/loadfill",
                          "ui/logo",
                          "ui/logo_glow_small",
                          "ui/logo_glow",
                          "ui/niner",
                          "ui/helptileexpl",
                          "ui/helpstoneexpl",
                          "ui/helparrow",
                          "ui/uitopfull",
                          "ui/menuborderup",
                          "ui/menuborderdown",
                          "ui/coll",
                          "ui/coll2",
                          "ui/coll3",
                          "ui/line",
                          "match3/m3uiup",
                          "match3/m3uidown",
                          "match3/m3uilongbar",
                          "texts/gameon",
                          "texts/victory",
                          "texts/quiet",
                          "texts/loud",
                          "pu/charcanvas",
                          "roadmap/sign"})
        ui.push_back({std::string("data/") + p + ".png", ""});
    gridSheet(out, ui, folder, "buttons_and_dialogs", 560);

    std::vector<Entry> pu;
    // Order on the sheet: both eye pictures for each power-up, then holders (each followed by its
    // "off" variant), disabled pictures and shells, numbered 1 to 4.
    for (int k = 1; k <= 4; ++k)
        for (const char* part : {"eyes1", "eyes2"})
            pu.push_back({"data/pu/pu" + std::to_string(k) + part + ".png", ""});
    for (const char* part : {"puholder", "pudisabled", "pushell"})
        for (int k = 1; k <= 4; ++k) {
            pu.push_back({std::string("data/pu/") + part + std::to_string(k) + ".png", ""});
            if (std::string(part) == "puholder")
                pu.push_back({"data/pu/puholder" + std::to_string(k) + "off.png", ""});
        }
    gridSheet(out, pu, folder, "powerup_holders");

    std::vector<Entry> fx = {{"data/effects/bombflare.png", ""}, {"data/effects/glowstar.png", ""},
                             {"data/effects/dynamite.png", ""},  {"data/effects/icecube1.png", ""},
                             {"data/effects/icecube2.png", ""},  {"data/effects/logoglow.png", ""},
                             {"data/effects/rays2.png", ""}};
    append(fx, numbered("data/effects/glb", 1, 9, ".png"));
    append(fx, numbered("data/effects/glo", 1, 9, ".png"));
    append(fx, numbered("data/effects/dirt", 1, 9, ".png"));
    append(fx, numbered("data/effects/snowflake", 1, 8, ".png"));
    gridSheet(out, fx, folder, "effects");

    std::vector<Entry> map;
    for (const char* p : {"waypoint-aktiv", "waypoint-inaktiv", "stage-waypoint-aktiv",
                          "stage-waypoint-inaktiv", "kompass", "besen"})
        map.push_back({std::string("data/roadmap/") + p + ".png", ""});
    // Adds snow01.png to snow10.png.
    for (int i = 1; i <= 10; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "data/roadmap/snow/snow%02d.png", i);
        map.push_back({name, ""});
    }
    gridSheet(out, map, folder, "map_pieces");
    mapSheet(out, folder, false);
    mapSheet(out, folder, true);

    std::vector<Entry> scenes;
    for (int i = 1; i <= 10; ++i)
        scenes.push_back({"data/bg/bg" + std::to_string(i) + ".jpg", ""});
    for (const char* p : {"data/bg/menubgalt.jpg", "data/bg/loadbg1.jpg", "data/story/story1.jpg",
                          "data/story/story2.jpg", "data/story/story3.jpg",
                          "data/branding/frimbel_title.jpg", "data/branding/frimbel_studio.jpg"})
        scenes.push_back({p, ""});
    // A smaller maxSide fits more of these pictures in each row.
    gridSheet(out, scenes, folder, "backgrounds_and_story", 330, 1400);
}
