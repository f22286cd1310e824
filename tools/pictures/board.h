// Board pieces shared by the board pictures and the contact sheets.
#pragma once

#include <cairo.h>

#include <utility>
#include <vector>

// The snow rim around cells (top-left corners in picture pixels).
cairo_surface_t* drawRim(int w, int h, const std::vector<std::pair<int, int>>& cells);
// n cell tiles from (x, y) downwards.
void drawCellStrip(cairo_t* cr, double x, double y, int n);
