// Panels and buttons in the game's frosty style.
#pragma once

#include "tools/pictures/canvas.h"

// A soft panel filling most of the picture with a shadow, a light rim and a
// snow lip along the top edge.
void frostPanel(Pic& pic, double margin, double radius, Rgb top, Rgb bottom, bool snowCap);
// A rounded, raised button face inside the picture.
void buttonFace(Pic& pic, double margin, double radius, Rgb base, bool bright);
// Snow heaped along the top edge of the box (x, y, w).
void snowCap(cairo_t* cr, double x, double y, double w, double depth, unsigned seed);
