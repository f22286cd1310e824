// Shared drawing pieces: paths, shaded fills with the light from the top-left,
// soft shadows, glows, snowflakes, trees and plain lettering.
#pragma once

#include "tools/pictures/canvas.h"

#include <functional>
#include <string>

constexpr double kPi = 3.14159265358979323846;

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rotDeg);
void regularPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotDeg);

// Fills the current path (kept) with a top-left lit gradient around the box.
void shadedFill(cairo_t* cr, Rgb base, double x, double y, double w, double h);
// Strokes the current path (kept) in a darker shade of base.
void outline(cairo_t* cr, Rgb base, double width, double dark = 0.45);
// A soft white shine in the upper-left part of the box, clipped to the path.
void shine(cairo_t* cr, double x, double y, double w, double h, double alpha = 0.55);

// Draws `shape` (a function that builds a path) as a blurred shadow.
void softShadow(Pic& pic, const std::function<void(cairo_t*)>& shape, double dx, double dy,
                int blur, double alpha, Rgb color = {0.05, 0.08, 0.2});
// A round glow fading to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha, double core = 0.15);
// A six-armed snowflake; variant changes the side branches.
void snowflake(cairo_t* cr, double cx, double cy, double r, int variant, double lineWidth);
// A pine tree standing on (x, y) with a snow load.
void pineTree(cairo_t* cr, double x, double y, double h, Rgb green, double snow);
// A broom, bristles down, turned by angle (radians) around (x, y).
void drawBroom(cairo_t* cr, double x, double y, double scale, double angle);
// Simple lettering (align: -1 left, 0 centre, 1 right; y is the baseline).
void letters(cairo_t* cr, const std::string& s, double x, double y, double size, bool bold,
             int align = 0, const char* family = "Comfortaa");
// Letters with a dark rim and a soft top-left shine.
void titleLetters(cairo_t* cr, const std::string& s, double x, double y, double size, Rgb face,
                  Rgb rim, double rimWidth);
// Scatters falling snow over the picture.
void snowfall(Pic& pic, Rng& rng, int count, double minR, double maxR, double alpha);
