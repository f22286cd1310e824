// Drawing surfaces, colours and the writer that puts finished pictures into
// the game folder (PNG through cairo, JPEG through libjpeg).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Rgb {
    double r, g, b;
};
Rgb hex(uint32_t v);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t); // towards white
Rgb darker(Rgb c, double t);  // towards black
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0);

// A picture being drawn; alpha = false gives an opaque RGB picture.
struct Pic {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int w = 0, h = 0;
    bool alpha = true;
    Pic(int width, int height, bool withAlpha = true);
    ~Pic();
    Pic(const Pic&) = delete;
    Pic& operator=(const Pic&) = delete;
};

// Small deterministic generator so every build draws the same pictures.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 2654435761u + 1) {}
    uint32_t next();
    double uni(); // [0,1)
    double range(double lo, double hi) { return lo + (hi - lo) * uni(); }
};

// Writes pictures under the game folder and keeps a reference to each for the
// contact sheets.
class Output {
  public:
    explicit Output(std::string root) : root_(std::move(root)) {}
    ~Output();
    void png(const std::string& rel, Pic& pic);
    void jpg(const std::string& rel, Pic& pic, int quality = 90);
    void raw(const std::string& rel, const std::vector<uint8_t>& bytes);
    // A written picture by its path ("data/match3/cell.png"), or null.
    cairo_surface_t* find(const std::string& rel) const;
    const std::string& root() const { return root_; }

  private:
    void keep(const std::string& rel, Pic& pic);
    std::string full(const std::string& rel);
    std::string root_;
    std::map<std::string, cairo_surface_t*> kept_;
};

// Softens a picture's pixels with three box passes of the given radius.
void blurSurface(cairo_surface_t* s, int radius);
// Fades every channel of an image surface to 0 toward its four edges over the
// given width (smoothly), so that what it holds never ends in a straight cut.
void fadeEdges(cairo_surface_t* s, int width);
// Replaces pure black by a near-black so masked loading keeps it visible.
void liftPureBlack(cairo_surface_t* s);
