// The framework's integer grid layer: w x h cells addressed (x, y) from
// (0, 0); reads and writes outside the grid are refused with a trace text.
#pragma once

#include "platform/text.h"

#include <vector>

class vurkTLayer2D {
  public:
    // Column-major: cell (x, y) at x * h + y.
    std::vector<int> map;
    int w = 0;
    int h = 0;
    int isVisible = 0;
    Text caption;

    // A w x h layer of zeros.
    static vurkTLayer2D Create(int width, int height, const Text& name);
    // 0 outside the grid.
    int getCellValue(int x, int y);
    // Ignored outside the grid.
    int setCellValue(int x, int y, int v);
    int resetMap();
    int swapCell(int xa, int ya, int xb, int yb);
    // 1 inside the grid, 0 (with a trace text) outside.
    int checkCoord(int x, int y);
    int checkX(int x);
    int checkY(int y);
    // |x1 - x2| when both are inside, else 0.
    int getDistanceX(int xa, int xb);
    int getDistanceY(int ya, int yb);
    float getDistance(int xa, int ya, int xb, int yb);
};
